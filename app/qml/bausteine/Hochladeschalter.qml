// Usage: Hochladeschalter { einstellungen: seite.e; onGeaendert: seite.e = einstellungen }
// Shows itself only while uploading is off; setzen(an, weiter) switches it from code.
import QtQuick 2.6
import "."

// While uploading is off the steps never reach the campaign: say so where steps are
// shown, with the switch at hand.
Karte {
    id: karte
    objectName: "hochladenAus"

    // The settings as the service gave them; nothing shows while they are unknown.
    property var einstellungen: null
    readonly property bool aus: einstellungen !== null && einstellungen !== undefined
                                && einstellungen.hochladen !== true
    signal geaendert(var einstellungen)

    // The step daemon reads the settings again, so its hourly upload follows at once.
    function setzen(an, weiter) {
        fehler.text = ""
        anfragen.senden("einstellungen_setzen", { hochladen: an }, function (neu) {
            Schritte.neuladen()
            karte.geaendert(neu)
            if (weiter) weiter(neu)
        }, function (text) { fehler.text = text })
    }

    visible: aus

    Anfragen { id: anfragen }

    Schalter {
        objectName: "hochladenSchalter"
        text: "Schritte hochladen"
        beschreibung: "Ausgeschaltet: deine Schritte bleiben auf dem Telefon und zählen nicht für die Kampagne."
        an: !karte.aus
        aktiv: !anfragen.beschaeftigt
        onUmgeschaltet: karte.setzen(an)
    }
    Meldung { id: fehler }
}
