import QtQuick 2.6

// A label and its value side by side, or the value below when it is long.
Item {
    id: angabe

    property string label
    property string value
    property int alignment: Qt.AlignHCenter
    property bool forceValueBelow: false

    width: parent ? parent.width : 0
    height: Math.max(Theme.itemSizeExtraSmall, spalte.height)

    Column {
        id: spalte
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x

        Label {
            width: parent.width
            text: angabe.label
            wrapMode: Text.Wrap
            color: Theme.secondaryHighlightColor
            font.pixelSize: Theme.fontSizeSmall
        }

        Label {
            width: parent.width
            text: angabe.value
            wrapMode: Text.Wrap
            color: Theme.highlightColor
            font.pixelSize: Theme.fontSizeSmall
        }
    }
}
