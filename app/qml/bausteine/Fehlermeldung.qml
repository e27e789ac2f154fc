// Usage: Fehlermeldung { fehler: seite.versandfehler } on a form: why its sending failed.
import QtQuick 2.6
import "."
import "../plattform"
import "fehlerarten.js" as Fehlerarten

// A failure that stays where it happened until the next try: one plain sentence for its
// kind, the service's own words one tap away. Hidden while there is none.
Rectangle {
    id: meldung
    objectName: "formularFehler"

    property string fehler: ""
    // Said before the sentence, where the failure needs its when or where.
    property string vorsatz: ""
    readonly property var art: Fehlerarten.einordnen(fehler)

    width: parent ? parent.width : implicitWidth
    height: visible ? texte.height + 2 * Stil.mittel : 0
    visible: fehler !== ""
    radius: Stil.radiusMittel
    color: Stil.fehlerHell
    border.color: Stil.fehlerRand

    Column {
        id: texte
        x: Stil.innen
        y: Stil.mittel
        width: parent.width - 2 * Stil.innen
        spacing: Stil.eng
        Text {
            objectName: "formularFehlerSatz"
            width: parent.width
            text: meldung.vorsatz + meldung.art.satz
            wrapMode: Text.Wrap
            font.pixelSize: Stil.schriftMeldung
            color: Stil.fehler
        }
        Details {
            detail: meldung.art.detail
            farbe: Stil.fehler
        }
    }
}
