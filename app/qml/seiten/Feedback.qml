import QtQuick 2.6
import "../bausteine"
import "../plattform"

// Stars and a note for the campaign. The stars start unchosen, so a rating is always the
// user's own; a rating or a note not sent asks before leaving, or on the phone, where back
// leaves without asking, is kept for the next time.
Formularseite {
    id: seite
    objectName: "feedback"
    titel: "Feedback"
    annehmenText: "Senden"
    aktualisierbar: false
    ungespeichert: sterne > 0 || text.text !== ""
    gueltig: sterne > 0

    property int sterne: 0
    // The last feedback arrived; the form says so until a new one is begun.
    property bool gesendet: false

    function abschicken() {
        Entwuerfe.feedback = null
        senden("feedback", { sterne: sterne, text: text.text }, function () {
            text.text = ""
            seite.sterne = 0
            seite.gesendet = true
            seite.hinweis = "Danke für deine Rückmeldung!"
        })
    }

    onAbsenden: abschicken()
    // A feedback still being sent is no draft: it may yet arrive.
    onVerworfen: Entwuerfe.feedback = ungespeichert && !laedt ? { sterne: sterne, text: text.text } : null
    Component.onCompleted: {
        if (!Entwuerfe.feedback) return
        sterne = Entwuerfe.feedback.sterne
        text.text = Entwuerfe.feedback.text
    }

    Meldung {
        objectName: "feedbackGesendet"
        art: "erfolg"
        text: seite.gesendet && !seite.ungespeichert ? "Gesendet: deine Rückmeldung ist angekommen." : ""
    }
    Titel {
        text: "Wie gefällt dir Gassenhupf?"
        groesse: "gross"
    }
    Sterne {
        anchors.horizontalCenter: parent.horizontalCenter
        wert: seite.sterne
        onGewaehlt: seite.sterne = wert
    }
    Textbereich {
        id: text
        objectName: "feedbackText"
        beschriftung: "Was sollen wir wissen? (freiwillig)"
    }
    Knopf {
        width: parent.width
        objectName: "feedbackSenden"
        text: seite.sendet ? "Wird gesendet …" : "Senden"
        formularaktion: true
        aktiv: !seite.laedt && !seite.sendet && seite.sterne > 0
        onGeklickt: seite.annehmen()
    }
    Titel {
        visible: seite.sterne === 0
        text: "Tippe zuerst auf einen der Sterne."
        horizontalAlignment: Text.AlignHCenter
        groesse: "klein"
        leise: true
    }
}
