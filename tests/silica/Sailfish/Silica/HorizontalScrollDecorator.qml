import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// A thin bar at the bottom edge that shows where in its flickable the view is.
Item {
    id: leiste

    property Item flickable: Erzeugung.flickable(leiste)

    visible: flickable !== null && flickable.visibleArea.widthRatio < 1
    height: Theme.paddingSmall

    Rectangle {
        anchors.fill: leiste
        color: Theme.highlightColor
    }
}
