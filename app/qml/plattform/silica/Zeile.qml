import QtQuick 2.6
import Sailfish.Silica 1.0
import "."

// One line of a list: title, optional subtitle and value. A line that leads somewhere or
// does something (klickbar; pfeil, a line that opens a page) lights up across the page's
// width when touched, as the phone's list items do; the phone draws no arrows or rules.
// Long titles wrap: a name cut at the phone's font sizes says too little.
Item {
    id: zeile

    property alias titel: titelText.text
    property alias untertitel: untertitelText.text
    property alias wert: wertText.text
    property bool pfeil: false
    property bool klickbar: pfeil
    property bool hervorgehoben: false
    property bool trennlinie: true
    signal geklickt()

    width: parent ? parent.width : Theme.buttonWidthLarge
    implicitHeight: Math.max(Stil.zeilenhoehe, spalte.height + 2 * Theme.paddingSmall)

    BackgroundItem {
        id: flaeche
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        height: parent.height
        enabled: zeile.klickbar
        highlighted: down || zeile.hervorgehoben
        onClicked: zeile.geklickt()
    }

    Column {
        id: spalte
        anchors.left: parent.left
        anchors.right: wertText.left
        anchors.rightMargin: Theme.paddingMedium
        anchors.verticalCenter: parent.verticalCenter
        Label {
            id: titelText
            width: parent.width
            wrapMode: Text.Wrap
            color: flaeche.highlighted ? Theme.highlightColor : Theme.primaryColor
        }
        Label {
            id: untertitelText
            width: parent.width
            visible: text !== ""
            wrapMode: Text.Wrap
            font.pixelSize: Theme.fontSizeExtraSmall
            color: flaeche.highlighted ? Theme.secondaryHighlightColor : Theme.secondaryColor
        }
    }

    Label {
        id: wertText
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        color: Theme.highlightColor
    }
}
