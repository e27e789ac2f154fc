// Usage: Fehlerzustand { text: seite.ladefehler; onErneut: seite.aktualisieren() }
// Seite shows it by itself for loads made with holen(); hidden while text is empty.
import QtQuick 2.6
import "."

// What could not be loaded, in plain words, and the way to try again.
Column {
    id: zustand
    objectName: "fehlerzustand"

    property string text: ""
    property string titel: "Das konnte nicht geladen werden."
    signal erneut()

    width: parent ? parent.width : implicitWidth
    spacing: Stil.abstand
    visible: text !== ""

    Titel {
        text: "⚠"
        horizontalAlignment: Text.AlignHCenter
        groesse: "riesig"
        color: Stil.fehler
    }
    Titel {
        text: zustand.titel
        horizontalAlignment: Text.AlignHCenter
        groesse: "gross"
    }
    Titel {
        text: "Prüfe die Internetverbindung und versuche es noch einmal."
        horizontalAlignment: Text.AlignHCenter
    }
    // The service's own words, for whoever wants to know more.
    Titel {
        text: zustand.text
        horizontalAlignment: Text.AlignHCenter
        groesse: "klein"
        leise: true
    }
    Knopf {
        objectName: "erneutVersuchen"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Erneut versuchen"
        onGeklickt: zustand.erneut()
    }
}
