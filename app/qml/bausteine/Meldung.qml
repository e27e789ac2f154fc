import QtQuick 2.6
import "."
import "../plattform"

// A coloured note: an error by default, or art "info" / "erfolg". Hidden when empty.
Rectangle {
    id: meldung

    property alias text: inhalt.text
    property string art: "fehler"

    width: parent ? parent.width : 300
    height: visible ? inhalt.implicitHeight + 2 * Stil.mittel : 0
    visible: text !== ""
    radius: Stil.radiusMittel
    color: art === "fehler" ? Stil.fehlerHell : (art === "erfolg" ? Stil.hauptHell : Stil.hinweisHell)
    border.color: art === "fehler" ? Stil.fehlerRand : (art === "erfolg" ? Stil.erfolgRand : Stil.hinweisRand)

    Text {
        id: inhalt
        x: Stil.innen
        y: Stil.mittel
        width: parent.width - 2 * Stil.innen
        wrapMode: Text.Wrap
        font.pixelSize: Stil.schriftMeldung
        color: meldung.art === "fehler" ? Stil.fehler : Stil.text
    }
}
