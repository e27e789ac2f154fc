import QtQuick 2.6
import "."
import "../plattform"

// A small rounded label.
Rectangle {
    property alias text: inhalt.text
    property color farbe: Stil.haupt

    width: inhalt.implicitWidth + Stil.abstand
    height: inhalt.implicitHeight + Stil.schmal
    radius: height / 2
    color: farbe

    Hervorhebung {
        id: inhalt
        anchors.centerIn: parent
        font.pixelSize: Stil.schriftMini
        color: Stil.aufHaupt
    }
}
