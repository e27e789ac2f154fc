// Usage: Hochladeschalter { } where steps are shown: only while uploading is off; with
// auchAn: true it stays while on too. setzen(an, weiter) switches it from code.
import QtQuick 2.6
import "."
import "../plattform"
import "fehlerarten.js" as Fehlerarten

// While uploading is off the steps never reach the campaign: say so where steps are
// shown, with the switch at hand. It follows the settings every page shares.
Karte {
    id: karte
    objectName: aus ? "hochladenAus" : "hochladenAn"

    // Shown while uploading is on as well, where the page is about uploading.
    property bool auchAn: false
    // What the switch says while uploading is on.
    property string beschreibungAn: "Etwa einmal in der Stunde kommen deine Schritte zur Kampagne."
    readonly property var einstellungen: App.einstellungen
    // Nothing shows while the settings are unknown.
    readonly property bool aus: einstellungen !== null && einstellungen.hochladen !== true
    signal geaendert(var einstellungen)

    // The step daemon reads the settings again, so its hourly upload follows at once.
    function setzen(an, weiter) {
        fehler.text = ""
        anfragen.senden("einstellungen_setzen", { hochladen: an }, function (neu) {
            Schritte.neuladen()
            karte.geaendert(neu)
            if (weiter) weiter(neu)
        }, function (text) { fehler.text = Fehlerarten.einordnen(text).satz })
    }

    visible: einstellungen !== null && (aus || auchAn)

    Anfragen { id: anfragen }

    Schalter {
        objectName: "hochladenSchalter"
        text: "Schritte hochladen"
        beschreibung: karte.aus ? "Ausgeschaltet: deine Schritte bleiben auf dem Telefon und zählen nicht für die Kampagne."
                                : karte.beschreibungAn
        an: !karte.aus
        // Uploading needs an account to upload to.
        aktiv: !anfragen.beschaeftigt && App.angemeldet
        onUmgeschaltet: karte.setzen(an)
    }
    Meldung { id: fehler }
}
