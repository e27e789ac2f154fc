import QtQuick 2.6

// A grid of colours to pick from.
Item {
    property color color
    property var colors: []
}
