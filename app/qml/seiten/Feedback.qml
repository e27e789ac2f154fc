import QtQuick 2.6
import "../bausteine"

Seite {
    id: seite
    objectName: "feedback"
    titel: "Feedback"

    property int sterne: 5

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
        aktiv: !seite.laedt
        onGeklickt: seite.anfrage("feedback", { sterne: seite.sterne, text: text.text }, function () {
            text.text = ""
            seite.hinweis = "Danke für deine Rückmeldung!"
        })
    }
}
