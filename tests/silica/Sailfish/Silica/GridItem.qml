import QtQuick 2.6

// A cell of a grid with a context menu.
BackgroundItem {
    property var menu
    readonly property bool menuOpen: false
    function openMenu(properties) { return null }
}
