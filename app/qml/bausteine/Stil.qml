pragma Singleton
import QtQuick 2.6

// The look of the app in one place, so a phone build can restyle it, and the German
// formats of numbers and dates.
QtObject {
    readonly property color grund: "#f3f5f2"
    readonly property color karte: "#ffffff"
    readonly property color haupt: "#17735a"
    readonly property color hauptHell: "#dcefe7"
    readonly property color akzent: "#f0a830"
    readonly property color text: "#1d2925"
    readonly property color textLeise: "#63716c"
    readonly property color linie: "#dfe5e1"
    readonly property color fehler: "#b3261e"
    readonly property color fehlerHell: "#fbe9e7"

    readonly property int abstand: 16
    readonly property int rand: 20
    readonly property int radius: 14
    readonly property int zeilenhoehe: 56

    readonly property int schriftKlein: 14
    readonly property int schrift: 17
    readonly property int schriftGross: 21
    readonly property int schriftTitel: 25
    readonly property int schriftRiesig: 46

    // Numbers with points between the thousands; dates the Viennese way ("Jänner").
    readonly property var deutsch: Qt.locale("de_DE")
    readonly property var wienerisch: Qt.locale("de_AT")

    // 1234567 → "1.234.567"
    function zahl(n) {
        return Number(n || 0).toLocaleString(deutsch, "f", 0)
    }

    // metres → "33,7 km"
    function km(meter) {
        return Number((meter || 0) / 1000).toLocaleString(deutsch, "f", 1) + " km"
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

    // "2026-10-01", "2026-10-31" → "1. Okt. – 31. Okt. 2026"
    function zeitraum(von, bis) {
        return datum(von, "d. MMM") + " – " + datum(bis, "d. MMM yyyy")
    }
}
