import QtQuick 2.6
import "../bausteine"
import "../plattform"

// One voucher: what it is, what it takes, and the way to redeem it; for a redeemed one
// its code.
Seite {
    id: seite
    objectName: "gutschein"
    titel: "Gutschein"
    leer: g === null

    property int gutscheinId: 0
    property var eingeloest: null
    // The list's copy, shown until the fresh one is there.
    property var vorschau: null
    property var g: vorschau
    readonly property int fehlend: g && App.nutzer ? Math.max(0, g.requiredSteps - App.nutzer.steps) : 0
    readonly property bool abgelaufen: Listen.gutscheinAbgelaufen(g)

    function laden() {
        holen("gutschein", { id: gutscheinId }, function (antwort) { seite.g = antwort })
    }

    // Redeemed on the page above: from now on this one shows the code.
    function eingeloestWorden(id, einloesung) {
        if (id === gutscheinId) eingeloest = einloesung
    }

    Component.onCompleted: {
        laden()
        App.gutscheinEingeloest.connect(eingeloestWorden)
    }
    Component.onDestruction: App.gutscheinEingeloest.disconnect(eingeloestWorden)
    onAktualisieren: laden()

    NetzBild {
        width: parent.width
        height: Stil.titelbild
        radius: Stil.radius
        adresse: seite.g && seite.g.headerImageUrl ? seite.g.headerImageUrl : ""
        platzhalter: seite.g ? Listen.gutscheinZeichen(seite.g.type) : ""
    }

    Column {
        width: parent.width
        spacing: Stil.eng
        Titel {
            text: seite.g ? seite.g.title : ""
            groesse: "titel"
        }
        Titel {
            text: seite.g ? seite.g.name + " · " + Listen.gutscheinArt(seite.g.type) : ""
            leise: true
        }
    }

    CodeKarte {
        visible: seite.eingeloest !== null
        einloesung: seite.eingeloest || {}
        gutschein: seite.g
    }

    Karte {
        visible: seite.g !== null && seite.g.descriptionHtml !== undefined
        Textblock { html: seite.g && seite.g.descriptionHtml ? seite.g.descriptionHtml : "" }
    }

    Karte {
        abstand: 0
        visible: seite.g !== null
        Zeile {
            titel: "Benötigte Schritte"
            wert: seite.g ? Schreibweise.zahl(seite.g.requiredSteps) : ""
        }
        Zeile {
            visible: seite.eingeloest === null && App.nutzer !== null && App.nutzer.steps !== undefined
            titel: "Du hast gesammelt"
            wert: visible ? Schreibweise.zahl(App.nutzer.steps) : ""
        }
        // Once redeemed, the stock left for others tells the user nothing.
        Zeile {
            visible: seite.eingeloest === null
            titel: "Noch verfügbar"
            wert: seite.g ? Schreibweise.zahl(Math.max(0, seite.g.contingent - seite.g.redeemed)) + " von "
                            + Schreibweise.zahl(seite.g.contingent) : ""
        }
        Zeile {
            titel: "Gültig bis"
            wert: seite.g && seite.g.published ? Schreibweise.datum(seite.g.published.until)
                                                 + (seite.abgelaufen ? " (abgelaufen)" : "") : "–"
            trennlinie: false
        }
    }

    Meldung {
        objectName: "gutscheinFrist"
        art: seite.abgelaufen ? "fehler" : "info"
        text: seite.eingeloest !== null ? "" : seite.abgelaufen
              ? "Dieser Gutschein ist abgelaufen und lässt sich nicht mehr einlösen."
              : Listen.gutscheinFrist(seite.g)
    }
    Meldung {
        art: "info"
        visible: seite.eingeloest === null && seite.fehlend > 0 && !seite.abgelaufen
        text: "Dir fehlen noch " + Schreibweise.zahl(seite.fehlend) + " Schritte für diesen Gutschein. "
              + Listen.gutscheinKostet
    }

    Knopf {
        objectName: "einloesenKnopf"
        seitenaktion: true
        width: parent.width
        visible: seite.eingeloest === null && seite.g !== null
        text: "Einlösen"
        aktiv: seite.fehlend === 0 && !seite.abgelaufen
        onGeklickt: App.oeffnen("Einloesen", { gutschein: seite.g })
    }
}
