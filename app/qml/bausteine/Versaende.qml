pragma Singleton
import QtQuick 2.6
import "."
import "fehlerarten.js" as Fehlerarten

// The forms' sends under way. The service cannot take a request back once it has left, so
// a send its form no longer waits for (the user stopped waiting, or left the form) is
// followed here, and its outcome told when it comes: on the form, while it is still there,
// and on the page on top.
QtObject {
    id: versaende

    // id → { formular, titel, verwaist }
    property var offen: ({})

    function merken(id, formular) {
        offen[id] = { formular: formular, titel: formular.titel, verwaist: false }
    }

    // The form gives up waiting for this reply, or goes (formularWeg).
    function loslassen(id, formularWeg) {
        var versand = offen[id]
        if (!versand) return
        versand.verwaist = true
        if (formularWeg) versand.formular = null
    }

    function eingang(id, ok, daten) {
        var versand = offen[id]
        if (!versand) return
        delete offen[id]
        if (!versand.verwaist) {
            // A failure the form did not hear of, a lost sign-in: it can be sent again.
            if (!ok && versand.formular) versand.formular.sendet = false
            return
        }
        var fehler = ok ? "" : String(JSON.parse(daten))
        if (versand.formular) {
            versand.formular.sendet = false
            versand.formular.versandfehler = fehler
        }
        var oben = App.stapel ? App.stapel.oben : null
        if (oben && oben.gezeigt) oben = oben.gezeigt() // the tabs: the one shown
        if (!oben) return
        if (ok) {
            oben.melden("„" + versand.titel + "“ ist doch noch angekommen.")
        } else {
            oben.fehler = ""
            oben.fehler = "„" + versand.titel + "“ ist nicht angekommen. "
                          + Fehlerarten.einordnen(fehler).satz
        }
    }

    Component.onCompleted: Dienst.antwort.connect(eingang)
    Component.onDestruction: Dienst.antwort.disconnect(eingang)
}
