import QtQuick 2.6
import "."

// A coloured note: an error by default, or art "info" / "erfolg". Hidden when empty.
Rectangle {
    id: meldung

    property alias text: inhalt.text
    property string art: "fehler"

    width: parent ? parent.width : 300
    height: visible ? inhalt.implicitHeight + 24 : 0
    visible: text !== ""
    radius: 10
    color: art === "fehler" ? Stil.fehlerHell : (art === "erfolg" ? Stil.hauptHell : "#fff4dc")
    border.color: art === "fehler" ? "#f0b8b2" : (art === "erfolg" ? "#a9d8c5" : "#f3d28f")

    Text {
        id: inhalt
        x: 14
        y: 12
        width: parent.width - 28
        wrapMode: Text.Wrap
        font.pixelSize: Stil.schriftKlein + 1
        color: meldung.art === "fehler" ? Stil.fehler : Stil.text
    }
}
