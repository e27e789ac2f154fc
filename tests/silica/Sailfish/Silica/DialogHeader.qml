import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// The top of a dialog: a tap on it accepts, as the phone's accept text does.
BackgroundItem {
    id: kopf

    property string title
    property string acceptText: "Annehmen"
    property string cancelText: "Abbrechen"
    property Item dialog: Erzeugung.dialog(kopf)

    contentHeight: Theme.itemSizeLarge
    onClicked: if (dialog) dialog.accept()

    Label {
        anchors.verticalCenter: kopf.verticalCenter
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x
        horizontalAlignment: Text.AlignRight
        text: kopf.title !== "" ? kopf.title : kopf.acceptText
        color: Theme.highlightColor
        font.pixelSize: Theme.fontSizeLarge
    }
}
