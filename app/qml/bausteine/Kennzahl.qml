import QtQuick 2.6
import "."
import "../plattform"

// A number with what it counts underneath; a number too wide for its place gets smaller,
// and too wide even then it takes a second line, never cut and never over its neighbour.
Column {
    property alias wert: zahl.text
    property alias beschriftung: unter.text
    property color farbe: Stil.text

    spacing: Stil.fein
    Hervorhebung {
        id: zahl
        width: parent.width
        font.pixelSize: Stil.schriftZahl
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: Stil.schriftKlein
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        color: parent.farbe
    }
    Text {
        id: unter
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: Stil.schriftKlein
        color: Stil.textLeise
    }
}
