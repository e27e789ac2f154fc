import QtQuick 2.6
import "../bausteine"
import "../plattform"

// The profile, the daily goal and the confirmation e-mail. With anlegen, right after a
// sign-in without profile: only the profile, then on to the app. Nothing can be saved
// before the real values are there; the goal is saved with every change, the fields with
// their one button, and leaving with changes not saved asks first.
Formularseite {
    id: seite
    objectName: "profil"
    titel: anlegen ? "Profil anlegen" : "Profil"
    annehmenText: anlegen ? "Los geht's" : "Speichern"
    zurueckMoeglich: !anlegen
    leer: !geladen
    gueltig: geladen && felder.gueltig
    onAbsenden: speichern()
    onPruefen: if (geladen) felder.pruefen()

    property bool anlegen: false
    // A new profile starts empty; any other needs the user's values first.
    readonly property bool geladen: anlegen || App.nutzer !== null
    // The fields as loaded or last saved, to tell what is not saved yet.
    property string gespeichert: ""
    ungespeichert: gespeichert !== "" && JSON.stringify(felder.werte()) !== gespeichert
    // The goal as the user last chose it; the reply's may lag behind it.
    property int ziel: App.nutzer && App.nutzer.dailyTarget > 0 ? App.nutzer.dailyTarget : 0

    function laden() {
        if (!anlegen) holen("nutzer", {}, function () {}) // App keeps the user of every reply
    }

    // The fields follow the user loaded, unless they hold changes of the user's own.
    function uebernehmen() {
        if (!geladen || ungespeichert) return
        felder.uebernehmen(App.nutzer)
        gespeichert = JSON.stringify(felder.werte())
    }

    // The fields are checked as on registration: the name shows in the leaderboard.
    function speichern() {
        if (!felder.pruefen()) return
        var werte = felder.werte()
        senden(anlegen ? "profil_anlegen" : "profil_speichern", werte, function () {
            seite.gespeichert = JSON.stringify(werte)
            if (seite.anlegen) App.neu("Haupt", { nachAnmeldung: true })
            else seite.hinweis = "Dein Profil ist gespeichert."
        })
    }

    // Of several quick changes only the last one's answer is told; refused, the goal
    // shown goes back to the user's.
    function zielSpeichern(wert) {
        ziel = wert
        anfrage("tagesziel", { ziel: wert }, function () {
            if (wert === seite.ziel) seite.hinweis = "Dein Tagesziel ist jetzt " + Schreibweise.zahl(wert) + " Schritte."
        }, function (text) {
            seite.fehler = text
            if (wert === seite.ziel) seite.ziel = App.nutzer.dailyTarget
        })
    }

    Component.onCompleted: {
        uebernehmen()
        if (App.nutzer === null) laden()
        App.nutzerChanged.connect(uebernehmen)
    }
    Component.onDestruction: App.nutzerChanged.disconnect(uebernehmen)
    onAktualisieren: laden()

    Column {
        width: parent.width
        spacing: Stil.abstand
        visible: seite.geladen

        Titel {
            visible: seite.anlegen
            text: "Noch ein paar Angaben, dann kann es losgehen. Dein Benutzername erscheint in der Bestenliste."
            leise: true
        }
        Abschnitt { text: "Über dich" }
        Profilfelder {
            id: felder
            onFertig: seite.annehmen()
        }
        Knopf {
            objectName: "profilSpeichern"
            width: parent.width
            text: seite.sendet ? "Wird gesendet …" : seite.anlegen ? "Los geht's" : "Profil speichern"
            formularaktion: true
            aktiv: !seite.laedt && !seite.sendet
            onGeklickt: seite.annehmen()
        }

        Abschnitt {
            text: "Tagesziel"
            visible: !seite.anlegen
        }
        Karte {
            visible: !seite.anlegen
            Titel {
                text: "Wie viele Schritte willst du am Tag gehen? Jede Änderung gilt sofort."
                leise: true
            }
            Zahlwahl {
                objectName: "zielWahl"
                wert: seite.ziel
                von: 1000
                bis: 30000
                schritt: 500
                onGeaendert: seite.zielSpeichern(wert)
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
                text: "Bestätigung neu senden"
                aktiv: !seite.laedt
                onGeklickt: seite.anfrage("bestaetigung_senden", {}, function () {
                    seite.hinweis = "Wir haben dir die Bestätigungs-E-Mail geschickt."
                })
            }
        }
    }
}
