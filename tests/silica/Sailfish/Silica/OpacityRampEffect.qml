import QtQuick 2.6

// An opacity ramp over a source item.
Item {
    property Item sourceItem: null
    property int direction: OpacityRamp.LeftToRight
    property real offset: 0
    property real slope: 1
}
