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
    // Sent and nothing new begun: the page thanks instead of showing an empty form.
    readonly property bool fertig: gesendet && !ungespeichert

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
        text: seite.fertig ? "Gesendet: deine Rückmeldung ist angekommen." : ""
    }
    Knopf {
        objectName: "feedbackFertig"
        visible: seite.fertig
        width: parent.width
        text: "Fertig"
        onGeklickt: App.verlassen(seite)
    }
    Knopf {
        objectName: "feedbackNochEine"
        visible: seite.fertig
        width: parent.width
        art: "zweit"
        text: "Noch eine Rückmeldung schreiben"
        onGeklickt: seite.gesendet = false
    }
    Titel {
        visible: !seite.fertig
        text: "Wie gefällt dir Gassenhupf?"
        groesse: "gross"
    }
    Sterne {
        visible: !seite.fertig
        anchors.horizontalCenter: parent.horizontalCenter
        wert: seite.sterne
        onGewaehlt: seite.sterne = wert
    }
    Textbereich {
        id: text
        objectName: "feedbackText"
        visible: !seite.fertig
        beschriftung: "Was sollen wir wissen? (freiwillig)"
    }
    Knopf {
        width: parent.width
        objectName: "feedbackSenden"
        visible: !seite.fertig
        text: seite.sendet ? "Wird gesendet …" : "Senden"
        formularaktion: true
        aktiv: !seite.laedt && !seite.sendet && seite.sterne > 0
        onGeklickt: seite.annehmen()
    }
    Titel {
        visible: seite.sterne === 0 && !seite.fertig
        text: "Tippe zuerst auf einen der Sterne."
        horizontalAlignment: Text.AlignHCenter
        groesse: "klein"
        leise: true
    }
}
