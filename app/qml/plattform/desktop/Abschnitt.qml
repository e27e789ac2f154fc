import QtQuick 2.6
import "."

// Heading over a group of cards.
Text {
    width: parent ? parent.width : implicitWidth
    topPadding: Stil.abstand / 2
    color: Stil.haupt
    font.pixelSize: Stil.schriftKlein
    font.bold: true
    font.capitalization: Font.AllUppercase
    font.letterSpacing: Stil.haar
    elide: Text.ElideRight
}
