pragma Singleton
import QtQuick 2.6

// The German formats of numbers and dates, the same on every platform.
QtObject {
    // Numbers with points between the thousands; dates the Viennese way ("Jänner").
    readonly property var deutsch: Qt.locale("de_DE")
    readonly property var wienerisch: Qt.locale("de_AT")

    // 1234567 → "1.234.567"
    function zahl(n) {
        return Number(n || 0).toLocaleString(deutsch, "f", 0)
    }

    // metres → "33,7 km"; from 100 km on whole ones ("1.688 km"), where a tenth says
    // nothing and only widens the number
    function km(meter) {
        var km = (meter || 0) / 1000
        return Number(km).toLocaleString(deutsch, "f", km >= 100 ? 0 : 1) + " km"
    }

    // Whether the day of a date text has passed, today not counted.
    function vergangen(text) {
        var tag = alsDatum(text)
        return tag !== null && tag < alsDatum(isoDatum(new Date()))
    }

    // "2026-10-05" or an ISO time stamp → a Date in local time, or null
    function alsDatum(text) {
        if (!text) return null
        var teile = String(text).substring(0, 10).split("-")
        if (teile.length !== 3) return null
        return new Date(Number(teile[0]), Number(teile[1]) - 1, Number(teile[2]))
    }

    // "2026-10-05" → "5. Oktober 2026", with a format of our own when given
    function datum(text, format) {
        var d = alsDatum(text)
        return d ? d.toLocaleDateString(wienerisch, format || "d. MMMM yyyy") : ""
    }

    // Date → "2026-10-05"
    function isoDatum(d) {
        function zwei(n) { return (n < 10 ? "0" : "") + n }
        return d.getFullYear() + "-" + zwei(d.getMonth() + 1) + "-" + zwei(d.getDate())
    }

    // "2027-01-05 14:02:11" → "heute 14:02", "gestern 14:02" or "am 3. Jänner 14:02"
    function wann(stempel) {
        var tag = alsDatum(stempel)
        if (tag === null) return ""
        var heute = alsDatum(isoDatum(new Date()))
        var tage = Math.round((heute - tag) / 86400000)
        var uhrzeit = String(stempel).substring(11, 16)
        return (tage === 0 ? "heute" : tage === 1 ? "gestern" : "am " + datum(stempel, "d. MMMM")) + " " + uhrzeit
    }

    // The reply of an upload → its note: "3 Tage hochgeladen." or the service's own hint
    function hochgeladen(antwort) {
        var n = antwort.gesendet.length
        return antwort.hinweis || n + (n === 1 ? " Tag" : " Tage") + " hochgeladen."
    }

    // "2026-10-01", "2026-10-31" → "1. Okt. – 31. Okt. 2026"
    function zeitraum(von, bis) {
        return datum(von, "d. MMM") + " – " + datum(bis, "d. MMM yyyy")
    }
}
