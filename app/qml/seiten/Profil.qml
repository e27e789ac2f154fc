import QtQuick 2.6
import "../bausteine"

// The profile, the daily goal and the confirmation e-mail. With anlegen, right after a
// sign-in without profile: only the profile, then on to the app.
Seite {
    id: seite
    objectName: "profil"
    titel: anlegen ? "Profil anlegen" : "Profil"
    zurueckMoeglich: !anlegen

    property bool anlegen: false
    property int ziel: App.nutzer && App.nutzer.dailyTarget ? App.nutzer.dailyTarget : 8000

    function speichern() {
        anfrage(anlegen ? "profil_anlegen" : "profil_speichern", felder.werte(), function (n) {
            App.nutzer = n
            if (seite.anlegen) App.neu("Haupt", { nachAnmeldung: true })
            else seite.hinweis = "Dein Profil ist gespeichert."
        })
    }

    Component.onCompleted: felder.uebernehmen(App.nutzer)

    Titel {
        visible: seite.anlegen
        text: "Noch ein paar Angaben, dann kann es losgehen. Dein Benutzername erscheint in der Bestenliste."
        leise: true
    }
    Abschnitt { text: "Profil" }
    Profilfelder { id: felder }
    Knopf {
        objectName: "profilSpeichern"
        width: parent.width
        text: seite.anlegen ? "Los geht's" : "Profil speichern"
        aktiv: !seite.laedt
        onGeklickt: seite.speichern()
    }

    Abschnitt {
        text: "Tagesziel"
        visible: !seite.anlegen
    }
    Karte {
        visible: !seite.anlegen
        Titel {
            text: "Wie viele Schritte willst du am Tag gehen?"
            leise: true
        }
        Zahlwahl {
            wert: seite.ziel
            von: 1000
            bis: 30000
            schritt: 500
            onGeaendert: seite.ziel = wert
        }
        Knopf {
            width: parent.width
            art: "zweit"
            text: "Tagesziel speichern"
            aktiv: !seite.laedt
            onGeklickt: seite.anfrage("tagesziel", { ziel: seite.ziel }, function (n) {
                App.nutzer = n
                seite.hinweis = "Dein Tagesziel ist jetzt " + Stil.zahl(seite.ziel) + " Schritte."
            })
        }
    }

    Abschnitt {
        text: "E-Mail-Adresse"
        visible: !seite.anlegen
    }
    Karte {
        visible: !seite.anlegen
        Titel { text: App.nutzer && App.nutzer.email ? App.nutzer.email : "" }
        Knopf {
            width: parent.width
            art: "flach"
            text: "Bestätigungs-E-Mail noch einmal senden"
            aktiv: !seite.laedt
            onGeklickt: seite.anfrage("bestaetigung_senden", {}, function () {
                seite.hinweis = "Wir haben dir die Bestätigungs-E-Mail geschickt."
            })
        }
    }
}
