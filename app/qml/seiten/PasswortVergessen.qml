import QtQuick 2.6
import "../bausteine"
import "../plattform"
import "../bausteine/eingaben.js" as Eingaben

// A link to set a new password, sent to the account's address.
Formularseite {
    id: seite
    objectName: "passwortVergessen"
    titel: "Passwort vergessen"
    annehmenText: "Schicken"
    aktualisierbar: false
    gueltig: Eingaben.email(email.text) === ""
    property alias email: email.text

    function schicken() {
        email.meldung = Eingaben.email(email.text)
        if (email.meldung !== "") return
        senden("passwort_vergessen", { email: email.text }, function () {
            seite.hinweis = "Wir haben dir eine E-Mail zum Zurücksetzen des Passworts geschickt."
        })
    }

    onAbsenden: schicken()
    onPruefen: schicken()

    Titel {
        text: "Gib die E-Mail-Adresse deines Kontos ein. Wir schicken dir einen Link, mit dem du ein neues Passwort setzen kannst."
        leise: true
    }
    Eingabe {
        id: email
        objectName: "passwortEmail"
        beschriftung: "E-Mail"
        eingabeHinweise: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        abschluss: true
        onBestaetigt: seite.annehmen()
    }
    Knopf {
        objectName: "passwortVergessenKnopf"
        width: parent.width
        text: seite.sendet ? "Wird gesendet …" : "Link schicken"
        formularaktion: true
        aktiv: !seite.laedt && !seite.sendet
        onGeklickt: seite.annehmen()
    }
}
