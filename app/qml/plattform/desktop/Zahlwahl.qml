import QtQuick 2.6
import "."
import "../bausteine"

// A number between von and bis, changed in steps with − and +.
Item {
    id: wahl

    property real wert: 0
    property real von: 0
    property real bis: 100
    property real schritt: 1
    property int stellen: 0
    property string einheit: ""
    // What the number is, for the phone's slider; here the page's section names it.
    property string beschriftung: ""
    signal geaendert(real wert)

    function setzen(neu) {
        neu = Math.round(Math.min(bis, Math.max(von, neu)) / schritt) * schritt
        neu = Number(neu.toFixed(stellen))
        if (neu !== wert) geaendert(neu)
    }

    width: parent ? parent.width : 300
    implicitHeight: Stil.zeilenhoehe

    Knopf {
        id: weniger
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Stil.zeilenhoehe
        art: "zweit"
        text: "−"
        aktiv: wahl.wert > wahl.von
        onGeklickt: wahl.setzen(wahl.wert - wahl.schritt)
    }
    Text {
        anchors.centerIn: parent
        text: Number(wahl.wert).toLocaleString(Schreibweise.deutsch, "f", wahl.stellen)
              + (wahl.einheit ? " " + wahl.einheit : "")
        font.pixelSize: Stil.schriftTitel
        font.bold: true
        color: Stil.text
    }
    Knopf {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Stil.zeilenhoehe
        art: "zweit"
        text: "+"
        aktiv: wahl.wert < wahl.bis
        onGeklickt: wahl.setzen(wahl.wert + wahl.schritt)
    }
}
