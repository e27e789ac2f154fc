pragma Singleton
import QtQuick 2.6

// The phone's formatting of dates, durations and file sizes (Formatter holds the formats).
// Here in the system locale with Qt's own formats: the wording differs from the phone's.
QtObject {
    function formatDate(datum, art) {
        var d = new Date(datum)
        switch (art) {
        case Formatter.TimeValue:
        case Formatter.TimeValueTwentyFourHours:
            return Qt.formatTime(d, "hh:mm")
        case Formatter.TimeValueTwelveHours:
            return Qt.formatTime(d, "h:mm AP")
        case Formatter.DateLong:
        case Formatter.DateFull:
            return d.toLocaleDateString(Qt.locale(), Locale.LongFormat)
        case Formatter.DateMedium:
        case Formatter.DateShort:
            return d.toLocaleDateString(Qt.locale(), Locale.ShortFormat)
        default:
            return d.toLocaleString(Qt.locale(), Locale.ShortFormat)
        }
    }

    // seconds as h:mm:ss, or m:ss under an hour for the short and elapsed formats.
    function formatDuration(sekunden, art) {
        var s = Math.max(0, Math.round(sekunden))
        var h = Math.floor(s / 3600)
        var m = Math.floor(s % 3600 / 60)
        var rest = s % 60
        var zwei = function (n) { return (n < 10 ? "0" : "") + n }
        if (h === 0 && art !== Formatter.DurationLong) return m + ":" + zwei(rest)
        return h + ":" + zwei(m) + ":" + zwei(rest)
    }

    function formatFileSize(bytes) {
        var einheiten = ["B", "kB", "MB", "GB", "TB"]
        var wert = Math.max(0, bytes)
        var i = 0
        while (wert >= 1000 && i < einheiten.length - 1) {
            wert /= 1000
            ++i
        }
        return Number(wert).toLocaleString(Qt.locale(), "f", i === 0 ? 0 : 1) + " " + einheiten[i]
    }
}
