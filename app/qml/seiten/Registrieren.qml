import QtQuick 2.6
import "../bausteine"

Seite {
    id: seite
    objectName: "registrieren"
    titel: "Konto anlegen"
    property alias email: email.text

    function registrieren() {
        var werte = profil.werte()
        werte.email = email.text
        werte.passwort = passwort.text
        anfrage("registrieren", werte, function (r) {
            App.nutzer = r.nutzer
            App.angemeldet = true
            App.neu("Haupt", {
                nachAnmeldung: true,
                meldung: "Willkommen! Wir haben dir eine E-Mail geschickt, mit der du deine Adresse bestätigen kannst."
            })
        })
    }

    Abschnitt { text: "Zugang" }
    Eingabe {
        id: email
        beschriftung: "E-Mail"
        eingabeHinweise: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
    }
    Eingabe {
        id: passwort
        beschriftung: "Passwort (mindestens 6 Zeichen)"
        passwort: true
    }
    Abschnitt { text: "Über dich" }
    Profilfelder { id: profil }
    Knopf {
        width: parent.width
        text: "Konto anlegen"
        aktiv: !seite.laedt
        onGeklickt: seite.registrieren()
    }
}
