import QtQuick 2.6
import "../bausteine"
import "../plattform"
import "../bausteine/kennzahlen.js" as Kennzahlen

// The step history as the backend has it, by days, weeks, months or years; the phone's
// own days, marked as such, without an account or when the server cannot be asked.
Seite {
    id: seite
    objectName: "verlauf"
    titel: "Verlauf"
    leer: werte === null

    property string gruppierung: "DAY"
    property var werte: null
    // Why the bars come from the phone rather than the server; empty when they do not.
    property string vomTelefon: ""
    // The phone's first day ("2026-11-13") when it is later than the period asked for: the
    // phone keeps only the last 120 days, so the figures start there; empty otherwise.
    property string ab: ""
    // The phone's own journal (date → steps), beside the campaign's figures and for the export.
    property var telefonTage: ({})

    readonly property var zeitraum: ({
        DAY: { zurueck: function (d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() - 13) },
               beginn: function (d) { return d },
               format: "d.", titel: "Die letzten 14 Tage", abschnitt: "MMMM", info: "dddd, d. MMMM",
               je: "pro Tag", ganze: "Tage" },
        WEEK: { zurueck: function (d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() - 7 * 11 - (d.getDay() + 6) % 7) },
                beginn: function (d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() - (d.getDay() + 6) % 7) },
                format: "d.M.", titel: "Die letzten 12 Wochen", abschnitt: "MMMM", info: "'Woche ab' d. MMMM",
                je: "pro Woche", ganze: "Wochen" },
        MONTH: { zurueck: function (d) { return new Date(d.getFullYear(), d.getMonth() - 11, 1) },
                 beginn: function (d) { return new Date(d.getFullYear(), d.getMonth(), 1) },
                 format: "MMM", titel: "Die letzten 12 Monate", abschnitt: "yyyy", info: "MMMM yyyy",
                 je: "pro Monat", ganze: "Monate" },
        YEAR: { zurueck: function (d) { return new Date(d.getFullYear() - 4, 0, 1) },
                beginn: function (d) { return new Date(d.getFullYear(), 0, 1) },
                format: "yyyy", titel: "Die letzten 5 Jahre", abschnitt: "", info: "yyyy", je: "pro Jahr", ganze: "Jahre" }
    })

    function laden() {
        telefonLesen()
        var heute = new Date()
        var von = zeitraum[gruppierung].zurueck(heute)
        if (!App.angemeldet) return telefonLaden(von, "Ohne Anmeldung siehst du die Schritte, die dieses Telefon gezählt hat.")
        // Only when the phone's days cannot be read either is there nothing to show.
        holen("gesundheit", { von: Schreibweise.isoDatum(von), bis: Schreibweise.isoDatum(heute), gruppierung: gruppierung },
              function (antwort) {
            seite.vomTelefon = ""
            seite.ab = ""
            seite.werte = Array.isArray(antwort) ? antwort : []
        }, function () {
            seite.telefonLaden(von, "Der Server ist gerade nicht erreichbar. Du siehst die Schritte, die dieses Telefon gezählt hat.")
        })
    }

    function telefonLesen() {
        telefon.senden("lokal", {}, function (l) { seite.telefonTage = l.tage || {} })
    }

    // The days the phone counted more than the campaign has: not yet uploaded. Only days
    // are compared; a week or a month of the campaign may hold days from before the phone's.
    function nichtHochgeladen(liste, telefon) {
        if (vomTelefon !== "" || gruppierung !== "DAY") return []
        var ergebnis = []
        for (var i = 0; i < (liste || []).length; ++i) {
            var tag = liste[i].from || liste[i].date
            var mehr = (telefon[tag] || 0) - (liste[i].steps || 0)
            if (mehr > 0) ergebnis.push(Schreibweise.datum(tag, "d. MMMM") + ": " + Schreibweise.zahl(telefon[tag])
                                        + " gezählt, " + Schreibweise.zahl(liste[i].steps || 0) + " bei der Kampagne")
        }
        return ergebnis
    }

    // What the exported file holds: the phone's days, first to last.
    function exportTage(anzahl) {
        var tage = Object.keys(telefonTage).sort()
        var wie = anzahl === 1 ? "den einen Tag" : "die " + anzahl + " Tage"
        return tage.length === 0 ? "" : " – " + wie + ", die dieses Telefon gezählt hat, vom "
                                         + Schreibweise.datum(tage[0]) + " bis "
                                         + Schreibweise.datum(tage[tage.length - 1]) + ", nicht die Zahlen der Kampagne."
    }

    function telefonLaden(von, grund) {
        holen("lokal", {}, function (l) {
            var laenge = typeof l.einstellungen.schrittlaenge === "number" ? l.einstellungen.schrittlaenge : 0.7
            var erster = Object.keys(l.tage || {}).sort()[0]
            seite.vomTelefon = grund
            seite.ab = erster && erster > Schreibweise.isoDatum(von) ? erster : ""
            seite.werte = seite.gruppiert(l.tage || {}, seite.ab ? Schreibweise.alsDatum(seite.ab) : von, laenge)
        })
    }

    // The phone's days in the form of the server's answer, one entry per period up to today;
    // a period begun before the first day or still running is marked as not whole.
    function gruppiert(tage, von, schrittlaenge) {
        var liste = []
        var heute = new Date()
        for (var d = von; d <= heute; d = new Date(d.getFullYear(), d.getMonth(), d.getDate() + 1)) {
            var beginn = Schreibweise.isoDatum(zeitraum[gruppierung].beginn(d))
            if (liste.length === 0 || liste[liste.length - 1].from !== beginn)
                liste.push({ from: beginn, steps: 0, distance: 0, ganz: beginn >= Schreibweise.isoDatum(von) })
            var eintrag = liste[liste.length - 1]
            eintrag.until = Schreibweise.isoDatum(d)
            eintrag.steps += tage[eintrag.until] || 0
            eintrag.distance = eintrag.steps * schrittlaenge
        }
        if (liste.length > 0) liste[liste.length - 1].ganz = false
        return liste
    }

    function balken(liste) {
        var ergebnis = []
        for (var i = 0; i < (liste || []).length; ++i) {
            var e = liste[i]
            var tag = e.from || e.date || e.until
            ergebnis.push({ wert: e.steps || 0, hervorgehoben: i === liste.length - 1, schluessel: tag,
                            beschriftung: Schreibweise.datum(tag, zeitraum[gruppierung].format),
                            abschnitt: zeitraum[gruppierung].abschnitt
                                       ? Schreibweise.datum(tag, zeitraum[gruppierung].abschnitt) : "",
                            info: Schreibweise.datum(tag, zeitraum[gruppierung].info) })
        }
        return ergebnis
    }

    function summe(liste, feld) {
        var n = 0
        for (var i = 0; i < (liste || []).length; ++i) n += liste[i][feld] || 0
        return n
    }

    // Over whole periods: a part of one would pass for all of it.
    function schnitt(liste) {
        var ganze = (liste || []).filter(function (e) { return e.ganz !== false })
        return ganze.length > 0 ? Schreibweise.zahl(Kennzahlen.schnitt(ganze.map(function (e) { return e.steps }))) : "–"
    }

    function teilweise(liste) {
        return (liste || []).some(function (e) { return e.ganz === false })
    }

    // Its own requests: the phone's days beside the campaign's change nothing of the page's state.
    Anfragen { id: telefon }
    Component.onCompleted: laden()
    onAktualisieren: laden()

    Auswahl {
        objectName: "zeitraum"
        beschriftung: "Zeitraum"
        optionen: Listen.zeitraeume
        wert: seite.gruppierung
        onGewaehlt: {
            seite.gruppierung = wert
            seite.werte = null
            seite.laden()
        }
    }

    Abschnitt { text: seite.ab ? "Seit " + Schreibweise.datum(seite.ab) : seite.zeitraum[seite.gruppierung].titel }
    Meldung {
        objectName: "vomTelefon"
        art: "info"
        text: seite.vomTelefon
    }
    // Whose figures these are; the today page shows the phone's.
    Titel {
        objectName: "herkunft"
        visible: seite.werte !== null
        text: seite.vomTelefon !== "" ? "Auf diesem Telefon gezählt"
                                      : "Bei der Kampagne: die Schritte, die dort angekommen sind"
        leise: true
    }
    Titel {
        readonly property var tage: seite.nichtHochgeladen(seite.werte, seite.telefonTage)
        objectName: "nichtHochgeladen"
        visible: tage.length > 0
        text: "Auf diesem Telefon gezählt, aber noch nicht hochgeladen – " + tage.join("; ") + "."
        leise: true
    }
    Karte {
        visible: seite.werte !== null
        Balkendiagramm {
            balken: seite.balken(seite.werte)
            beschriftungAlle: seite.gruppierung === "DAY" ? 2 : (seite.gruppierung === "YEAR" ? 1 : 3)
        }
        Kennzahlzeile {
            Kennzahl {
                width: parent.breite
                wert: Schreibweise.zahl(seite.summe(seite.werte, "steps"))
                beschriftung: "Schritte"
            }
            Kennzahl {
                width: parent.breite
                wert: Schreibweise.km(seite.summe(seite.werte, "distance"))
                beschriftung: "Strecke"
            }
            // Over the periods with steps: an empty one says nothing about the walking.
            Kennzahl {
                width: parent.breite
                wert: seite.schnitt(seite.werte)
                beschriftung: seite.zeitraum[seite.gruppierung].je + " im Schnitt"
            }
        }
        Titel {
            objectName: "nurGanze"
            visible: seite.teilweise(seite.werte)
            text: "Der Schnitt zählt nur ganze " + seite.zeitraum[seite.gruppierung].ganze + "."
            groesse: "klein"
            leise: true
        }
    }

    // The phone's own days as a file the user keeps (command export): those of the phone,
    // whatever the chart shows, and the note says which.
    property string exportDatei: ""
    Knopf {
        objectName: "exportieren"
        seitenaktion: true
        art: "zweit"
        text: "Tage als CSV speichern"
        aktiv: !seite.laedt
        onGeklickt: seite.anfrage("export", {}, function (r) {
            seite.exportDatei = "Gespeichert in " + Schreibweise.ort(r.datei) + seite.exportTage(r.tage)
        })
    }
    Meldung {
        objectName: "exportDatei"
        art: "erfolg"
        text: seite.exportDatei
    }
}
