import QtQuick 2.6
import "../bausteine"
import "../plattform"

// What the phone has counted and what has reached the server; upload now, and lift a
// block after the server held other values than were sent.
Seite {
    id: seite
    objectName: "hochladen"
    titel: "Hochladen"
    leer: lokal === null

    property var lokal: null
    property var ergebnis: null
    readonly property var sync: lokal && lokal.sync ? lokal.sync : ({})
    readonly property int tage: lokal && lokal.tage ? Object.keys(lokal.tage).length : 0

    function laden() {
        holen("lokal", {}, function (l) { seite.lokal = l })
    }

    function hochladen(freigeben) {
        anfrage("synchronisieren", freigeben ? { freigeben: true } : {}, function (r) {
            seite.ergebnis = r
            seite.laden()
            seite.hinweis = Schreibweise.hochgeladen(r)
        }, function (text) {
            // The service keeps the failure in the upload state: read it for the page.
            seite.fehler = text
            seite.laden()
        })
    }

    // Uploading is off: the question offers to switch it on and send at once.
    function jetztHochladen() {
        if (!schalter.aus) return hochladen(false)
        fragen("Das Hochladen ist ausgeschaltet.",
               "Deine Schritte bleiben auf dem Telefon, bis du es einschaltest. Danach "
               + "kommen sie etwa einmal in der Stunde von selbst zur Kampagne.",
               "Einschalten und senden",
               function () { schalter.setzen(true, function () { seite.hochladen(false) }) })
    }

    function zeitpunkt(text) {
        return text ? Schreibweise.datum(text, "d. MMMM yyyy") + ", " + String(text).substring(11, 16) + " Uhr"
                    : "noch nie"
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Meldung {
        art: "fehler"
        text: typeof seite.sync.gesperrt === "string" ? seite.sync.gesperrt : ""
    }
    Knopf {
        width: parent.width
        art: "gefahr"
        visible: typeof seite.sync.gesperrt === "string"
        text: "Sperre aufheben und hochladen"
        aktiv: !seite.laedt
        onGeklickt: seite.hochladen(true)
    }

    Fehlversuch {
        id: fehlversuch
        sync: seite.sync
        mitKnopf: false
    }

    Hochladeschalter {
        id: schalter
        auchAn: true
        onGeaendert: seite.laden()
    }

    Karte {
        abstand: 0
        visible: seite.lokal !== null
        Zeile {
            objectName: "zuletztHochgeladen"
            titel: "Zuletzt hochgeladen"
            // What this run saw go up counts too, if the upload state is older.
            untertitel: seite.zeitpunkt(String(seite.sync.letzter || "") > App.hochgeladenUm ? seite.sync.letzter
                                                                                         : App.hochgeladenUm)
        }
        Zeile {
            titel: "Zuletzt geprüft, was bei der Kampagne angekommen ist"
            untertitel: seite.zeitpunkt(seite.sync.letzterAbgleich)
        }
        Zeile {
            titel: "Auf diesem Telefon"
            untertitel: seite.lokal && seite.lokal.stand ? "gespeichert " + seite.zeitpunkt(seite.lokal.stand) : ""
            wert: Schreibweise.zahl(seite.tage) + (seite.tage === 1 ? " Tag" : " Tage")
            trennlinie: false
        }
    }

    Knopf {
        objectName: "jetztHochladen"
        seitenaktion: true
        width: parent.width
        visible: typeof seite.sync.gesperrt !== "string"
        text: fehlversuch.visible ? "Erneut versuchen" : "Jetzt hochladen"
        aktiv: !seite.laedt
        onGeklickt: seite.jetztHochladen()
    }

    Abschnitt {
        text: "Gerade hochgeladen"
        visible: seite.ergebnis !== null && (seite.ergebnis.gesendet || []).length > 0
    }
    Karte {
        abstand: 0
        visible: seite.ergebnis !== null && (seite.ergebnis.gesendet || []).length > 0
        Repeater {
            model: seite.ergebnis ? seite.ergebnis.gesendet : []
            Zeile {
                titel: Schreibweise.datum(modelData.date, "dddd, d. MMMM")
                untertitel: Schreibweise.km(modelData.distance)
                wert: Schreibweise.zahl(modelData.steps)
            }
        }
        Repeater {
            model: seite.ergebnis ? seite.ergebnis.abweichung || [] : []
            Zeile {
                titel: "Abweichung am " + Schreibweise.datum(modelData.date, "d. MMMM")
                untertitel: "geschickt " + Schreibweise.zahl(modelData.gesendet) + ", bei der Kampagne "
                            + Schreibweise.zahl(modelData.amServer)
                hervorgehoben: true
            }
        }
    }
}
