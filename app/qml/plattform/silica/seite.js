// The page (Seite) a part of a page's content lies on: page actions (Knopf.seitenaktion)
// and the text of an empty list (Leerhinweis) belong to it on the phone, in its pulley
// and its view's placeholder.
.pragma library

function seiteVon(item) {
    for (var p = item.parent; p; p = p.parent)
        if (p.aktionen !== undefined && p.leerhinweis !== undefined) return p
    return null
}

// Page actions are fixed parts of their page: they come with it and go with it.
function aktionAufnehmen(knopf) {
    var seite = seiteVon(knopf)
    if (seite) seite.aktionen = seite.aktionen.concat([knopf])
}

function leerhinweisAufnehmen(hinweis) {
    var seite = seiteVon(hinweis)
    if (seite) seite.leerhinweis = hinweis
}
