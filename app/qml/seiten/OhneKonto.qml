import QtQuick 2.6
import "../bausteine"
import "../plattform"

// A tab whose content lives at the campaign, while nobody is signed in: what it would
// show, the way to sign in, and on the "Mehr" tab what works on the phone alone.
Seite {
    id: seite
    objectName: "ohneKonto"
    zurueckMoeglich: false
    aktualisierbar: false

    // The tab this page stands in for.
    property string bereich: ""

    readonly property var texte: ({
        Rangliste: "Wie du im Vergleich mit ganz Wien und deinem Bezirk gehst, siehst du, sobald du angemeldet bist.",
        Challenges: "Bei Challenges gehst du gemeinsam mit anderen auf ein großes Ziel zu. Melde dich an, um mitzumachen.",
        Gutscheine: "Für deine Schritte gibt es Gutscheine von Partnerbetrieben. Melde dich an, um sie zu sehen und einzulösen.",
        Mehr: "Mit einem Konto zählen deine Schritte für die Kampagne: in der Rangliste, bei Challenges und für Gutscheine."
    })

    // The title the page has once signed in.
    titel: bereich === "Rangliste" ? "Rang und Bestenliste" : bereich

    Karte {
        objectName: "einladung"
        Titel {
            text: "Noch nicht angemeldet"
            groesse: "gross"
        }
        Titel {
            text: seite.texte[seite.bereich] || ""
            leise: true
        }
        Titel {
            text: "Gezählt wird auch ohne Konto: deine Schritte bleiben auf dem Telefon."
            groesse: "klein"
            leise: true
        }
        Knopf {
            objectName: "einladungAnmelden"
            width: parent.width
            text: "Anmelden"
            onGeklickt: App.oeffnen("Anmelden", { zurueckMoeglich: true })
        }
        Knopf {
            width: parent.width
            art: "zweit"
            text: "Konto anlegen"
            onGeklickt: App.oeffnen("Registrieren")
        }
    }

    Karte {
        abstand: 0
        visible: seite.bereich === "Mehr"
        Repeater {
            model: [
                { seite: "Verlauf", titel: "Verlauf", untertitel: "Deine Schritte auf diesem Telefon" },
                { seite: "Einstellungen", titel: "Einstellungen", untertitel: "Zählen, Sensor, Schrittlänge" }
            ]
            Zeile {
                objectName: "mehr_" + modelData.seite
                titel: modelData.titel
                untertitel: modelData.untertitel
                pfeil: true
                trennlinie: index === 0
                onGeklickt: App.oeffnen(modelData.seite)
            }
        }
    }

    Titel {
        visible: seite.bereich === "Mehr"
        text: "Gassenhupf " + appVersion
        horizontalAlignment: Text.AlignHCenter
        groesse: "klein"
        leise: true
    }
}
