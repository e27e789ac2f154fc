import QtQuick 2.6
import "../bausteine"
import "../plattform"
import "../bausteine/serie.js" as Serie
import "../bausteine/kennzahlen.js" as Kennzahlen

// Today's steps against the goal, how they are counted, and the last 32 days.
Seite {
    id: seite
    objectName: "heute"
    titel: "Heute"
    zurueckMoeglich: false

    // Opened right after a sign-in or registration: a note for the user (after
    // registration, for example), and the question whether the steps go to the campaign.
    property string meldung: ""
    property bool nachAnmeldung: false

    // The status of the step daemon; while it does not answer, the journal as the
    // service reads it (command lokal), which has the same members and is read again
    // every few seconds, since the daemon may still write it.
    property var gespeichert: null
    readonly property var stand: Schritte.erreichbar ? lesen(Schritte.stand) : amTelefontag(gespeichert)
    // The campaign's day (the service's calendar, which uploads follow); where the phone's
    // clock shows another date, the page says which day it shows.
    readonly property string kampagnentag: gespeichert && gespeichert.heute ? gespeichert.heute : ""
    // The settings as every page sees them, so a change elsewhere shows here at once.
    readonly property var einstellungen: App.einstellungen
    readonly property real schrittlaenge: einstellungen && typeof einstellungen.schrittlaenge === "number"
                                          ? einstellungen.schrittlaenge : 0.7
    readonly property int ziel: App.tagesziel
    // The goal each day is judged by: its own, as the goal history has it.
    function zielAm(datum) { return Serie.zielAm(App.zielverlauf, datum, stand ? stand.heute : "", ziel) }
    readonly property int schritte: stand ? stand.schritteHeute : 0
    readonly property bool zaehltNicht: App.zaehltNicht(stand)
    readonly property var tage: letzteTage(stand, 32)
    readonly property bool ohneTage: bester(tage) === 0
    // Only today counted: the chart is one bar among empty days.
    readonly property bool ersterTag: !ohneTage && bester(tage.slice(0, tage.length - 1)) === 0
    leer: stand === null

    // The journal's days are the phone's dates, as the daemon names them, while the
    // service's today is the campaign's: today is the phone's, as the daemon would say.
    function amTelefontag(l) {
        if (!l) return null
        var tag = Schreibweise.isoDatum(new Date())
        var kopie = {}
        for (var name in l) kopie[name] = l[name]
        kopie.heute = tag
        kopie.schritteHeute = (l.tage && l.tage[tag]) || 0
        return kopie
    }

    function lesen(text) {
        try {
            return JSON.parse(text)
        } catch (e) {
            return amTelefontag(gespeichert)
        }
    }

    // The days up to today, oldest first, days without an entry as 0.
    function letzteTage(s, anzahl) {
        if (!s || !s.heute) return []
        var heute = Schreibweise.alsDatum(s.heute)
        var ergebnis = []
        for (var i = anzahl - 1; i >= 0; --i) {
            var tag = new Date(heute.getFullYear(), heute.getMonth(), heute.getDate() - i)
            var schluessel = Schreibweise.isoDatum(tag)
            ergebnis.push({ wert: (s.tage && s.tage[schluessel]) || 0, hervorgehoben: i === 0,
                            schluessel: schluessel, ziel: zielAm(schluessel),
                            beschriftung: tag.getDate() + ".",
                            abschnitt: Schreibweise.datum(schluessel, "MMMM"),
                            info: Schreibweise.datum(schluessel, "dddd, d. MMMM") })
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
        return Kennzahlen.schnitt(liste.map(function (t) { return t.wert }))
    }

    readonly property var quellen: ({
        hardware: "Schrittzähler des Telefons",
        beschleunigung: "Beschleunigungssensor",
        keine: "Keine Quelle verfügbar",
        aus: "Zählen ist ausgeschaltet"
    })

    function laden() {
        Schritte.aktualisieren()
        if (!App.nutzer && App.angemeldet) App.nutzerLaden()
        lokalLesen()
    }

    function lokalLesen() {
        lokal.senden("lokal", {}, function (l) { seite.gespeichert = l })
    }

    // After a sign-in, once on this phone: whether the steps go to the campaign. Uploading
    // stays off until the user says yes.
    function hochladenFragen() {
        lokal.senden("einstellungen", {}, function (e) {
            if (e.hochladenGefragt === true || e.hochladen === true) return
            lokal.senden("einstellungen_setzen", { hochladenGefragt: true }, function () {})
            seite.fragen("Schritte an die Kampagne senden?",
                         "Dann kommen deine Tagessummen etwa einmal in der Stunde zur Kampagne und "
                         + "zählen in der Rangliste, bei Challenges und für Gutscheine. Du kannst das "
                         + "jederzeit in den Einstellungen ändern.",
                         "Schritte senden", function () { schalter.setzen(true) }, "Nicht jetzt")
        })
    }

    function zaehlenEinschalten() {
        anfrage("einstellungen_setzen", { zaehlen: true }, function () {
            Schritte.neuladen()
            seite.lokalLesen()
        })
    }

    function hochladen() {
        anfrage("synchronisieren", {}, function (r) {
            seite.hinweis = Schreibweise.hochgeladen(r)
            seite.lokalLesen()
        }, function (text) {
            seite.fehler = text
            seite.lokalLesen()
        })
    }

    function angemeldetGeaendert() { if (App.angemeldet) hochladenFragen() }
    function daemonGeaendert() { if (!Schritte.erreichbar) lokalLesen() }

    Component.onCompleted: {
        laden()
        if (meldung !== "") hinweis = meldung
        if (nachAnmeldung) hochladenFragen()
        App.angemeldetChanged.connect(angemeldetGeaendert)
        Schritte.geaendert.connect(daemonGeaendert)
    }
    Component.onDestruction: {
        App.angemeldetChanged.disconnect(angemeldetGeaendert)
        Schritte.geaendert.disconnect(daemonGeaendert)
    }
    onAktualisieren: laden()

    // Its own requests, so that reading the journal again leaves the page's notes alone.
    Anfragen { id: lokal }
    // Also while the daemon answers, now and then for the campaign's day.
    Timer {
        interval: Schritte.erreichbar ? 60000 : 5000
        repeat: true
        running: seite.vorne
        onTriggered: seite.lokalLesen()
    }

    // On its side the phone has no room for the ring above the figures and the areas: the
    // ring stands beside them.
    readonly property bool quer: width > height

    Karte {
        Grid {
            width: parent.width
            columns: seite.quer ? 2 : 1
            spacing: Stil.abstand

            Item {
                width: seite.quer ? Stil.ring : parent.width
                height: Stil.ring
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
                            text: seite.stand ? Schreibweise.datum(seite.stand.heute, "dddd, d. MMMM") : ""
                            font.pixelSize: Stil.schriftKlein
                            color: Stil.textLeise
                        }
                        Hervorhebung {
                            objectName: "schritteHeute"
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: Schreibweise.zahl(seite.schritte)
                            font.pixelSize: Stil.schriftRiesig
                            color: Stil.text
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: seite.ziel > 0 ? "von " + Schreibweise.zahl(seite.ziel) + " Schritten"
                                                 : "Schritte · Tagesziel unbekannt"
                            font.pixelSize: Stil.schriftKlein
                            color: Stil.textLeise
                        }
                    }
                }
            }
            Column {
                width: seite.quer ? parent.width - Stil.ring - parent.spacing : parent.width
                spacing: Stil.abstand / 2
                Meldung {
                    objectName: "anderesDatum"
                    art: "info"
                    text: seite.stand && seite.kampagnentag !== "" && seite.stand.heute !== seite.kampagnentag
                          ? "Du siehst den " + Schreibweise.datum(seite.stand.heute, "d. MMMM")
                            + ", das Datum dieses Telefons. Für die Kampagne ist "
                            + (seite.kampagnentag > seite.stand.heute ? "schon" : "noch") + " der "
                            + Schreibweise.datum(seite.kampagnentag, "d. MMMM") + "."
                          : ""
                }
                Kennzahlzeile {
                    Kennzahl {
                        width: parent.breite
                        wert: Schreibweise.km(seite.schritte * seite.schrittlaenge)
                        beschriftung: "Strecke"
                    }
                    Kennzahl {
                        width: parent.breite
                        // Rounded down: 100 % only once the goal is reached.
                        wert: seite.ziel > 0 ? Math.floor(100 * seite.schritte / seite.ziel) + " %" : "–"
                        beschriftung: "vom Tagesziel"
                    }
                    Kennzahl {
                        width: parent.breite
                        farbe: seite.schritte >= seite.ziel && seite.ziel > 0 ? Stil.haupt : Stil.text
                        objectName: "bisZumZiel"
                        wert: seite.ziel <= 0 ? "–" : seite.schritte >= seite.ziel
                              ? "Geschafft!" : Schreibweise.zahl(seite.ziel - seite.schritte)
                        beschriftung: seite.ziel <= 0 ? "Ziel unbekannt"
                                      : seite.schritte >= seite.ziel ? "Ziel erreicht" : "bis zum Ziel"
                    }
                }
                // Days on goal in a row; without a known goal there is no streak.
                Kennzahlzeile {
                    readonly property var serie: seite.stand ? Serie.serie(seite.stand.tage, seite.stand.heute,
                                                                           seite.ziel, App.zielverlauf) : null
                    objectName: "serie"
                    visible: serie !== null
                    spalten: 2
                    Kennzahl {
                        width: parent.breite
                        farbe: parent.serie && parent.serie.aktuell > 0 ? Stil.haupt : Stil.text
                        wert: parent.serie ? Serie.text(parent.serie.aktuell) : ""
                        beschriftung: "Serie mit Ziel erreicht"
                    }
                    Kennzahl {
                        width: parent.breite
                        wert: parent.serie ? Serie.tage(parent.serie.laengste) : ""
                        beschriftung: "längste Serie in 32 Tagen"
                    }
                }

                // Where the platform reaches the other areas from the first page (none
                // where tabs do): right below today's steps, so that a new user sees them
                // at once.
                Bereiche { width: parent.width }
            }
        }
    }

    // Without an account the goal is the user's own: one tap leads to changing it. Below
    // the areas, which stay on the phone's first screen.
    Karte {
        visible: !App.angemeldet && App.einstellungen !== null
        Zeile {
            objectName: "zielAendern"
            // Short enough for one line on the phone; the settings say more.
            titel: App.zielVorgeschlagen ? "Vorgeschlagenes Ziel ändern"
                                         : seite.ziel > 0 ? "Tagesziel ändern" : "Tagesziel festlegen"
            untertitel: App.zielVorgeschlagen ? "Bei der Kampagne üblich" : ""
            pfeil: true
            trennlinie: false
            onGeklickt: App.oeffnen("Einstellungen")
        }
    }

    // Which goal holds when the account's replaced the user's own, or none is known yet.
    Karte {
        visible: App.zielSatz !== ""
        Meldung {
            objectName: "zielHinweis"
            art: "info"
            text: App.zielSatz
        }
    }

    Karte {
        visible: seite.stand !== null
        // Only the accelerometer's detector knows whether the user walks right now.
        Item {
            objectName: "bewegung"
            visible: Schritte.erreichbar && seite.stand !== null && seite.stand.quelle === "beschleunigung"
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
                text: seite.stand && seite.stand.geht ? "Gerade in Bewegung" : "Gerade in Ruhe"
            }
        }
        Titel {
            visible: !seite.zaehltNicht
            text: "Gezählt mit: " + (seite.quellen[seite.stand ? seite.stand.quelle : ""] || "unbekannt")
            leise: true
        }
        Meldung {
            art: "info"
            text: seite.stand && seite.stand.hinweis && !seite.zaehltNicht ? seite.stand.hinweis : ""
        }
        Meldung {
            objectName: "daemonWeg"
            art: "info"
            text: Schritte.erreichbar || seite.stand === null ? ""
                  : "Der Schrittzähler im Hintergrund antwortet nicht. Du siehst, was er zuletzt gespeichert hat"
                    + (seite.stand.stand ? " (um " + String(seite.stand.stand).substring(11, 16) + " Uhr)." : ".")
        }
        Titel {
            visible: seite.zaehltNicht
            text: "Zählen ist ausgeschaltet."
            groesse: "gross"
        }
        Titel {
            visible: seite.zaehltNicht
            text: "Das Telefon zählt gerade keine Schritte."
            leise: true
        }
        Knopf {
            objectName: "zaehlenEinschalten"
            visible: seite.zaehltNicht
            text: "Zählen einschalten"
            aktiv: !seite.laedt
            onGeklickt: seite.zaehlenEinschalten()
        }
    }

    // Switched on here, the card stays and says so, rather than vanishing under the finger.
    property bool hierEingeschaltet: false
    Hochladeschalter {
        id: schalter
        visible: App.angemeldet && (aus || seite.hierEingeschaltet)
        // No shorter than the text while off, so nothing below moves up under the finger.
        beschreibungAn: "Eingeschaltet: etwa einmal in der Stunde kommen deine Schritte zur Kampagne. "
                        + "Ausschalten kannst du es jederzeit in den Einstellungen."
        onGeaendert: seite.hierEingeschaltet = einstellungen.hochladen === true
    }

    // A failed upload, the hourly ones too, stays in sight until one reaches the server.
    Karte {
        visible: App.angemeldet && heuteFehlversuch.fehlschlag !== null
        Fehlversuch {
            id: heuteFehlversuch
            sync: seite.gespeichert ? seite.gespeichert.sync : null
            aktiv: !seite.laedt
            onNochmal: seite.hochladen()
        }
    }

    // Without an account the steps stay here; say where they could go.
    Karte {
        objectName: "ohneKontoHinweis"
        visible: !App.angemeldet
        Titel {
            text: "Ohne Konto bleiben deine Schritte auf diesem Telefon. Mit einem Konto zählen sie in der Rangliste, bei Challenges und für Gutscheine."
            leise: true
        }
        Knopf {
            objectName: "ohneKontoAnmelden"
            text: "Anmelden"
            art: "zweit"
            onGeklickt: App.oeffnen("Anmelden", { zurueckMoeglich: true })
        }
    }

    Abschnitt { text: "Die letzten 32 Tage" }
    Karte {
        // Whose figures these are: the history page may show the campaign's.
        Titel {
            objectName: "tageHerkunft"
            text: "Auf diesem Telefon gezählt"
            leise: true
        }
        // Without a counted day (new phone, daemon not yet run) an empty chart looks broken.
        Text {
            visible: seite.ohneTage
            width: parent.width
            text: "Auf diesem Telefon sind noch keine Schritte gezählt."
            wrapMode: Text.Wrap
            font.pixelSize: Stil.schrift
            color: Stil.textLeise
        }
        Balkendiagramm {
            objectName: "tageDiagramm"
            visible: !seite.ohneTage
            balken: seite.tage
            ziel: seite.ziel
            beschriftungAlle: 7
        }
        Text {
            objectName: "ersterTag"
            visible: seite.ersterTag
            width: parent.width
            text: "Dieses Telefon zählt seit heute. Jeden Tag kommt hier ein Balken dazu."
            wrapMode: Text.Wrap
            font.pixelSize: Stil.schrift
            color: Stil.textLeise
        }
        Kennzahlzeile {
            visible: !seite.ohneTage
            Kennzahl {
                width: parent.breite
                wert: Schreibweise.zahl(seite.durchschnitt(seite.tage))
                beschriftung: "pro Tag im Schnitt"
            }
            Kennzahl {
                objectName: "tageAmZiel"
                width: parent.breite
                wert: seite.ziel > 0
                      ? seite.summe(seite.tage, function (t) { return t.wert >= t.ziel }) : "–"
                beschriftung: "Tage mit Ziel erreicht"
            }
            Kennzahl {
                width: parent.breite
                wert: Schreibweise.zahl(seite.bester(seite.tage))
                beschriftung: "bester Tag"
            }
        }
    }
}
