import QtQuick 2.6
import "../bausteine"

// Today's steps against the goal, how they are counted, and the last 32 days.
Seite {
    id: seite
    objectName: "heute"
    titel: "Heute"
    zurueckMoeglich: false

    // The status of the step daemon; while it does not answer, the journal as the
    // service reads it (command lokal), which has the same members.
    property var gespeichert: null
    readonly property var stand: Schritte.erreichbar ? lesen(Schritte.stand) : gespeichert
    property real schrittlaenge: 0.7
    readonly property int ziel: App.nutzer && App.nutzer.dailyTarget ? App.nutzer.dailyTarget : 0
    readonly property int schritte: stand ? stand.schritteHeute : 0
    readonly property var tage: letzteTage(stand, 32)
    leer: stand === null

    function lesen(text) {
        try {
            return JSON.parse(text)
        } catch (e) {
            return gespeichert
        }
    }

    // The days up to today, oldest first, days without an entry as 0.
    function letzteTage(s, anzahl) {
        if (!s || !s.heute) return []
        var heute = Stil.alsDatum(s.heute)
        var ergebnis = []
        for (var i = anzahl - 1; i >= 0; --i) {
            var tag = new Date(heute.getFullYear(), heute.getMonth(), heute.getDate() - i)
            var schluessel = Stil.isoDatum(tag)
            ergebnis.push({ wert: (s.tage && s.tage[schluessel]) || 0, hervorgehoben: i === 0,
                            beschriftung: tag.getDate() + "." })
        }
        return ergebnis
    }

    function summe(liste, bedingung) {
        var n = 0
        for (var i = 0; i < liste.length; ++i) if (bedingung(liste[i])) n += 1
        return n
    }

    function bester(liste) {
        var m = 0
        for (var i = 0; i < liste.length; ++i) m = Math.max(m, liste[i].wert)
        return m
    }

    function durchschnitt(liste) {
        var gesamt = 0
        for (var i = 0; i < liste.length; ++i) gesamt += liste[i].wert
        return liste.length > 0 ? gesamt / liste.length : 0
    }

    readonly property var quellen: ({
        hardware: "Schrittzähler des Telefons",
        beschleunigung: "Beschleunigungssensor",
        keine: "Keine Quelle verfügbar",
        aus: "Zählen ist ausgeschaltet"
    })

    function laden() {
        Schritte.aktualisieren()
        if (!App.nutzer) App.nutzerLaden()
        anfrage("einstellungen", {}, function (e) {
            if (typeof e.schrittlaenge === "number") seite.schrittlaenge = e.schrittlaenge
        })
        anfrage("lokal", {}, function (l) { seite.gespeichert = l })
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Karte {
        Fortschrittsring {
            objectName: "ring"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Stil.ring
            height: Stil.ring
            wert: seite.schritte
            ziel: seite.ziel

            Column {
                anchors.centerIn: parent
                spacing: Stil.fein
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: seite.stand ? Stil.datum(seite.stand.heute, "dddd, d. MMMM") : ""
                    font.pixelSize: Stil.schriftKlein
                    color: Stil.textLeise
                }
                Text {
                    objectName: "schritteHeute"
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: Stil.zahl(seite.schritte)
                    font.pixelSize: Stil.schriftRiesig
                    font.bold: true
                    color: Stil.text
                }
                Text {
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: seite.ziel > 0 ? "von " + Stil.zahl(seite.ziel) + " Schritten"
                                         : "Schritte"
                    font.pixelSize: Stil.schriftKlein
                    color: Stil.textLeise
                }
            }
        }
        Row {
            width: parent.width
            Kennzahl {
                width: parent.width / 3
                wert: Stil.km(seite.schritte * seite.schrittlaenge)
                beschriftung: "Strecke"
            }
            Kennzahl {
                width: parent.width / 3
                wert: seite.ziel > 0 ? Math.round(100 * seite.schritte / seite.ziel) + " %" : "–"
                beschriftung: "vom Tagesziel"
            }
            Kennzahl {
                width: parent.width / 3
                farbe: seite.schritte >= seite.ziel && seite.ziel > 0 ? Stil.haupt : Stil.text
                wert: seite.ziel <= 0 ? "–" : seite.schritte >= seite.ziel
                      ? "Geschafft!" : Stil.zahl(seite.ziel - seite.schritte)
                beschriftung: seite.schritte >= seite.ziel ? "Ziel erreicht" : "bis zum Ziel"
            }
        }
    }

    Karte {
        Item {
            width: parent.width
            height: Stil.schalterhoehe
            Rectangle {
                id: punkt
                anchors.verticalCenter: parent.verticalCenter
                width: Stil.punkt
                height: Stil.punkt
                radius: width / 2
                color: seite.stand && seite.stand.geht ? Stil.akzent : Stil.linie
                SequentialAnimation on opacity {
                    running: seite.stand !== null && seite.stand.geht === true
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.3; duration: 600 }
                    NumberAnimation { to: 1; duration: 600 }
                }
            }
            Titel {
                anchors.left: punkt.right
                anchors.leftMargin: Stil.luft
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - punkt.width - Stil.luft
                groesse: "gross"
                text: seite.stand && seite.stand.geht ? "Du bist unterwegs" : "Gerade in Ruhe"
            }
        }
        Titel {
            text: "Gezählt mit: " + (seite.quellen[seite.stand ? seite.stand.quelle : ""] || "unbekannt")
            leise: true
        }
        Meldung {
            art: "info"
            text: seite.stand && seite.stand.hinweis ? seite.stand.hinweis : ""
        }
        Meldung {
            art: "info"
            text: Schritte.erreichbar || seite.stand === null ? ""
                  : "Der Schrittzähler im Hintergrund antwortet nicht. Du siehst den zuletzt gespeicherten Stand."
        }
    }

    Abschnitt { text: "Die letzten 32 Tage" }
    Karte {
        Balkendiagramm {
            objectName: "tageDiagramm"
            balken: seite.tage
            ziel: seite.ziel
            beschriftungAlle: 7
        }
        Row {
            width: parent.width
            Kennzahl {
                width: parent.width / 3
                wert: Stil.zahl(seite.durchschnitt(seite.tage))
                beschriftung: "Schritte im Schnitt"
            }
            Kennzahl {
                width: parent.width / 3
                wert: seite.ziel > 0
                      ? seite.summe(seite.tage, function (t) { return t.wert >= seite.ziel }) : "–"
                beschriftung: "Tage mit Ziel erreicht"
            }
            Kennzahl {
                width: parent.width / 3
                wert: Stil.zahl(seite.bester(seite.tage))
                beschriftung: "bester Tag"
            }
        }
    }
}
