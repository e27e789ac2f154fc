import QtQuick 2.6
import "."

// One line of a list: title, optional subtitle and value, an arrow when it leads to
// another page. A line that does something else on a tap is klickbar without the arrow.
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

    width: parent ? parent.width : 300
    implicitHeight: Math.max(Stil.zeilenhoehe, spalte.implicitHeight + Stil.abstand)

    Rectangle {
        anchors.fill: parent
        anchors.leftMargin: -Stil.klein
        anchors.rightMargin: -Stil.klein
        radius: Stil.radiusKlein
        color: maus.pressed ? Stil.hauptHell : (zeile.hervorgehoben ? Stil.hinweisHell : "transparent")
    }

    Column {
        id: spalte
        anchors.left: parent.left
        anchors.right: rechts.left
        anchors.rightMargin: Stil.abstand / 2
        anchors.verticalCenter: parent.verticalCenter
        spacing: Stil.fein
        Text {
            id: titelText
            width: parent.width
            elide: Text.ElideRight
            font.pixelSize: Stil.schrift
            font.bold: zeile.hervorgehoben
            color: Stil.text
        }
        Text {
            id: untertitelText
            width: parent.width
            visible: text !== ""
            elide: Text.ElideRight
            font.pixelSize: Stil.schriftKlein
            color: Stil.textLeise
        }
    }

    Row {
        id: rechts
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: Stil.klein
        Text {
            id: wertText
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: Stil.schrift
            font.bold: true
            color: Stil.text
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            visible: zeile.pfeil
            text: "›"
            font.pixelSize: Stil.schriftTitel
            color: Stil.textLeise
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: Stil.haar
        color: Stil.linie
        visible: zeile.trennlinie
    }

    MouseArea {
        id: maus
        anchors.fill: parent
        enabled: zeile.klickbar
        onClicked: zeile.geklickt()
    }
}
