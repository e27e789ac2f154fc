// Usage: Fehlversuch { sync: lokal.sync; onNochmal: … } where uploads are shown: the last
// upload that failed, in the app or in the background, until one reaches the server.
import QtQuick 2.6
import "."
import "../plattform"

// The service keeps the failure in the upload state (member fehlversuch of lokal's sync), so
// it outlasts the note of the moment and tells of the hourly uploads nobody watched.
Column {
    id: versuch
    objectName: "fehlversuch"

    property var sync: null
    property bool aktiv: true
    // Where the page has its own button to upload, this one would only repeat it.
    property bool mitKnopf: true
    readonly property var fehlschlag: sync && sync.fehlversuch && typeof sync.fehlversuch.meldung === "string"
                                      ? sync.fehlversuch : null
    signal nochmal()

    width: parent ? parent.width : implicitWidth
    spacing: Stil.eng
    visible: fehlschlag !== null

    Fehlermeldung {
        objectName: "fehlversuchMeldung"
        vorsatz: versuch.fehlschlag ? "Letzter Versuch " + Schreibweise.wann(versuch.fehlschlag.zeit) + " fehlgeschlagen: "
                                    : ""
        fehler: versuch.fehlschlag ? versuch.fehlschlag.meldung : ""
    }
    Knopf {
        objectName: "fehlversuchNochmal"
        visible: versuch.mitKnopf
        text: "Erneut versuchen"
        art: "zweit"
        aktiv: versuch.aktiv
        onGeklickt: versuch.nochmal()
    }
}
