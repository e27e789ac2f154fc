import QtQuick 2.6

// A column of delegates for a model, inside a flickable.
Item {
    property var model
    property Component delegate
    property real itemHeight: Theme.itemSizeSmall
    readonly property int count: 0
}
