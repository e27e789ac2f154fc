import QtQuick 2.6

// A heading between the sections of a page.
Label {
    x: Theme.horizontalPageMargin
    width: parent ? parent.width - 2 * x : implicitWidth
    height: Theme.itemSizeExtraSmall
    verticalAlignment: Text.AlignVCenter
    horizontalAlignment: Text.AlignRight
    color: Theme.highlightColor
    font.pixelSize: Theme.fontSizeSmall
}
