import QtQuick 2.6

// A text field whose text is hidden.
TextField {
    property bool showEchoModeToggle: true
    property int passwordEchoMode: TextInput.Password

    echoMode: passwordEchoMode
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
}
