import QtQuick 2.6

// A foreground that slides aside to show a background.
Item {
    property bool open: false
    property int dock: Dock.Top
    property Item background: null
    property Item foreground: null
    property real backgroundSize: height / 2
    readonly property bool opened: open
    function show() { open = true }
    function hide() { open = false }
}
