// Usage: Randmeldung { text: "Stand 10:15 Uhr …" }; the page's pulley offers what to do.
import QtQuick 2.6
import Sailfish.Silica 1.0
import "."

// A note about the page's content under its header.
Rectangle {
    property alias text: inhalt.text

    width: parent ? parent.width : implicitWidth
    height: inhalt.height + 2 * Theme.paddingMedium
    color: Stil.hinweisHell

    Label {
        id: inhalt
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.Wrap
        font.pixelSize: Theme.fontSizeSmall
        color: Theme.highlightColor
    }
}
