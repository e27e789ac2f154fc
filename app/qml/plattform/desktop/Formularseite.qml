import QtQuick 2.6
import "."
import "../bausteine"
import "../bausteine/fehlerarten.js" as Fehlerarten

// A page with a form the user sends. On a desktop it is a page like any other: its button
// (Knopf.formularaktion) or the enter key of its last field sends (annehmen), and back with
// typed changes asks first. The phone makes it a dialog page (see there); what only the
// dialog uses (annehmenText, gueltig, pruefen, verworfen) does nothing here. Why sending
// failed stays at the top of the form until it is sent again, on both layers.
Seite {
    id: formular

    // What sending is called, on the phone's dialog header.
    property string annehmenText: ""
    // Whether the form can be sent as it is: the phone's dialog accepts only then.
    property bool gueltig: true

    // The form is to be sent: its button, the enter key of its last field.
    signal absenden()
    // The phone's dialog refused to send an incomplete form: mark what is missing.
    signal pruefen()
    // The phone's dialog was left by back: what was typed may be kept for the next time.
    signal verworfen()

    // A form still being sent is not sent twice.
    function annehmen() { if (!sendet) absenden() }

    // Why the form's last sending failed, "" while it did not.
    property string versandfehler: ""
    // What the form sent has not come back yet, though the user may have stopped waiting.
    property bool sendet: false
    // What becomes of a send no longer waited for, in the form's words. A form that says
    // it can be sent again meanwhile, or left: a second sign-in does no harm.
    property string nachAbbruch: ""
    // The request that takes back a send whose reply comes after the form has gone.
    property string widerruf: ""

    // The form's request, like any other of the page, but its failure stays on the form.
    function senden(befehl, werte, weiter) {
        versandfehler = ""
        sendet = true
        var id = anfrage(befehl, werte, function (wert) {
            formular.sendet = false
            formular.versandfehler = ""
            weiter(wert)
        }, function (text) {
            formular.sendet = text === Fehlerarten.abgebrochen && formular.nachAbbruch === ""
            formular.versandfehler = Fehlerarten.fuerVersand(text, formular.nachAbbruch)
            flaeche.contentY = 0
        })
        Versaende.merken(id, formular)
        return id
    }

    Fehlermeldung { fehler: formular.versandfehler }
}
