import QtQuick 2.6

// A thin line between items.
Rectangle {
    property int horizontalAlignment: Qt.AlignLeft

    width: parent ? parent.width : 0
    height: 1
    color: Theme.primaryColor
}
