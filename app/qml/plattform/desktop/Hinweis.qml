// Usage: Hinweis { id: toast } then toast.zeigen("Gespeichert.") or zeigen(text, "fehler");
// with an undo: zeigen(text, "info", "Rückgängig", beiRueckgaengig, beiAblauf); a failure
// with the service's words one tap away: fehlerZeigen(satz, detail).
import QtQuick 2.6
import "."
import "../bausteine"

// A toast along the bottom edge of its parent: it lies over the content, so nothing moves
// under the user's finger, and goes by itself or when tapped. With an action it is the
// last moment to undo a step: beiAblauf runs when it goes without the action tapped. A
// failure's details, once tapped, stay until the toast is tapped away.
Rectangle {
    id: hinweis
    objectName: "hinweis"

    property alias text: inhalt.text
    property alias detail: kleingedruckt.detail
    property string art: "info"
    property alias aktion: aktionText.text
    property var beiAktion: null
    property var beiAblauf: null

    function zeigen(text, art, aktion, beiAktion, beiAblauf) {
        if (visible) ablaufen() // a pending step of the previous toast happens now
        hinweis.text = text
        hinweis.detail = ""
        hinweis.art = art || "info"
        hinweis.aktion = aktion || ""
        hinweis.beiAktion = beiAktion || null
        hinweis.beiAblauf = beiAblauf || null
        visible = true
        uhr.restart()
    }

    function fehlerZeigen(satz, detail) {
        zeigen(satz, "fehler")
        hinweis.detail = detail
    }

    function schliessen(weiter) {
        uhr.stop()
        visible = false
        beiAktion = null
        beiAblauf = null
        if (weiter) weiter()
    }

    function ablaufen() { schliessen(beiAblauf) }

    anchors.bottom: parent ? parent.bottom : undefined
    anchors.bottomMargin: Stil.rand
    anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
    width: parent ? parent.width - 2 * Stil.rand : implicitWidth
    height: Math.max(texte.implicitHeight, aktionText.implicitHeight) + 2 * Stil.abstand
    radius: Stil.radius
    color: art === "fehler" ? Stil.fehler : Stil.text
    visible: false
    z: 20

    Timer {
        id: uhr
        interval: hinweis.aktion !== "" ? Stil.rueckgaengigDauer : Stil.hinweisDauer
        onTriggered: hinweis.ablaufen()
    }

    MouseArea {
        anchors.fill: parent
        onClicked: hinweis.ablaufen()
    }

    Column {
        id: texte
        anchors.left: parent.left
        anchors.leftMargin: Stil.abstand
        anchors.right: aktionText.left
        anchors.rightMargin: Stil.abstand
        anchors.verticalCenter: parent.verticalCenter
        spacing: Stil.eng
        Text {
            id: inhalt
            width: parent.width
            wrapMode: Text.Wrap
            font.pixelSize: Stil.schrift
            color: Stil.aufHaupt
        }
        Details {
            id: kleingedruckt
            farbe: Stil.aufHaupt
            onGeoeffnet: uhr.stop()
        }
    }
    Text {
        id: aktionText
        objectName: "hinweisAktion"
        anchors.right: parent.right
        anchors.rightMargin: Stil.abstand
        anchors.verticalCenter: parent.verticalCenter
        width: text !== "" ? implicitWidth : 0
        font.pixelSize: Stil.schrift
        font.bold: true
        color: Stil.akzent
        MouseArea {
            anchors.fill: parent
            anchors.margins: -Stil.abstand
            enabled: aktionText.text !== ""
            onClicked: hinweis.schliessen(hinweis.beiAktion)
        }
    }

    Component.onDestruction: uhr.stop()
}
