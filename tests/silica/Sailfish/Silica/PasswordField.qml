import QtQuick 2.6

// A text field whose text is hidden; the icon at its end (rightItem, while
// showEchoModeToggle) shows it and hides it again, once there is text to show.
TextField {
    id: feld

    property bool showEchoModeToggle: true
    property int passwordEchoMode: TextInput.Password
    property bool _klartext: false

    echoMode: _klartext ? TextInput.Normal : passwordEchoMode
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData | Qt.ImhNoAutoUppercase
    rightItem: umschalter

    IconButton {
        id: umschalter
        anchors.right: feld.right
        visible: feld.showEchoModeToggle
        enabled: feld.text !== ""
        icon.source: feld._klartext ? "image://theme/icon-splus-hide-password"
                                    : "image://theme/icon-splus-show-password"
        onClicked: feld._klartext = !feld._klartext
    }
}
