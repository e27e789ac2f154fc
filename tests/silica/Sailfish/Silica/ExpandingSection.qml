import QtQuick 2.6

// A section with a title that expands to show its content.
Column {
    property string title
    property bool expanded: false
    property Component content: null
    property int buttonHeight: Theme.itemSizeMedium

    width: parent ? parent.width : 0
}
