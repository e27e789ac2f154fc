import QtQuick 2.6
import "../bausteine"
import "../plattform"

// Stars and a note for the campaign. The stars start unchosen, so a rating is always the
// user's own; a rating or a note not sent asks before leaving.
Seite {
    id: seite
    objectName: "feedback"
    titel: "Feedback"
    aktualisierbar: false
    ungespeichert: sterne > 0 || text.text !== ""

    property int sterne: 0

    function senden() {
        anfrage("feedback", { sterne: sterne, text: text.text }, function () {
            text.text = ""
            seite.sterne = 0
            seite.hinweis = "Danke für deine Rückmeldung!"
        })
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
        text: "Senden"
        aktiv: !seite.laedt && seite.sterne > 0
        onGeklickt: seite.senden()
    }
    Titel {
        visible: seite.sterne === 0
        text: "Tippe zuerst auf einen der Sterne."
        horizontalAlignment: Text.AlignHCenter
        groesse: "klein"
        leise: true
    }
}
