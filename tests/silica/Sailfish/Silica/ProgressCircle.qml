import QtQuick 2.6

// A ring that fills as a value grows.
Item {
    property real value: 0
    property color progressColor: Theme.highlightColor
    property color backgroundColor: Theme.highlightDimmerColor
    property bool inAlternateCycle: false
}
