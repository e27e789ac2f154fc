import QtQuick 2.6
import "../bausteine"

Seite {
    id: seite
    objectName: "anmelden"
    titel: "Anmelden"
    zurueckMoeglich: false

    // Why the user has to sign in, when the app knows it.
    property string meldung: ""
    property alias email: email.text

    function anmelden() {
        anfrage("anmelden", { email: email.text, passwort: passwort.text }, function (r) {
            App.nutzer = r.nutzer
            App.angemeldet = true
            if (r.profilFehlt) App.neu("Profil", { anlegen: true })
            else if (App.stapel.tiefe > 1) App.weiterNachAnmeldung()
            else App.neu("Haupt", { meldung: r.fehler || "", nachAnmeldung: true })
        })
    }

    Meldung {
        objectName: "anmeldeGrund"
        art: "info"
        text: seite.meldung
    }

    Titel {
        text: "Willkommen bei Gassenhupf"
        groesse: "titel"
    }
    Titel {
        text: "Melde dich an, um deine Schritte zu sammeln, bei Challenges mitzumachen und Gutscheine einzulösen."
        leise: true
    }
    Eingabe {
        id: email
        beschriftung: "E-Mail"
        eingabeHinweise: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onBestaetigt: passwort.forceActiveFocus()
    }
    Eingabe {
        id: passwort
        beschriftung: "Passwort"
        passwort: true
        onBestaetigt: seite.anmelden()
    }
    Knopf {
        objectName: "anmeldenKnopf"
        width: parent.width
        text: "Anmelden"
        aktiv: !seite.laedt
        onGeklickt: seite.anmelden()
    }
    Knopf {
        objectName: "zumPasswort"
        width: parent.width
        art: "flach"
        text: "Passwort vergessen?"
        onGeklickt: App.oeffnen("PasswortVergessen", { email: email.text })
    }
    Rectangle { width: parent.width; height: Stil.haar; color: Stil.linie }
    Titel {
        text: "Noch kein Konto?"
        horizontalAlignment: Text.AlignHCenter
        leise: true
    }
    Knopf {
        objectName: "zumRegistrieren"
        width: parent.width
        art: "zweit"
        text: "Konto anlegen"
        onGeklickt: App.oeffnen("Registrieren", { email: email.text })
    }
}
