import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// A thin bar at the right edge that shows where in its flickable the view is.
Item {
    id: leiste

    property Item flickable: Erzeugung.flickable(leiste)

    visible: flickable !== null && flickable.visibleArea.heightRatio < 1
    width: Theme.paddingSmall

    Rectangle {
        anchors.fill: leiste
        color: Theme.highlightColor
    }
}
