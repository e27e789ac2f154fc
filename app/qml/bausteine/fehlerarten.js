// What a failure means for the user. The service's replies carry only their German text,
// so its kind is read from the way the service begins it: the transport's messages, the
// server's status texts, the mark of a lost sign-in, the app's own texts for a reply not
// waited for. Each kind has one plain sentence; the service's own words go to the details.
.pragma library

var saetze = {
    verbindung: "Keine Verbindung zum Server. Prüfe die Internetverbindung.",
    zeit: "Der Server antwortet nicht. Versuche es später noch einmal.",
    server: "Beim Server der Kampagne gibt es gerade ein Problem. Versuche es später noch einmal.",
    abgemeldet: "Du bist nicht mehr angemeldet. Bitte melde dich neu an.",
    abgelehnt: "Der Server hat die Anfrage nicht angenommen.",
    app: "In der App ist etwas schiefgegangen. Versuche es noch einmal.",
    abgebrochen: "Du hast das Warten auf die Antwort abgebrochen.",
    // The service cannot take back what has left: it may still arrive.
    unterwegs: "Du wartest nicht mehr auf die Antwort, aber es wird noch gesendet. "
               + "Wie es ausgeht, sagt dir die App."
}

// The beginnings of the texts, the first that fits decides.
var arten = [
    { art: "abgemeldet", muster: /^ABGEMELDET:\s*/ },
    { art: "verbindung", muster: /^(Keine Verbindung|Netzwerkfehler|Antwort abgebrochen|Download abgebrochen):/ },
    { art: "zeit", muster: /^Zeitüberschreitung:/ },
    { art: "abgebrochen", muster: /^Abgebrochen:/ },
    { art: "unterwegs", muster: /^Unterwegs:/ },
    { art: "server", muster: /^(Der Server von Gassenhupf hat ein Problem|Fehler vom Server \(HTTP [^4])/ },
    { art: "abgelehnt", muster: /^Fehler vom Server \(HTTP 4/ },
    { art: "app", muster: /^(Der Netzdienst |Unerwartete Antwort des Netzdienstes)/ }
]

// The texts the app sets itself when the user stops waiting for a reply: to a load, and to
// a form sent, which goes on all the same. They need no details.
var abgebrochen = "Abgebrochen: keine Antwort abgewartet."
var unterwegs = "Unterwegs: keine Antwort abgewartet."
var eigene = ["abgebrochen", "unterwegs"]

// The failure of a form's send: stopping to wait stops nothing but the waiting. A form
// may say in its own words what becomes of what it sent (satz).
function fuerVersand(text, satz) {
    if (text !== abgebrochen) return text
    return satz ? "Unterwegs: " + satz : unterwegs
}

// The service's other messages are already sentences for the user ("E-Mail oder Passwort
// stimmt nicht."): they stay the sentence, and only a technical tail in brackets, or the
// system's words after ": " (which end without a full stop), go to the small print.
function eigenerSatz(text) {
    var klammer = text.match(/^(.*?[.!?]) \((.*)\)\.?$/)
    if (klammer) return { art: "abgelehnt", satz: klammer[1], detail: klammer[2] }
    var doppelpunkt = text.match(/^([^:]+): (.*[^.])$/)
    if (doppelpunkt) return { art: "abgelehnt", satz: doppelpunkt[1] + ".", detail: doppelpunkt[2] }
    return { art: "abgelehnt", satz: text, detail: "" }
}

// text → { art, satz, detail }; the empty text gives empty members.
function einordnen(text) {
    text = String(text || "")
    if (text === "") return { art: "", satz: "", detail: "" }
    for (var i = 0; i < arten.length; ++i) {
        if (!arten[i].muster.test(text)) continue
        var art = arten[i].art
        var detail = art === "abgemeldet" ? text.replace(arten[i].muster, "")
                   : eigene.indexOf(art) >= 0 ? "" : text
        // A form's own words for its send under way.
        var satz = art === "unterwegs" && text !== unterwegs ? text.replace(arten[i].muster, "")
                 : saetze[art]
        return { art: art, satz: satz, detail: detail }
    }
    return eigenerSatz(text)
}
