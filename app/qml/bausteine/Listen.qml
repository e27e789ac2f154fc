pragma Singleton
import QtQuick 2.6

// The choices the pages offer, as { text, wert } for Auswahl and Auswahlfeld.
QtObject {
    readonly property var bezirke: [
        { wert: "1010", text: "1., Innere Stadt" },
        { wert: "1020", text: "2., Leopoldstadt" },
        { wert: "1030", text: "3., Landstraße" },
        { wert: "1040", text: "4., Wieden" },
        { wert: "1050", text: "5., Margareten" },
        { wert: "1060", text: "6., Mariahilf" },
        { wert: "1070", text: "7., Neubau" },
        { wert: "1080", text: "8., Josefstadt" },
        { wert: "1090", text: "9., Alsergrund" },
        { wert: "1100", text: "10., Favoriten" },
        { wert: "1110", text: "11., Simmering" },
        { wert: "1120", text: "12., Meidling" },
        { wert: "1130", text: "13., Hietzing" },
        { wert: "1140", text: "14., Penzing" },
        { wert: "1150", text: "15., Rudolfsheim-Fünfhaus" },
        { wert: "1160", text: "16., Ottakring" },
        { wert: "1170", text: "17., Hernals" },
        { wert: "1180", text: "18., Währing" },
        { wert: "1190", text: "19., Döbling" },
        { wert: "1200", text: "20., Brigittenau" },
        { wert: "1210", text: "21., Floridsdorf" },
        { wert: "1220", text: "22., Donaustadt" },
        { wert: "1230", text: "23., Liesing" }
    ]

    readonly property var geschlechter: [
        { wert: "female", text: "weiblich" },
        { wert: "male", text: "männlich" },
        { wert: "diverse", text: "divers" },
        { wert: null, text: "keine Angabe" }
    ]

    // Intervals of the rank and groupings of the history share the same words.
    readonly property var zeitraeume: [
        { wert: "DAY", text: "Tag" },
        { wert: "WEEK", text: "Woche" },
        { wert: "MONTH", text: "Monat" },
        { wert: "YEAR", text: "Jahr" }
    ]

    function bezirkName(wert) {
        for (var i = 0; i < bezirke.length; ++i)
            if (bezirke[i].wert === String(wert)) return bezirke[i].text
        return wert ? String(wert) : "–"
    }

    function gutscheinArt(art) {
        return { gastronomy: "Gastronomie", event: "Veranstaltung", donation: "Spende" }[art]
               || "Gutschein"
    }

    // The steps a voucher needs beside the user's total. They are a threshold: the
    // backend only checks that the collected steps reach it, and redeeming leaves the
    // user's steps as they are.
    function gutscheinSchritte(noetig) {
        var text = "Einlösbar ab " + Schreibweise.zahl(noetig) + " gesammelten Schritten"
        return App.nutzer && App.nutzer.steps !== undefined
               ? text + ", du hast " + Schreibweise.zahl(App.nutzer.steps) : text
    }

    readonly property string gutscheinKostet: "Einlösen verbraucht keine Schritte."

    // Days left to redeem a voucher (0: today is its last day, below 0: passed), from its
    // published period; null when it names no last day.
    function gutscheinTageUebrig(g) {
        var bis = g && g.published ? Schreibweise.alsDatum(g.published.until) : null
        if (bis === null) return null
        var heute = Schreibweise.alsDatum(Schreibweise.isoDatum(new Date()))
        return Math.round((bis - heute) / 86400000)
    }

    function gutscheinAbgelaufen(g) {
        var n = gutscheinTageUebrig(g)
        return n !== null && n < 0
    }

    // How long a voucher still holds, where that matters: passed, or within a week.
    function gutscheinFrist(g) {
        var n = gutscheinTageUebrig(g)
        if (n === null || n > 7) return ""
        if (n < 0) return "Abgelaufen am " + Schreibweise.datum(g.published.until)
        if (n === 0) return "Nur noch heute gültig"
        if (n === 1) return "Nur noch bis morgen gültig"
        return "Nur noch " + n + " Tage gültig, bis " + Schreibweise.datum(g.published.until, "d. MMMM")
    }

    // The vouchers on offer, the passed ones after the others, each part in the server's order.
    function gutscheineOrdnen(liste) {
        return liste.filter(function (g) { return !gutscheinAbgelaufen(g) })
                    .concat(liste.filter(gutscheinAbgelaufen))
    }

    function gutscheinZeichen(art) {
        return { gastronomy: "☕", event: "★", donation: "♥" }[art] || "✂"
    }
}
