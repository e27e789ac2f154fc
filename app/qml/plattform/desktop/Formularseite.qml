import QtQuick 2.6
import "."

// A page with a form the user sends. On a desktop it is a page like any other: its button
// (Knopf.formularaktion) or the enter key of its last field sends (annehmen), and back with
// typed changes asks first. The phone makes it a dialog page (see there); what only the
// dialog uses (annehmenText, gueltig, pruefen, verworfen) does nothing here.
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

    function annehmen() { absenden() }

    // The form's request, like any other of the page.
    function senden(befehl, werte, weiter) { return anfrage(befehl, werte, weiter) }
}
