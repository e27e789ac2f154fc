import QtQuick 2.6

// A bar that fills as a value grows.
Item {
    property real value: 0
    property real minimumValue: 0
    property real maximumValue: 1
    property string label
    property string valueText
    property bool indeterminate: false

    width: parent ? parent.width : implicitWidth
    implicitHeight: Theme.itemSizeSmall
}
