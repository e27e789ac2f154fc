import QtQuick 2.6

// A touchable item (a MouseArea) with the press highlight.
MouseArea {
    id: flaeche

    readonly property bool down: pressed && containsMouse
    property bool highlighted: down
    property real contentHeight: Theme.itemSizeSmall

    width: parent ? parent.width : 0
    height: contentHeight

    Rectangle {
        anchors.fill: flaeche
        visible: flaeche.highlighted
        color: Theme.rgba(Theme.highlightBackgroundColor, Theme.opacityHigh)
    }
}
