import QtQuick 2.6
import "../bausteine"
import "../plattform"

// Shown on a desktop while the app asks the service whether someone is signed in; the
// phone opens straight on its first page.
Vollbild {
    id: start
    objectName: "start"
    color: Stil.haupt
    signal aktualisieren()

    function pruefen() {
        fehler.text = ""
        pruefung.pruefen()
    }

    Startpruefung {
        id: pruefung
        onGescheitert: fehler.text = satz
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Stil.rand
        spacing: Stil.abstand

        Hervorhebung {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Gassenhupf"
            font.pixelSize: Stil.schriftLogo
            color: Stil.aufHaupt
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Schritt für Schritt durch die Stadt"
            font.pixelSize: Stil.schrift
            color: Stil.aufHauptLeise
        }
        Item { width: Stil.haar; height: Stil.rand }
        Text {
            id: fehler
            width: parent.width
            visible: text !== ""
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: Stil.schrift
            color: Stil.aufHaupt
        }
        Knopf {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: fehler.text !== ""
            art: "zweit"
            color: Stil.aufHaupt
            text: "Erneut versuchen"
            onGeklickt: start.pruefen()
        }
    }

    Component.onCompleted: pruefen()
}
