import QtQuick 2.6
import QtTest 1.0
import "../../qml/bausteine/serie.js" as Serie

// The streak rule of the today page, against the daemon's 32-day view on 2026-03-31.
TestCase {
    name: "Serie"

    // Days before 2026-03-31 (1 = yesterday) with the given steps, plus today's.
    function tage(vorher, heute) {
        var ergebnis = {}
        for (var tagZurueck in vorher) {
            var datum = new Date(Date.UTC(2026, 2, 31 - Number(tagZurueck)))
            ergebnis[datum.toISOString().substring(0, 10)] = vorher[tagZurueck]
        }
        if (heute !== undefined) ergebnis["2026-03-31"] = heute
        return ergebnis
    }

    function test_serie_data() {
        return [
            { tag: "keine Tage", tage: {}, ziel: 8000, aktuell: 0, laengste: 0 },
            { tag: "gestern erreicht, heute noch nicht", tage: tage({ 1: 9000, 2: 8000 }, 500),
              ziel: 8000, aktuell: 2, laengste: 2 },
            { tag: "heute erreicht zählt mit", tage: tage({ 1: 9000 }, 8000), ziel: 8000,
              aktuell: 2, laengste: 2 },
            { tag: "genau am Ziel", tage: tage({ 1: 8000 }), ziel: 8000, aktuell: 1, laengste: 1 },
            { tag: "knapp darunter", tage: tage({ 1: 7999 }), ziel: 8000, aktuell: 0, laengste: 0 },
            { tag: "Lücke beendet die Serie", tage: tage({ 1: 9000, 2: 9000, 4: 9000, 5: 9000, 6: 9000 }),
              ziel: 8000, aktuell: 2, laengste: 3 },
            { tag: "fehlender Tag ist eine Lücke", tage: tage({ 2: 9000, 3: 9000 }, 9000),
              ziel: 8000, aktuell: 1, laengste: 2 },
            { tag: "gestern verfehlt", tage: tage({ 1: 100, 2: 9000, 3: 9000, 4: 9000 }),
              ziel: 8000, aktuell: 0, laengste: 3 },
            { tag: "alle 32 Tage", tage: tage(reihe(31, 9000), 9000), ziel: 8000,
              aktuell: 32, laengste: 32 },
            { tag: "Tage vor dem Fenster zählen nicht", tage: tage(reihe(40, 9000)), ziel: 8000,
              aktuell: 31, laengste: 31 },
            { tag: "ältester Tag im Fenster", tage: tage({ 31: 9000, 30: 9000 }), ziel: 8000,
              aktuell: 0, laengste: 2 },
            { tag: "Tage nach heute zählen nicht", tage: { "2026-04-01": 9000 }, ziel: 8000,
              aktuell: 0, laengste: 0 },
            { tag: "Tag 32 vor heute liegt draußen", tage: tage({ 32: 9000 }), ziel: 8000,
              aktuell: 0, laengste: 0 },
            { tag: "über die Zeitumstellung am 29. März", tage: tage({ 1: 9000, 2: 9000, 3: 9000 }),
              ziel: 8000, aktuell: 3, laengste: 3 }
        ]
    }

    function reihe(anzahl, schritte) {
        var r = {}
        for (var i = 1; i <= anzahl; ++i) r[i] = schritte
        return r
    }

    function test_serie(d) {
        var s = Serie.serie(d.tage, "2026-03-31", d.ziel)
        compare(s.aktuell, d.aktuell)
        compare(s.laengste, d.laengste)
    }

    function test_ohneZiel_data() {
        return [
            { tag: "Ziel 0", ziel: 0 },
            { tag: "kein Ziel", ziel: undefined },
            { tag: "Ziel negativ", ziel: -5 }
        ]
    }

    function test_ohneZiel(d) {
        compare(Serie.serie(tage({ 1: 9000 }, 9000), "2026-03-31", d.ziel), null)
    }

    function test_ohneStand() {
        compare(Serie.serie(undefined, "2026-03-31", 8000).aktuell, 0)
        compare(Serie.serie({}, "", 8000), null)
    }

    // A raised goal judges the days from its change on; those before keep theirs.
    function test_zielverlauf_data() {
        var tageVorher = tage({ 1: 8500, 2: 8500, 3: 8500, 4: 8500, 5: 8500, 6: 8500, 7: 8500 }, 6000)
        return [
            { tag: "ohne Verlauf gilt das heutige", verlauf: undefined, ziel: 9000, aktuell: 0, laengste: 0 },
            { tag: "erhöht heute", verlauf: { "2026-03-30": 8000, "2026-03-31": 9000 }, ziel: 9000,
              aktuell: 7, laengste: 7 },
            { tag: "erhöht vor drei Tagen", verlauf: { "2026-03-20": 8000, "2026-03-28": 9000 },
              ziel: 9000, aktuell: 0, laengste: 4 },
            { tag: "gesenkt vor drei Tagen", verlauf: { "2026-03-20": 9000, "2026-03-28": 8000 },
              ziel: 8000, aktuell: 3, laengste: 3 },
            { tag: "erster Eintrag gilt davor", verlauf: { "2026-03-27": 8000, "2026-03-31": 9000 },
              ziel: 9000, aktuell: 7, laengste: 7 }
        ].map(function (d) { d.tage = tageVorher; return d })
    }

    function test_zielverlauf(d) {
        var s = Serie.serie(d.tage, "2026-03-31", d.ziel, d.verlauf)
        compare(s.aktuell, d.aktuell)
        compare(s.laengste, d.laengste)
    }

    function test_verlaufMit() {
        compare(Serie.verlaufMit(null, "2026-03-01", 8000, 9000), { "2026-02-28": 8000, "2026-03-01": 9000 })
        compare(Serie.verlaufMit(null, "2026-03-01", 0, 9000), { "2026-03-01": 9000 })
        compare(Serie.verlaufMit({ "2026-02-01": 8000 }, "2026-03-01", 8000, 9000),
                { "2026-02-01": 8000, "2026-03-01": 9000 })
        compare(Serie.verlaufMit({ "2026-03-01": 9000 }, "2026-03-01", 9000, 10000),
                { "2026-02-28": 9000, "2026-03-01": 10000 })
        compare(Serie.verlaufMit({ "2026-02-28": 8000, "2026-03-01": 9000 }, "2026-03-01", 9000, 10000),
                { "2026-02-28": 8000, "2026-03-01": 10000 })
        compare(Serie.zielAm({ "2026-02-28": 8000, "2026-03-01": 9000 }, "2026-01-05", "2026-03-31", 9500), 8000)
        compare(Serie.zielAm({ "2026-02-28": 8000, "2026-03-01": 9000 }, "2026-03-31", "2026-03-31", 9500), 9500)
    }

    function test_text_data() {
        return [
            { tag: "0", n: 0, text: "Noch keine Serie", tage: "0 Tage" },
            { tag: "1", n: 1, text: "1 Tag in Folge", tage: "1 Tag" },
            { tag: "2", n: 2, text: "2 Tage in Folge", tage: "2 Tage" },
            { tag: "32", n: 32, text: "32 Tage in Folge", tage: "32 Tage" }
        ]
    }

    function test_text(d) {
        compare(Serie.text(d.n), d.text)
        compare(Serie.tage(d.n), d.tage)
    }
}
