import QtQuick 2.6
import "../bausteine"
import "../plattform"

// Counting, the daily goal and uploading. Every change is written at once through the
// service, then the step daemon is told to read the settings again. The settings shown
// are those every page shares.
Seite {
    id: seite
    objectName: "einstellungen"
    titel: "Einstellungen"
    leer: e === null
    ungespeichert: zielFeld.text !== ""

    readonly property var e: App.einstellungen
    // The goal the user set on the phone, without an account; 0 while there is none.
    readonly property int eigenesZiel: e && e.tagesziel > 0 ? e.tagesziel : 0
    // The goal the campaign keeps for the account, when known.
    readonly property int kampagnenZiel: App.nutzer && App.nutzer.dailyTarget > 0 ? App.nutzer.dailyTarget
                                                                                   : eigenesZiel

    function laden() {
        holen("einstellungen", {}, function () {})
    }

    function setzen(schluessel, wert) {
        var werte = {}
        werte[schluessel] = wert
        anfrage("einstellungen_setzen", werte, function () { Schritte.neuladen() })
    }

    // A goal far from the current one is quicker typed than stepped to; the same range.
    function zielEintippen() {
        var wert = parseInt(zielFeld.text, 10)
        if (!(wert >= zielWahl.von && wert <= zielWahl.bis)) {
            zielFeld.meldung = "Bitte ein Ziel zwischen " + Schreibweise.zahl(zielWahl.von) + " und "
                    + Schreibweise.zahl(zielWahl.bis) + " Schritten."
            return
        }
        zielFeld.text = ""
        zielSetzen(wert)
    }

    // Steps not counted are lost for good, so one tap does not switch counting off.
    function zaehlenAusschalten() {
        fragen("Schritte nicht mehr zählen?",
               "Solange das Zählen aus ist, zählt das Telefon keine Schritte, auch nicht für dein Tagesziel.",
               "Ausschalten", function () { seite.setzen("zaehlen", false) }, "Weiter zählen")
    }

    // The user's own goal is no longer the proposed one.
    function zielSetzen(wert) {
        anfrage("einstellungen_setzen", { tagesziel: wert, zielVorgeschlagen: false },
                function () { Schritte.neuladen() })
    }

    Component.onCompleted: {
        laden()
        if (App.angemeldet && App.nutzer === null) App.nutzerLaden()
    }
    onAktualisieren: laden()

    Abschnitt { text: "Zählen" }
    Karte {
        visible: seite.e !== null
        Schalter {
            objectName: "zaehlen"
            text: "Schritte zählen"
            beschreibung: an ? "Das Telefon zählt deine Schritte den ganzen Tag."
                             : "Ausgeschaltet: das Telefon zählt keine Schritte."
            an: seite.e !== null && seite.e.zaehlen === true
            onUmgeschaltet: if (an) seite.setzen("zaehlen", true)
                            else seite.zaehlenAusschalten()
        }
        Schalter {
            text: "Beschleunigungssensor"
            beschreibung: "Für Telefone ohne eigenen Schrittzähler. Braucht mehr Akku."
            an: seite.e !== null && seite.e.beschleunigung === true
            aktiv: seite.e !== null && seite.e.zaehlen === true
            onUmgeschaltet: seite.setzen("beschleunigung", an)
        }
        Titel {
            visible: !empfindlichkeit.zeigtBeschriftung
            text: "Empfindlichkeit des Sensors"
            leise: true
        }
        Auswahl {
            id: empfindlichkeit
            beschriftung: "Empfindlichkeit des Sensors"
            // Like the sensor's switch: nothing to set while nothing is counted.
            aktiv: seite.e !== null && seite.e.zaehlen === true && seite.e.beschleunigung === true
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
        // With an account the campaign keeps the goal, and it replaces one set here.
        Titel {
            visible: App.angemeldet
            text: "Dein Tagesziel kommt von deinem Konto bei der Kampagne"
                  + (seite.kampagnenZiel > 0 ? ": " + Schreibweise.zahl(seite.kampagnenZiel) + " Schritte." : ".")
            leise: true
        }
        // Offline the profile cannot be loaded, so it cannot change the goal either.
        Titel {
            objectName: "zielOffline"
            visible: App.angemeldet && App.nutzer === null
            text: "Ändern kannst du es im Profil, sobald die App die Kampagne erreicht."
            leise: true
        }
        Zeile {
            objectName: "zielImProfil"
            visible: App.angemeldet && App.nutzer !== null
            titel: "Im Profil ändern"
            pfeil: true
            onGeklickt: App.oeffnen("Profil")
        }
        Titel {
            visible: !App.angemeldet
            text: App.zielVorgeschlagen
                  ? "Vorgeschlagen sind " + Schreibweise.zahl(App.vorgeschlagenesZiel) + " Schritte, das übliche Tagesziel der Kampagne. Stell ein, was zu dir passt; mit einem Konto gilt das Ziel der Kampagne."
                  : "Wie viele Schritte willst du am Tag gehen? Mit einem Konto gilt das Ziel der Kampagne."
            leise: true
        }
        Knopf {
            objectName: "zielFestlegen"
            visible: !App.angemeldet && seite.eigenesZiel === 0
            width: parent.width
            art: "zweit"
            text: "Tagesziel festlegen"
            aktiv: !seite.laedt
            onGeklickt: seite.zielSetzen(App.vorgeschlagenesZiel)
        }
        Zahlwahl {
            id: zielWahl
            objectName: "eigenesZiel"
            visible: !App.angemeldet && seite.eigenesZiel > 0
            beschriftung: "Tagesziel in Schritten"
            wert: seite.eigenesZiel
            von: 1000
            bis: 30000
            schritt: 500
            onGeaendert: seite.zielSetzen(wert)
        }
        Eingabe {
            id: zielFeld
            objectName: "zielEintippen"
            visible: zielWahl.visible
            beschriftung: "Oder als Zahl eintippen"
            platzhalter: "zum Beispiel 12000"
            zahlen: true
            abschluss: true
            onBestaetigt: seite.zielEintippen()
        }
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
            objectName: "schrittlaenge"
            beschriftung: "Länge eines Schritts"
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
        // Without an account there is nowhere to upload to.
        Schalter {
            objectName: "hochladen"
            text: "Schritte hochladen"
            beschreibung: App.angemeldet
                          ? "Etwa einmal in der Stunde kommen deine Schritte auf den Server der Kampagne, damit sie in der Rangliste, bei Challenges und für Gutscheine zählen."
                          : "Dafür brauchst du ein Konto bei der Kampagne."
            an: seite.e !== null && seite.e.hochladen === true
            aktiv: App.angemeldet
            onUmgeschaltet: seite.setzen("hochladen", an)
        }
    }
}
