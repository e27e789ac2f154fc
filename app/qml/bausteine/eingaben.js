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
