// What the app checks of typed sign-in data before it sends anything: the identity
// service takes no password under six characters and no address without "@", and a
// field marked at once says more than a refusal from the server afterwards.
.pragma library

// The text for the field, or "" when the address can be sent.
function email(text) {
    text = String(text).trim()
    if (text === "") return "Bitte gib deine E-Mail-Adresse ein."
    if (!/^[^@\s]+@[^@\s]+$/.test(text)) return "Das ist keine gültige E-Mail-Adresse."
    return ""
}

// The text for the field, or "" when the password can be sent.
function passwort(text) {
    if (text === "") return "Bitte gib dein Passwort ein."
    if (text.length < 6) return "Das Passwort braucht mindestens 6 Zeichen."
    return ""
}

// The profile's fields: the name shows in the leaderboard, so it cannot be empty; a year of
// birth is optional, but one that no living walker has is a typing slip.
function benutzername(text) {
    return String(text).trim() === "" ? "Bitte gib einen Benutzernamen ein." : ""
}

function bezirk(wert) {
    return wert ? "" : "Bitte wähle deinen Bezirk."
}

// heute: the date to reckon from, today when not given.
function geburtsjahr(text, heute) {
    if (text === "") return ""
    var jetzt = (heute || new Date()).getFullYear()
    var jahr = Number(text)
    if (jahr >= jetzt - 120 && jahr <= jetzt) return ""
    return "Bitte gib ein Geburtsjahr zwischen " + (jetzt - 120) + " und " + jetzt + " ein."
}
