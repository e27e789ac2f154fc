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

// The goal a day is judged by. `verlauf` (the settings' zielverlauf) maps the day of each
// change ("YYYY-MM-DD") to the goal in force from that day on; the first change holds for
// the days before it too. Today, and every day without a history, has today's goal.
function zielAm(verlauf, datum, heute, ziel) {
    if (!verlauf || datum >= heute) return ziel
    var tage = Object.keys(verlauf).filter(function (t) { return verlauf[t] > 0 }).sort()
    if (tage.length === 0) return ziel
    var gilt = verlauf[tage[0]]
    for (var i = 0; i < tage.length && tage[i] <= datum; ++i) gilt = verlauf[tage[i]]
    return gilt
}

// The history after a change of the goal from `alt` to `neu` on day `heute`: the day's
// entry is the new goal; without an entry before today, yesterday gets the goal that held
// so far, so that the days before keep it.
function verlaufMit(verlauf, heute, alt, neu) {
    var ergebnis = {}, frueher = false
    for (var tag in verlauf || {}) {
        ergebnis[tag] = verlauf[tag]
        frueher = frueher || tag < heute
    }
    var gestern = datumVon(alsTag(heute) - tagMs)
    var bisher = zielAm(verlauf, gestern, heute, alt)
    if (!frueher && bisher > 0 && bisher !== neu) ergebnis[gestern] = bisher
    ergebnis[heute] = neu
    return ergebnis
}

// For date map `tage` (date text → steps), today's date, today's goal and the goal history:
// {aktuell, laengste}, or null without a goal. The current run is the days on their goal in
// a row ending yesterday, with today added once it reaches the goal; the longest run lies
// within the 32 days.
function serie(tage, heute, ziel, verlauf) {
    if (!(ziel > 0) || !heute) return null
    var erreicht = []
    var letzter = alsTag(heute)
    for (var i = fenster - 1; i >= 0; --i) {
        var datum = datumVon(letzter - i * tagMs)
        erreicht.push(((tage || {})[datum] || 0) >= zielAm(verlauf, datum, heute, ziel))
    }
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
