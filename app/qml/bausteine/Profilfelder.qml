import QtQuick 2.6
import "."
import "../plattform"
import "eingaben.js" as Eingaben

// The fields of a profile, for registration and the profile page alike. The enter key
// leads from the name to the year of birth, and there gives fertig(): the form is done.
// pruefen() marks each field that cannot be sent, as the sign-in marks its fields.
Column {
    id: felder
    objectName: "profilfelder"

    property var bezirk: null
    property var geschlecht: null
    property bool newsletter: false
    property alias benutzername: name.text
    property alias geburtsjahr: jahr.text
    // What the district's field says is wrong with it, until one is chosen.
    property string bezirkMeldung: ""
    // Whether the fields can be sent as they are.
    readonly property bool gueltig: Eingaben.benutzername(name.text) === "" && Eingaben.bezirk(bezirk) === ""
                                    && Eingaben.geburtsjahr(jahr.text) === ""

    // Marks what cannot be sent; true when nothing is.
    function pruefen() {
        name.meldung = Eingaben.benutzername(name.text)
        bezirkMeldung = Eingaben.bezirk(bezirk)
        jahr.meldung = Eingaben.geburtsjahr(jahr.text)
        return gueltig
    }
    onBezirkChanged: bezirkMeldung = ""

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
        beschriftung: "Name in der Bestenliste"
        onBestaetigt: jahr.forceActiveFocus()
    }
    // The district with its mark, as close below it as a text field's.
    Column {
        width: parent.width
        spacing: Stil.eng
        Auswahlfeld {
            objectName: "bezirk"
            beschriftung: "Bezirk"
            optionen: Listen.bezirke
            wert: felder.bezirk
            fehlerhaft: felder.bezirkMeldung !== ""
            onGewaehlt: felder.bezirk = wert
        }
        Text {
            objectName: "eingabeMeldung"
            width: parent.width
            visible: text !== ""
            text: felder.bezirkMeldung
            wrapMode: Text.Wrap
            font.pixelSize: Stil.schriftKlein
            color: Stil.fehler
        }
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
