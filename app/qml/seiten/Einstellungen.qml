import QtQuick 2.6
import "../bausteine"

// Counting and uploading. Every change is written at once through the service, then the
// step daemon is told to read the settings again.
Seite {
    id: seite
    objectName: "einstellungen"
    titel: "Einstellungen"
    leer: e === null

    property var e: null

    function laden() {
        holen("einstellungen", {}, function (antwort) { seite.e = antwort })
    }

    function setzen(schluessel, wert) {
        var werte = {}
        werte[schluessel] = wert
        anfrage("einstellungen_setzen", werte, function (antwort) {
            seite.e = antwort
            Schritte.neuladen()
        })
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Abschnitt { text: "Zählen" }
    Karte {
        visible: seite.e !== null
        Schalter {
            objectName: "zaehlen"
            text: "Schritte zählen"
            beschreibung: "Das Telefon zählt deine Schritte den ganzen Tag."
            an: seite.e !== null && seite.e.zaehlen === true
            onUmgeschaltet: seite.setzen("zaehlen", an)
        }
        Schalter {
            text: "Beschleunigungssensor verwenden"
            beschreibung: "Für Telefone ohne eigenen Schrittzähler. Braucht mehr Akku."
            an: seite.e !== null && seite.e.beschleunigung === true
            aktiv: seite.e !== null && seite.e.zaehlen === true
            onUmgeschaltet: seite.setzen("beschleunigung", an)
        }
        Titel {
            text: "Empfindlichkeit des Sensors"
            leise: true
        }
        Auswahl {
            aktiv: seite.e !== null && seite.e.beschleunigung === true
            optionen: [{ wert: 1, text: "1" }, { wert: 2, text: "2" }, { wert: 3, text: "3" },
                       { wert: 4, text: "4" }, { wert: 5, text: "5" }]
            wert: seite.e ? seite.e.empfindlichkeit : 3
            onGewaehlt: seite.setzen("empfindlichkeit", wert)
        }
        Titel {
            text: "1 zählt nur deutliche Schritte, 5 auch leise."
            groesse: "klein"
            leise: true
        }
    }

    Abschnitt { text: "Tagesziel" }
    Karte {
        visible: seite.e !== null
        // The step daemon notices the goal; without the key it does so.
        Schalter {
            objectName: "zielMelden"
            text: "Erreichtes Tagesziel melden"
            beschreibung: "Einmal am Tag eine Mitteilung, sobald deine Schritte das Tagesziel erreichen."
            an: seite.e !== null && seite.e.zielMelden !== false
            onUmgeschaltet: seite.setzen("zielMelden", an)
        }
    }

    Abschnitt { text: "Schrittlänge" }
    Karte {
        visible: seite.e !== null
        Titel {
            text: "Damit rechnen wir deine Schritte in eine Strecke um."
            leise: true
        }
        Zahlwahl {
            wert: seite.e ? seite.e.schrittlaenge : 0.7
            von: 0.3
            bis: 1.5
            schritt: 0.05
            stellen: 2
            einheit: "m"
            onGeaendert: seite.setzen("schrittlaenge", wert)
        }
    }

    Abschnitt { text: "Hochladen" }
    Karte {
        visible: seite.e !== null
        Schalter {
            objectName: "hochladen"
            text: "Schritte hochladen"
            beschreibung: "Etwa einmal in der Stunde kommen deine Schritte auf den Server der Kampagne, damit sie in der Rangliste, bei Challenges und für Gutscheine zählen."
            an: seite.e !== null && seite.e.hochladen === true
            onUmgeschaltet: seite.setzen("hochladen", an)
        }
    }
}
