import QtQuick 2.6
import "."
import "../plattform"

// A picture from the web, fetched by the service into its cache (command bild). Until it
// is there, or when there is none, the placeholder colour with its text shows.
Rectangle {
    id: netzBild

    property string adresse: ""
    property alias platzhalter: ersatz.text
    property alias fuellung: bild.fillMode

    color: Stil.hauptHell
    clip: true

    onAdresseChanged: laden()
    Component.onCompleted: laden()

    function laden() {
        bild.source = ""
        if (adresse === "") return
        anfragen.senden("bild", { url: adresse }, function (antwort) {
            bild.source = "file://" + antwort.datei
        }, function () {})
    }

    Anfragen { id: anfragen }

    Hervorhebung {
        id: ersatz
        anchors.centerIn: parent
        visible: bild.status !== Image.Ready
        font.pixelSize: Math.min(parent.height / 2.4, Stil.schriftPlatzhalter)
        color: Stil.haupt
    }

    Image {
        id: bild
        anchors.fill: parent
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
    }
}
