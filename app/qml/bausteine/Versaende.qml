pragma Singleton
import QtQuick 2.6
import "."
import "fehlerarten.js" as Fehlerarten

// The forms' sends under way. The service cannot take a request back once it has left:
// a send the user stopped waiting for still comes back to its form; one whose form has
// gone is followed here, and its outcome told on the page on top when it comes.
QtObject {
    id: versaende

    // id → { formular (null once it has gone), titel, widerruf }
    property var offen: ({})

    function merken(id, formular) {
        offen[id] = { formular: formular, titel: formular.titel, widerruf: formular.widerruf }
    }

    function verfolgt(id) { return offen[id] !== undefined }

    // The form goes while its send is under way.
    function loslassen(id) {
        if (offen[id]) offen[id].formular = null
    }

    function eingang(id, ok, daten) {
        var versand = offen[id]
        if (!versand) return
        delete offen[id]
        if (versand.formular) {
            // A failure the form did not hear of, a lost sign-in: it can be sent again.
            if (!ok) versand.formular.sendet = false
            return
        }
        var oben = App.stapel ? App.stapel.oben : null
        if (oben && oben.gezeigt) oben = oben.gezeigt() // the tabs: the one shown
        if (!oben) return
        if (ok && versand.widerruf !== "") {
            // Left before it came: it does not count, and nothing is told.
            if (!App.angemeldet) App.senden(versand.widerruf, {})
        } else if (ok) {
            oben.melden("„" + versand.titel + "“ ist doch noch angekommen.")
        } else {
            oben.fehler = ""
            oben.fehler = "„" + versand.titel + "“ ist nicht angekommen. "
                          + Fehlerarten.einordnen(String(JSON.parse(daten))).satz
        }
    }

    Component.onCompleted: Dienst.antwort.connect(eingang)
    Component.onDestruction: Dienst.antwort.disconnect(eingang)
}
