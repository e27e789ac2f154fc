import QtQuick 2.6
import "bausteine"
import "plattform"

// The app in the platform's window: it starts at the start page, and a lost sign-in puts
// the sign-in page over wherever the user is; the pages under it stay, with what was typed
// in them, and signing in again leads back to them.
Fenster {
    startseite: "Start"

    function abmelden(meldung) {
        var email = App.nutzer && App.nutzer.email ? App.nutzer.email : ""
        App.nutzer = null
        var oben = App.stapel.oben
        var offen = oben && oben.objectName === "anmelden" ? oben : null
        // The sign-in page already shown gets the news at the bottom: a message at its top
        // would push the form down under the finger.
        if (!offen) App.oeffnen("Anmelden", { meldung: meldung, email: email })
        else if (offen.meldung !== meldung) offen.melden(meldung)
    }

    onBereit: App.abgemeldet.connect(abmelden)
}
