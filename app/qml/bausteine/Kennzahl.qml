import QtQuick 2.6
import "."
import "../plattform"

// A number with what it counts underneath; a number too wide for its place gets smaller,
// and too wide even at the smallest size it takes a second line at that size, never cut
// and never over its neighbour. Shrinking and wrapping never go together: a shrunk text
// would keep the height of the lines it would have wrapped into, far above its label.
Column {
    property alias wert: zahl.text
    property alias beschriftung: unter.text
    property color farbe: Stil.text

    spacing: Stil.fein
    Hervorhebung {
        id: zahl
        readonly property bool passt: kleinste.advanceWidth <= width
        width: parent.width
        // A shrunk line keeps the height of the full size otherwise.
        height: paintedHeight
        font.pixelSize: passt ? Stil.schriftZahl : Stil.schriftKlein
        fontSizeMode: passt ? Text.HorizontalFit : Text.FixedSize
        minimumPixelSize: Stil.schriftKlein
        wrapMode: passt ? Text.NoWrap : Text.WrapAtWordBoundaryOrAnywhere
        color: parent.farbe
    }
    Text {
        id: unter
        width: parent.width
        wrapMode: Text.Wrap
        font.pixelSize: Stil.schriftKlein
        color: Stil.textLeise
    }
    // The number at the smallest size: whether shrinking alone makes it fit.
    TextMetrics {
        id: kleinste
        font.family: zahl.font.family
        font.bold: zahl.font.bold
        font.pixelSize: Stil.schriftKlein
        text: zahl.text
    }
}
