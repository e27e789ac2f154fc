import QtQuick 2.6
import "../bausteine"
import "../plattform"

// The user's rank in the city and the district, and the leaderboard page by page.
Seite {
    id: seite
    objectName: "rangliste"
    titel: "Rang und Bestenliste"
    zurueckMoeglich: false
    leer: rang === null

    property string intervall: "WEEK"
    property var bezirk: null
    property var rang: null
    property var eintraege: []
    // The server has sent the list at least once, so an empty one really is empty.
    property bool listeDa: false
    property int gesamt: 0

    function laden() {
        holen("rang", { intervall: intervall }, function (r) { seite.rang = r })
        listeLaden(0)
    }

    // The first page belongs to the page's content, further ones are the user's asking.
    function listeLaden(versatz) {
        var werte = { intervall: intervall, limit: 30, offset: versatz }
        if (bezirk) werte.bezirk = bezirk
        var weiter = function (b) {
            seite.gesamt = b.total || 0
            // Never more than the total the server announced, whatever its pages hold.
            seite.eintraege = (versatz > 0 ? seite.eintraege : []).concat(b.list || []).slice(0, seite.gesamt)
            seite.listeDa = true
        }
        if (versatz > 0) anfrage("bestenliste", werte, weiter)
        else holen("bestenliste", werte, weiter)
    }

    // The period the numbers are for, as the summary says it.
    function periode() {
        return { DAY: "Heute", WEEK: "Diese Woche", MONTH: "Diesen Monat", YEAR: "Dieses Jahr" }[intervall] || ""
    }

    function abstandZurSpitze(teil) {
        return teil && teil.stepsToLead ? "\nnoch " + Schreibweise.zahl(teil.stepsToLead) + " Schritte zur Spitze" : ""
    }

    function platz(teil) {
        return teil && teil.rank ? Schreibweise.zahl(teil.rank) + "." : "–"
    }

    // The user's district by its name ("im Bezirk Neubau"), as far as the profile says it.
    function imBezirk() {
        var name = App.nutzer && App.nutzer.territory ? Listen.bezirkName(App.nutzer.territory) : ""
        return name ? "im Bezirk " + name.replace(/^\d+\., /, "") : "im Bezirk"
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Auswahl {
        objectName: "zeitraum"
        beschriftung: "Zeitraum"
        optionen: Listen.zeitraeume
        wert: seite.intervall
        onGewaehlt: {
            seite.intervall = wert
            seite.laden()
        }
    }

    Karte {
        visible: seite.rang !== null
        Titel {
            text: seite.rang ? seite.periode() + ": " + Schreibweise.zahl(seite.rang.steps) + " Schritte · "
                               + Schreibweise.km(seite.rang.distance) : ""
            groesse: "gross"
        }
        Kennzahlzeile {
            spalten: 2
            Kennzahl {
                width: parent.breite
                farbe: Stil.haupt
                wert: "Platz " + seite.platz(seite.rang ? seite.rang.global : null)
                beschriftung: "in der Stadt" + seite.abstandZurSpitze(seite.rang ? seite.rang.global : null)
            }
            Kennzahl {
                width: parent.breite
                farbe: Stil.haupt
                wert: "Platz " + seite.platz(seite.rang ? seite.rang.territory : null)
                beschriftung: seite.imBezirk() + seite.abstandZurSpitze(seite.rang ? seite.rang.territory : null)
            }
        }
    }

    // The list shows with the rank, never as an empty card over the spinner.
    Abschnitt {
        text: "Bestenliste"
        visible: !seite.leer
    }
    Auswahlfeld {
        visible: !seite.leer
        beschriftung: "Bezirk"
        optionen: [{ wert: null, text: "Ganz Wien" }].concat(Listen.bezirke)
        wert: seite.bezirk
        onGewaehlt: {
            seite.bezirk = wert
            seite.listeLaden(0)
        }
    }
    Karte {
        abstand: 0
        visible: !seite.leer && seite.listeDa
        Repeater {
            model: seite.eintraege
            Zeile {
                readonly property bool eigene: App.nutzer !== null && modelData.username === App.nutzer.username
                titel: modelData.position + ".  " + modelData.username + (eigene ? " · Du" : "")
                wert: Schreibweise.zahl(modelData.steps)
                hervorgehoben: eigene
                trennlinie: index < seite.eintraege.length - 1
            }
        }
        Titel {
            visible: seite.listeDa && seite.eintraege.length === 0 && !seite.laedt
            text: "Noch keine Einträge."
            leise: true
        }
    }
    Knopf {
        width: parent.width
        art: "zweit"
        visible: seite.eintraege.length < seite.gesamt
        text: "Weitere laden (" + seite.eintraege.length + " von " + seite.gesamt + ")"
        aktiv: !seite.laedt
        onGeklickt: seite.listeLaden(seite.eintraege.length)
    }
}
