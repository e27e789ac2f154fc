import QtQuick 2.6
import "."
import "fehlerarten.js" as Fehlerarten

// Requests of one page or component: replies come back to the callbacks given, as
// parsed JSON, only while the owner lives. Failures go to fehler, or to fehlerText; a
// failure for a lost sign-in goes nowhere, since the sign-in page takes over. A request
// without a reply for App.geduld sets wartetLange; abbrechen() gives up waiting. A form's
// send (Versaende) cannot be taken back: its reply still comes, and goes to its callbacks.
Item {
    id: anfragen
    visible: false

    property int laufend: 0
    readonly property bool beschaeftigt: laufend > 0
    // Some request has waited longer than App.geduld for its reply.
    property bool wartetLange: false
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

    // The request is done: its callbacks are taken out, or null when it was not ours.
    function erledigen(id) {
        var r = rueckrufe[id]
        if (!r) return null
        delete rueckrufe[id]
        if (!r.nichtAbgewartet) laufend -= 1
        return r
    }

    function scheitern(r, text) {
        if (r.verloren) return
        if (r.fehler) r.fehler(text)
        else fehlerText = text
    }

    function eingang(id, ok, daten) {
        var r = erledigen(id)
        if (!r) return
        var wert
        try {
            wert = JSON.parse(daten)
        } catch (e) {
            ok = false
            wert = "Unerwartete Antwort des Netzdienstes."
        }
        if (!ok) scheitern(r, String(wert))
        else if (r.weiter && !r.verloren) r.weiter(wert)
    }

    // Every request under way fails as given up; their replies, when they come, are
    // left unread, but for a form's send, which is only no longer waited for.
    function abbrechen() {
        for (var schluessel in rueckrufe) {
            var id = Number(schluessel)
            var r = rueckrufe[id]
            if (!Versaende.verfolgt(id)) {
                App.vergessen(id)
                scheitern(erledigen(id), Fehlerarten.abgebrochen)
            } else if (!r.nichtAbgewartet) {
                r.nichtAbgewartet = true
                laufend -= 1
                scheitern(r, Fehlerarten.abgebrochen)
            }
        }
    }

    onBeschaeftigtChanged: if (!beschaeftigt) wartetLange = false

    Timer {
        interval: App.geduld
        running: anfragen.beschaeftigt
        onTriggered: anfragen.wartetLange = true
    }

    Component.onCompleted: {
        Dienst.antwort.connect(eingang)
        Dienst.anmeldungVerloren.connect(anmeldungVerloren)
    }
    Component.onDestruction: {
        for (var id in rueckrufe) Versaende.loslassen(Number(id))
        Dienst.antwort.disconnect(eingang)
        Dienst.anmeldungVerloren.disconnect(anmeldungVerloren)
    }
}
