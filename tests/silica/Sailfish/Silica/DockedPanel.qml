import QtQuick 2.6

// A panel docked at an edge of the page, shown and hidden.
Item {
    property bool open: false
    property int dock: Dock.Bottom
    property bool modal: false
    readonly property bool moving: false
    function show() { open = true }
    function hide() { open = false }

    visible: open
}
