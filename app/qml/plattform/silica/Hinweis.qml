// Usage: Hinweis { id: leiste } then leiste.zeigen("Gespeichert.") or, for a failure with
// the service's words one tap away, leiste.fehlerZeigen(satz, detail).
import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "../bausteine"

// A note along the bottom of the page: it lies over the content, so nothing moves under the
// user's finger, and goes by itself or when tapped; a failure's details, once tapped, stay
// until it is tapped away.
Rectangle {
    id: hinweis
    objectName: "hinweis"

    property alias text: inhalt.text
    property alias detail: kleingedruckt.detail
    property bool fehler: false

    function zeigen(text) {
        hinweis.text = text
        detail = ""
        fehler = false
        visible = true
        uhr.restart()
    }

    function fehlerZeigen(satz, detail) {
        zeigen(satz)
        hinweis.detail = detail
        fehler = true
    }

    anchors.bottom: parent ? parent.bottom : undefined
    width: parent ? parent.width : implicitWidth
    height: texte.height + 2 * Theme.paddingLarge
    // Opaque on any ambience, so that no row behind it shows through its text: the tint on
    // the ambience's darkest colour.
    color: Theme.highlightDimmerColor
    visible: false

    Rectangle {
        anchors.fill: parent
        color: Theme.rgba(hinweis.fehler ? Stil.fehler : Theme.highlightBackgroundColor,
                          Theme.opacityOverlay)
    }

    Timer {
        id: uhr
        interval: Stil.hinweisDauer
        onTriggered: hinweis.visible = false
    }

    MouseArea {
        anchors.fill: parent
        onClicked: hinweis.visible = false
    }

    Column {
        id: texte
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x
        anchors.verticalCenter: parent.verticalCenter
        spacing: Theme.paddingSmall
        Label {
            id: inhalt
            width: parent.width
            wrapMode: Text.Wrap
        }
        Details {
            id: kleingedruckt
            farbe: Theme.secondaryColor
            onGeoeffnet: uhr.stop()
        }
    }
}
