import QtQuick 2.6
import Sailfish.Silica 1.0
import "."

// A group of content on the page; its children stack in a column. On the phone it has no
// box of its own: the ambience shows through, and only a card a page colours gets a
// padding. One that can be tapped lights up across the page's width, as a list item does.
Rectangle {
    id: karte

    default property alias inhalt: spalte.data
    property alias abstand: spalte.spacing
    property int innenrand: color.a > 0 ? Theme.paddingMedium : 0
    property bool klickbar: false
    signal geklickt()

    width: parent ? parent.width : 0
    implicitHeight: spalte.implicitHeight + 2 * innenrand
    radius: Stil.radius
    color: Stil.karte
    border.width: 0

    BackgroundItem {
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        height: parent.height
        visible: karte.klickbar
        onClicked: karte.geklickt()
    }

    Column {
        id: spalte
        x: karte.innenrand
        y: karte.innenrand
        width: karte.width - 2 * karte.innenrand
        spacing: Stil.abstand / 2
    }
}
