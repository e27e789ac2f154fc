// Streaks of days on which the steps reached the daily goal, from the step daemon's view
// of the last 32 days (today and the 31 days before it).
.pragma library

var tagMs = 24 * 60 * 60 * 1000
var fenster = 32

// Dates are counted in UTC days, so that no change of summer time skips or doubles one.
function alsTag(datum) {
    var teile = datum.split("-")
    return Date.UTC(Number(teile[0]), Number(teile[1]) - 1, Number(teile[2]))
}

function datumVon(tag) {
    return new Date(tag).toISOString().substring(0, 10)
}

// For date map `tage` (date text → steps), today's date and the goal: {aktuell, laengste},
// or null without a goal. The current run is the days on goal in a row ending yesterday,
// with today added once it reaches the goal; the longest run lies within the 32 days.
function serie(tage, heute, ziel) {
    if (!(ziel > 0) || !heute) return null
    var erreicht = []
    var letzter = alsTag(heute)
    for (var i = fenster - 1; i >= 0; --i)
        erreicht.push(((tage || {})[datumVon(letzter - i * tagMs)] || 0) >= ziel)
    var laengste = 0, lauf = 0
    for (var j = 0; j < erreicht.length; ++j) {
        lauf = erreicht[j] ? lauf + 1 : 0
        laengste = Math.max(laengste, lauf)
    }
    var aktuell = erreicht[fenster - 1] ? 1 : 0
    for (var k = fenster - 2; k >= 0 && erreicht[k]; --k) aktuell += 1
    return { aktuell: aktuell, laengste: laengste }
}

function tage(n) {
    return n === 1 ? "1 Tag" : n + " Tage"
}

// "Noch keine Serie", "1 Tag in Folge", "5 Tage in Folge".
function text(n) {
    return n > 0 ? tage(n) + " in Folge" : "Noch keine Serie"
}
