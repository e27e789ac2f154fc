import QtQuick 2.6
import "."
import "../plattform"

// The fields of a profile, for registration and the profile page alike. The enter key
// leads from the name to the year of birth, and there gives fertig(): the form is done.
Column {
    id: felder

    property var bezirk: null
    property var geschlecht: null
    property bool newsletter: false
    property alias benutzername: name.text
    property alias geburtsjahr: jahr.text
    // The fields a profile cannot go without that are empty, in the order of the form.
    function fehlend() {
        var felder = [{ name: "Benutzername", leer: name.text.trim() === "" }, { name: "Bezirk", leer: !bezirk }]
        return felder.filter(function (f) { return f.leer }).map(function (f) { return f.name })
    }

    signal fertig()

    function fokussieren() { name.forceActiveFocus() }

    // Fills the fields from a user object of the backend.
    function uebernehmen(nutzer) {
        if (!nutzer) return
        name.text = nutzer.username || ""
        bezirk = nutzer.territory !== undefined ? String(nutzer.territory) : null
        geschlecht = nutzer.gender || null
        jahr.text = nutzer.yearOfBirth ? String(nutzer.yearOfBirth) : ""
        newsletter = nutzer.newsletter === true
    }

    // The profile members of the commands.
    function werte() {
        var w = { benutzername: name.text, bezirk: bezirk || "", geschlecht: geschlecht,
                  newsletter: newsletter }
        if (jahr.text !== "") w.geburtsjahr = Number(jahr.text)
        return w
    }

    width: parent ? parent.width : 300
    spacing: Stil.abstand

    Eingabe {
        id: name
        objectName: "benutzername"
        beschriftung: "Benutzername (in der Bestenliste zu sehen)"
        onBestaetigt: jahr.forceActiveFocus()
    }
    Auswahlfeld {
        objectName: "bezirk"
        beschriftung: "Bezirk"
        optionen: Listen.bezirke
        wert: felder.bezirk
        onGewaehlt: felder.bezirk = wert
    }
    Auswahlfeld {
        beschriftung: "Geschlecht (freiwillig)"
        optionen: Listen.geschlechter
        wert: felder.geschlecht
        onGewaehlt: felder.geschlecht = wert
    }
    Eingabe {
        id: jahr
        beschriftung: "Geburtsjahr (freiwillig)"
        zahlen: true
        abschluss: true
        onBestaetigt: felder.fertig()
    }
    Schalter {
        text: "Newsletter"
        beschreibung: "Neuigkeiten zur Kampagne per E-Mail"
        an: felder.newsletter
        onUmgeschaltet: felder.newsletter = an
    }
}
