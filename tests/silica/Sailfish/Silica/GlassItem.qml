import QtQuick 2.6

// The theme's glowing dot.
Item {
    property color color: Theme.highlightColor
    property real radius: 0.22
    property real falloffRadius: 0.16
    property real brightness: 1
    property bool dimmed: false
}
