// The requests of a page (Seite, in either platform layer) with the page's own way of
// telling their failures.
.pragma library

// Any request of the page: its failure shows as the page's note (seite.fehler), unless
// fehlerWeiter takes it; a new one clears the notes of the last.
function anfrage(seite, anfragen, befehl, werte, weiter, fehlerWeiter) {
    seite.fehler = ""
    seite.hinweis = ""
    return anfragen.senden(befehl, werte, weiter, fehlerWeiter || function (text) {
        seite.fehler = text
    })
}

// A load of the page's content: success clears the page's load error and notes the time of
// the content; a failure becomes the load error (error state, or old content with its
// time), unless fehlerWeiter takes it.
function holen(seite, anfragen, befehl, werte, weiter, fehlerWeiter) {
    return anfragen.senden(befehl, werte, function (wert) {
        seite.ladefehler = ""
        seite.stand = new Date()
        weiter(wert)
    }, fehlerWeiter || function (text) { seite.ladefehler = text })
}
