// Usage: Frage { id: frage } then frage.stellen("Gutschein einlösen?", "…", "Einlösen",
// function () { … }); the step runs only after its button; back or a tap beside cancels.
// A fifth argument names the other button where it does more than cancel ("Nicht jetzt");
// a sixth, true, marks a step that destroys something: its button warns in the error colour.
import QtQuick 2.6
import "."
import "../bausteine"

// A question before a step that cannot be taken back, over the whole window.
Rectangle {
    id: frage
    objectName: "frage"

    property string titel: ""
    property string text: ""
    property string jaText: "Ja"
    property string neinText: "Abbrechen"
    property bool gefahr: false
    property var weiter: null

    function stellen(titel, text, jaText, weiter, neinText, gefahr) {
        frage.gefahr = gefahr === true
        frage.titel = titel
        frage.text = text
        frage.jaText = jaText
        frage.neinText = neinText || "Abbrechen"
        frage.weiter = weiter
        visible = true
        App.ebeneOeffnen(frage)
    }

    function schliessen() {
        visible = false
        App.ebeneSchliessen(frage)
    }

    function bestaetigen() {
        var schritt = weiter
        schliessen()
        if (schritt) schritt()
    }

    anchors.fill: parent
    visible: false
    color: Stil.schleier
    z: 10

    MouseArea {
        anchors.fill: parent
        onClicked: frage.schliessen()
    }
    MouseArea { anchors.fill: karte } // a tap on the card is no tap beside it

    Karte {
        id: karte
        anchors.centerIn: parent
        width: parent.width - 2 * Stil.rand
        innenrand: Stil.rand
        abstand: Stil.abstand

        Titel {
            text: frage.titel
            groesse: "gross"
        }
        Titel {
            text: frage.text
            visible: text !== ""
            leise: true
        }
        Row {
            anchors.right: parent.right
            spacing: Stil.abstand
            Knopf {
                objectName: "frageNein"
                art: "flach"
                text: frage.neinText
                onGeklickt: frage.schliessen()
            }
            Knopf {
                objectName: "frageJa"
                art: frage.gefahr ? "gefahr" : "haupt"
                text: frage.jaText
                onGeklickt: frage.bestaetigen()
            }
        }
    }

    Component.onDestruction: App.ebeneSchliessen(frage)
}
