import QtQuick 2.6
import "."
import "../plattform"

// A thin bar that fills with wert towards ziel.
Rectangle {
    property real wert: 0
    property real ziel: 1

    width: parent ? parent.width : 200
    height: Stil.fortschritthoehe
    radius: height / 2
    color: Stil.hauptHell

    Rectangle {
        height: parent.height
        radius: parent.radius
        width: parent.ziel > 0 ? parent.width * Math.min(1, Math.max(0, parent.wert / parent.ziel)) : 0
        color: parent.wert >= parent.ziel ? Stil.akzent : Stil.haupt
    }
}
