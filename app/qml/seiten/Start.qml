import QtQuick 2.6
import "../bausteine"
import "../plattform"
import "../bausteine/fehlerarten.js" as Fehlerarten

// Shown while the app asks the service whether someone is signed in.
Vollbild {
    id: start
    objectName: "start"
    color: Stil.haupt
    signal aktualisieren()

    Anfragen { id: anfragen }

    function pruefen() {
        fehler.text = ""
        anfragen.senden("status", {}, function (s) {
            // Without an account the phone still counts: the steps come first.
            App.angemeldet = s.angemeldet === true
            if (App.angemeldet) App.nutzerLaden()
            App.neu("Haupt")
        }, function (text) { fehler.text = Fehlerarten.einordnen(text).satz })
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 2 * Stil.rand
        spacing: Stil.abstand

        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Gassenhupf"
            font.pixelSize: Stil.schriftLogo
            font.bold: true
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
