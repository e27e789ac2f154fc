import QtQuick 2.6
import "../bausteine"
import "../plattform"
import "../bausteine/eingaben.js" as Eingaben

// A new account with its profile. Fields that cannot be right are marked before anything
// is sent, as on every form; what was typed is not left without asking.
Formularseite {
    id: seite
    objectName: "registrieren"
    titel: "Konto anlegen"
    annehmenText: "Anlegen"
    aktualisierbar: false
    gueltig: Eingaben.email(email.text) === "" && Eingaben.passwort(passwort.text) === "" && profil.gueltig
    onAbsenden: registrieren()
    onPruefen: registrieren()
    property alias email: email.text
    // The address the sign-in page passed on, which the user did not type here.
    property string vorgabe: ""
    ungespeichert: email.text !== vorgabe || passwort.text !== "" || profil.benutzername !== ""
                   || !!profil.bezirk || !!profil.geschlecht || profil.geburtsjahr !== "" || profil.newsletter

    Component.onCompleted: vorgabe = email.text

    // Each field that cannot be right is marked, and nothing is sent.
    function registrieren() {
        email.meldung = Eingaben.email(email.text)
        passwort.meldung = Eingaben.passwort(passwort.text)
        var profilGut = profil.pruefen()
        if (email.meldung !== "" || passwort.meldung !== "" || !profilGut) return
        var werte = profil.werte()
        werte.email = email.text
        werte.passwort = passwort.text
        senden("registrieren", werte, function (r) {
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
        objectName: "registrierenEmail"
        beschriftung: "E-Mail"
        eingabeHinweise: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onBestaetigt: passwort.forceActiveFocus()
    }
    Eingabe {
        id: passwort
        objectName: "registrierenPasswort"
        beschriftung: "Passwort (mindestens 6 Zeichen)"
        passwort: true
        onBestaetigt: profil.fokussieren()
    }
    Abschnitt { text: "Über dich" }
    Profilfelder {
        id: profil
        onFertig: seite.annehmen()
    }
    // What is sent and why, before it is.
    Titel {
        objectName: "datenschutzHinweis"
        text: "Was du hier angibst, geht an die Kampagne: E-Mail und Passwort für dein Konto, "
              + "dein Name für die Bestenliste, Bezirk, Geschlecht und Geburtsjahr für die "
              + "Bestenliste deines Bezirks und die Auswertung der Kampagne."
        groesse: "klein"
        leise: true
    }
    Knopf {
        objectName: "datenschutz"
        width: parent.width
        art: "flach"
        text: "Datenschutzerklärung lesen"
        onGeklickt: Dienst.oeffnen(Dienst.datenschutz)
    }
    Knopf {
        objectName: "registrierenKnopf"
        width: parent.width
        text: seite.sendet ? "Wird gesendet …" : "Konto anlegen"
        formularaktion: true
        aktiv: !seite.laedt && !seite.sendet
        onGeklickt: seite.annehmen()
    }
}
