pragma Singleton
import QtQuick 2.6

// What all pages share: the open requests of the whole app (for the busy bar), the page
// stack with the lists and questions over it, back, and the signed-in user.
Item {
    id: app

    // Set by gassenhupf.qml once the stack exists: the window holds the keyboard focus,
    // so that back reaches it from every page.
    property Item fenster: null
    property Item stapel: null
    property var nutzer: null
    // Someone signed in during this run, so a lost sign-in has expired.
    property bool angemeldet: false
    property int offen: 0
    readonly property bool beschaeftigt: offen > 0
    // Lists and questions lying over the page, the newest last.
    property var ebenen: []

    // The service holds no usable sign-in any more (Dienst tells which replies say so).
    signal abgemeldet(string meldung)

    property var offeneIds: ({})

    function senden(befehl, werte) {
        var id = Dienst.anfrage(befehl, JSON.stringify(werte || {}))
        offeneIds[id] = befehl
        offen += 1
        return id
    }

    function eingang(id, ok, daten) {
        if (!offeneIds[id]) return
        var nutzerAntwort = offeneIds[id] === "nutzer"
        delete offeneIds[id]
        offen -= 1
        if (ok && nutzerAntwort) nutzer = JSON.parse(daten)
    }

    function anmeldungVerloren(id, meldung) {
        abgemeldet(angemeldet ? "Die Anmeldung ist abgelaufen. Bitte melde dich neu an." : meldung)
    }

    // Every page change takes the keyboard focus back from a text field that is gone or
    // hidden; without it back would reach nothing any more.
    function fokusZurueck() { if (fenster) fenster.forceActiveFocus() }

    function oeffnen(seite, eigenschaften) {
        stapel.oeffnen(seite, eigenschaften)
        fokusZurueck()
    }
    function neu(seite, eigenschaften) {
        ebenen = []
        stapel.neu(seite, eigenschaften)
        fokusZurueck()
    }

    // Back closes a list or question first, then leaves the page unless it is one that
    // must not be left that way.
    function zurueck() {
        var erfolg = ebenen.length > 0
        if (erfolg) ebenen[ebenen.length - 1].schliessen()
        else erfolg = stapel.oben.zurueckMoeglich !== false && stapel.zurueck()
        fokusZurueck()
        return erfolg
    }

    // The sign-in page lay over the pages where the sign-in was lost: back to them, and
    // they load afresh.
    function weiterNachAnmeldung() {
        stapel.zurueck()
        fokusZurueck()
    }

    // A list or question goes over the whole window until it calls ebeneSchliessen.
    function ebeneOeffnen(ebene) {
        ebene.parent = fenster
        ebenen = ebenen.concat([ebene])
        fokusZurueck()
    }
    function ebeneSchliessen(ebene) {
        ebenen = ebenen.filter(function (e) { return e !== ebene })
        fokusZurueck()
    }

    function nutzerLaden() { senden("nutzer", {}) }

    // The step daemon posts its notice for a reached goal from the settings file, so the
    // goal goes there whenever the app learns it (sign-in, nutzer, tagesziel).
    property int gespeichertesZiel: 0
    onNutzerChanged: {
        var ziel = nutzer ? Number(nutzer.dailyTarget) : 0
        if (!(ziel > 0) || ziel === gespeichertesZiel) return
        gespeichertesZiel = ziel
        senden("einstellungen_setzen", { tagesziel: ziel })
    }

    Component.onCompleted: {
        Dienst.antwort.connect(eingang)
        Dienst.anmeldungVerloren.connect(anmeldungVerloren)
    }
}
