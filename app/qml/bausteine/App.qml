pragma Singleton
import QtQuick 2.6

// What all pages share: the open requests of the whole app (for the busy bar and the
// sign-out rule), the page stack, and the signed-in user.
Item {
    id: app

    // Set by gassenhupf.qml once the stack exists.
    property Item stapel: null
    property var nutzer: null
    property int offen: 0
    readonly property bool beschaeftigt: offen > 0

    // A reply starting with "ABGEMELDET:" means the service holds no usable sign-in.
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
        if (!ok && String(daten).indexOf("\"ABGEMELDET:") === 0)
            abgemeldet(JSON.parse(daten).substring(11).trim())
    }

    function oeffnen(seite, eigenschaften) { stapel.oeffnen(seite, eigenschaften) }
    function zurueck() { return stapel.zurueck() }
    function neu(seite, eigenschaften) { stapel.neu(seite, eigenschaften) }

    function nutzerLaden() { senden("nutzer", {}) }

    Component.onCompleted: Dienst.antwort.connect(eingang)
}
