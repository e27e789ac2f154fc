import QtQuick 2.6

// A text in a menu that is not an entry.
Label {
    width: parent ? parent.width : implicitWidth
    horizontalAlignment: Text.AlignHCenter
    color: Theme.secondaryHighlightColor
    font.pixelSize: Theme.fontSizeSmall
}
