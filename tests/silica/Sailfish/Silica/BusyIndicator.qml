import QtQuick 2.6

// A spinner, shown while running.
Item {
    id: anzeige

    property bool running: false
    property int size: BusyIndicatorSize.Medium

    visible: running
    implicitWidth: [Theme.iconSizeSmall / 2, Theme.iconSizeSmall, Theme.iconSizeMedium,
                    Theme.iconSizeLarge][size]
    implicitHeight: implicitWidth

    Rectangle {
        anchors.fill: anzeige
        radius: width / 2
        color: "transparent"
        border.color: Theme.highlightColor
        border.width: Math.max(1, width / 12)
    }
}
