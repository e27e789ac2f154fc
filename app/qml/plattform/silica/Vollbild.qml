import QtQuick 2.6
import Sailfish.Silica 1.0
import "."

// A page without header, filled with its colour: the start screen.
Page {
    property alias color: flaeche.color

    allowedOrientations: Orientation.All

    Rectangle {
        id: flaeche
        anchors.fill: parent
        color: Stil.grund
    }
}
