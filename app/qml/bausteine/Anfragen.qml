import QtQuick 2.6
import "."

// Requests of one page or component: replies come back to the callbacks given, as
// parsed JSON, only while the owner lives. Failures go to fehler, or to fehlerText; a
// failure for a lost sign-in goes nowhere, since the sign-in page takes over.
Item {
    id: anfragen
    visible: false

    property int laufend: 0
    readonly property bool beschaeftigt: laufend > 0
    // The last failure, for pages that show it in their banner.
    property string fehlerText: ""

    property var rueckrufe: ({})

    function senden(befehl, werte, weiter, fehler) {
        var id = App.senden(befehl, werte)
        rueckrufe[id] = { weiter: weiter, fehler: fehler }
        laufend += 1
        fehlerText = ""
        return id
    }

    function anmeldungVerloren(id) {
        if (rueckrufe[id]) rueckrufe[id].verloren = true
    }

    function eingang(id, ok, daten) {
        var r = rueckrufe[id]
        if (!r) return
        delete rueckrufe[id]
        laufend -= 1
        if (r.verloren) return
        var wert
        try {
            wert = JSON.parse(daten)
        } catch (e) {
            ok = false
            wert = "Unerwartete Antwort des Netzdienstes."
        }
        if (ok) {
            if (r.weiter) r.weiter(wert)
        } else if (r.fehler) {
            r.fehler(String(wert))
        } else {
            fehlerText = String(wert)
        }
    }

    Component.onCompleted: {
        Dienst.antwort.connect(eingang)
        Dienst.anmeldungVerloren.connect(anmeldungVerloren)
    }
    Component.onDestruction: {
        Dienst.antwort.disconnect(eingang)
        Dienst.anmeldungVerloren.disconnect(anmeldungVerloren)
    }
}
