import QtQuick 2.6
import "../bausteine"
import "../plattform"

Seite {
    id: seite
    objectName: "passwortVergessen"
    titel: "Passwort vergessen"
    aktualisierbar: false
    property alias email: email.text

    Titel {
        text: "Gib die E-Mail-Adresse deines Kontos ein. Wir schicken dir einen Link, mit dem du ein neues Passwort setzen kannst."
        leise: true
    }
    Eingabe {
        id: email
        beschriftung: "E-Mail"
        eingabeHinweise: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
    }
    Knopf {
        width: parent.width
        text: "Link schicken"
        aktiv: !seite.laedt
        onGeklickt: seite.anfrage("passwort_vergessen", { email: email.text }, function () {
            seite.hinweis = "Wir haben dir eine E-Mail zum Zurücksetzen des Passworts geschickt."
        })
    }
}
