// Usage: Randmeldung { text: "Stand 10:15 Uhr …"; knopf: "Erneut versuchen";
// knopfName: "erneutVersuchen"; onGeklickt: seite.aktualisieren() }
import QtQuick 2.6
import "."

// A note along the bottom of a page with one action beside it. It takes its room from
// the bottom of the page, so nothing above it moves.
Rectangle {
    id: meldung

    property alias text: inhalt.text
    property alias knopf: aktion.text
    property alias knopfName: aktion.objectName
    property alias knopfAktiv: aktion.aktiv
    signal geklickt()

    width: parent ? parent.width : 300
    height: visible ? inhalt.implicitHeight + 2 * Stil.mittel : 0
    color: Stil.hinweisHell

    Text {
        id: inhalt
        anchors.left: parent.left
        anchors.leftMargin: Stil.rand
        anchors.right: aktion.left
        anchors.rightMargin: Stil.abstand
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        font.pixelSize: Stil.schriftMeldung
        color: Stil.text
    }
    Knopf {
        id: aktion
        anchors.right: parent.right
        anchors.rightMargin: Stil.rand
        anchors.verticalCenter: parent.verticalCenter
        art: "flach"
        onGeklickt: meldung.geklickt()
    }
}
