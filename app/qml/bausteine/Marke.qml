import QtQuick 2.6
import "."

// A small rounded label.
Rectangle {
    property alias text: inhalt.text
    property color farbe: Stil.haupt

    width: inhalt.implicitWidth + 16
    height: inhalt.implicitHeight + 6
    radius: height / 2
    color: farbe

    Text {
        id: inhalt
        anchors.centerIn: parent
        font.pixelSize: 12
        font.bold: true
        color: "white"
    }
}
