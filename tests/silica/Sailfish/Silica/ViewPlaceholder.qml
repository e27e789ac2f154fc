import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// The text an empty or failed view shows in its middle, while enabled.
Item {
    id: platzhalter

    property Item flickable: Erzeugung.flickable(platzhalter)
    property string text
    property string hintText
    property real verticalOffset: 0

    enabled: false
    visible: enabled
    width: flickable ? flickable.width : 0
    height: spalte.height
    y: (flickable ? flickable.contentY + (flickable.height - height) / 2 : 0) + verticalOffset

    Column {
        id: spalte
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x
        spacing: Theme.paddingMedium

        Label {
            width: parent.width
            text: platzhalter.text
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.highlightColor
            font.pixelSize: Theme.fontSizeExtraLarge
        }

        Label {
            width: parent.width
            text: platzhalter.hintText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            color: Theme.secondaryColor
        }
    }
}
