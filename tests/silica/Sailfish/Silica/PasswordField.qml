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

    // A plain square where the phone draws its show and hide icons: every theme icon here
    // would be an empty square anyway, and Qt 5.15 leaves the texture of an image that is
    // never drawn behind at exit (the self-test opens forms it never shows).
    Rectangle {
        id: umschalter
        anchors.right: feld.right
        width: Theme.itemSizeSmall
        height: Theme.itemSizeSmall
        visible: feld.showEchoModeToggle
        enabled: feld.text !== ""
        color: "transparent"
        border.color: feld._klartext ? Theme.highlightColor : Theme.secondaryColor
        MouseArea {
            anchors.fill: parent
            onClicked: feld._klartext = !feld._klartext
        }
    }
}
