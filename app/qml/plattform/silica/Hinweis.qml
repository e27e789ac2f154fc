// Usage: Hinweis { id: leiste } then leiste.zeigen("Gespeichert.") or, for a failure with
// the service's words in small print, leiste.fehlerZeigen(satz, detail).
import QtQuick 2.6
import Sailfish.Silica 1.0
import "."

// A note along the bottom of the page: it lies over the content, so nothing moves under the
// user's finger, and goes by itself or when tapped.
Rectangle {
    id: hinweis
    objectName: "hinweis"

    property alias text: inhalt.text
    property alias detail: kleingedruckt.text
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
    color: Theme.rgba(fehler ? Stil.fehler : Theme.highlightBackgroundColor, Theme.opacityOverlay)
    visible: false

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
        Label {
            id: kleingedruckt
            objectName: "hinweisDetail"
            width: parent.width
            visible: text !== ""
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSizeExtraSmall
            color: Theme.secondaryColor
        }
    }
}
