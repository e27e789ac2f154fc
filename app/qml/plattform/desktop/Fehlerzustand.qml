// Usage: Fehlerzustand { satz: "Keine Verbindung …"; detail: "Netzwerkfehler: …";
// onErneut: seite.aktualisieren() }. Seite shows it by itself for loads made with holen();
// hidden while satz is empty.
import QtQuick 2.6
import "."
import "../bausteine"

// What could not be loaded, in one plain sentence with the service's own words one tap
// away, and the way to try again.
Column {
    id: zustand
    objectName: "fehlerzustand"

    property string satz: ""
    property string detail: ""
    property string titel: "Das konnte nicht geladen werden."
    signal erneut()

    width: parent ? parent.width : implicitWidth
    spacing: Stil.abstand
    visible: satz !== ""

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
        objectName: "fehlerSatz"
        text: zustand.satz
        horizontalAlignment: Text.AlignHCenter
    }
    Details {
        detail: zustand.detail
        farbe: Stil.textLeise
        ausrichtung: Text.AlignHCenter
    }
    Knopf {
        objectName: "erneutVersuchen"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Erneut versuchen"
        onGeklickt: zustand.erneut()
    }
}
