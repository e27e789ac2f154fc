import QtQuick 2.6
import "../bausteine"
import "../plattform"

// The vouchers on offer and the ones the user has redeemed.
Seite {
    id: seite
    objectName: "gutscheine"
    titel: "Gutscheine"
    zurueckMoeglich: false
    leer: liste === null

    property string ansicht: "gutscheine"
    property var liste: null
    // The backend's list with the vouchers redeemed in this run; on offer, the passed ones last.
    readonly property var gezeigt: liste === null ? null
                                   : ansicht === "gutscheine" ? Listen.gutscheineOrdnen(App.gutscheineErgaenzen(liste, ansicht))
                                   : App.gutscheineErgaenzen(liste, ansicht)

    function laden() {
        holen(ansicht, {}, function (g) { seite.liste = g || [] })
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Auswahl {
        objectName: "gutscheinAnsicht"
        beschriftung: "Anzeigen"
        optionen: [{ text: "Verfügbar", wert: "gutscheine" }, { text: "Eingelöst", wert: "eingeloest" }]
        wert: seite.ansicht
        onGewaehlt: {
            seite.ansicht = wert
            seite.liste = null
            seite.laden()
        }
    }

    Repeater {
        model: seite.gezeigt || []
        GutscheinKarte {
            gutschein: modelData
            onGeklickt: App.oeffnen("Gutschein", { gutscheinId: modelData.id, eingeloest: modelData.redeemedVoucher || null,
                                                   vorschau: modelData })
        }
    }

    Leerhinweis {
        leer: seite.gezeigt !== null && seite.gezeigt.length === 0
        text: seite.ansicht === "gutscheine" ? "Gerade gibt es keine Gutscheine." : "Du hast noch keinen Gutschein eingelöst."
    }
}
