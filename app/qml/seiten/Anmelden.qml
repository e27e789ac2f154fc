import QtQuick 2.6
import "../bausteine"
import "../plattform"
import "../bausteine/eingaben.js" as Eingaben
import "../bausteine/fehlerarten.js" as Fehlerarten

// Signing in. Shown because the sign-in was lost, it cannot be left by back; then the
// user may go on without an account instead.
Formularseite {
    id: seite
    objectName: "anmelden"
    titel: "Anmelden"
    annehmenText: "Anmelden"
    zurueckMoeglich: false
    aktualisierbar: false
    gueltig: Eingaben.email(email.text) === "" && Eingaben.passwort(passwort.text) === ""
    onAbsenden: anmelden()
    onPruefen: anmelden()
    nachAbbruch: "Die App wartet nicht mehr auf die Antwort. Deine Anmeldung ist aber schon "
                 + "unterwegs: kommt sie noch an, solange du hier bist, bist du angemeldet und es "
                 + "geht weiter. Du kannst es gleich noch einmal versuchen oder "
                 + (zurueckMoeglich ? "zurückgehen" : "ohne Konto weitergehen")
                 + " – dann gilt sie nicht, auch wenn sie später ankommt."
    // Left before the reply came: the sign-in must not count.
    widerruf: "abmelden"

    // Why the user has to sign in, when the app knows it.
    property string meldung: ""
    property alias email: email.text

    // Fields that cannot be right are marked, and nothing is sent.
    function anmelden() {
        email.meldung = Eingaben.email(email.text)
        passwort.meldung = Eingaben.passwort(passwort.text)
        if (email.meldung !== "" || passwort.meldung !== "") return
        senden("anmelden", { email: email.text, passwort: passwort.text }, function (r) {
            App.nutzer = r.nutzer
            App.angemeldet = true
            if (r.profilFehlt) App.neu("Profil", { anlegen: true })
            else if (App.stapel.tiefe > 1) App.weiterNachAnmeldung()
            else App.neu("Haupt", { meldung: Fehlerarten.einordnen(r.fehler).satz, nachAnmeldung: true })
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
        objectName: "anmeldenEmail"
        beschriftung: "E-Mail"
        eingabeHinweise: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onBestaetigt: passwort.forceActiveFocus()
    }
    Eingabe {
        id: passwort
        objectName: "anmeldenPasswort"
        beschriftung: "Passwort"
        passwort: true
        abschluss: true
        onBestaetigt: seite.annehmen()
    }
    Knopf {
        objectName: "anmeldenKnopf"
        width: parent.width
        text: seite.sendet ? "Wird gesendet …" : "Anmelden"
        formularaktion: true
        aktiv: !seite.laedt && !seite.sendet
        onGeklickt: seite.annehmen()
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
    Knopf {
        objectName: "ohneKontoWeiter"
        visible: !seite.zurueckMoeglich
        width: parent.width
        art: "flach"
        text: "Ohne Konto weiter"
        // A sign-in the server refused may still lie with the service: it goes too.
        onGeklickt: seite.anfrage("abmelden", {}, function () { App.ohneKonto("") })
    }
}
