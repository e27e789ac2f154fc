// Figures over a series of days or periods.
.pragma library

// The average of the values above 0: days or periods without steps (the phone off, not
// yet counting, before the first walk) would only pull it down.
function schnitt(werte) {
    var summe = 0, anzahl = 0
    for (var i = 0; i < werte.length; ++i) {
        if (!(werte[i] > 0)) continue
        summe += werte[i]
        anzahl += 1
    }
    return anzahl > 0 ? summe / anzahl : 0
}
