import QtQuick 2.6
import "."

// A white panel with rounded corners; its children stack in a column.
Rectangle {
    id: karte

    default property alias inhalt: spalte.data
    property alias abstand: spalte.spacing
    property int innenrand: Stil.abstand
    property bool klickbar: false
    signal geklickt()

    width: parent ? parent.width : 0
    implicitHeight: spalte.implicitHeight + 2 * innenrand
    radius: Stil.radius
    color: maus.pressed ? Stil.hauptHell : Stil.karte
    border.color: Stil.linie

    Column {
        id: spalte
        x: karte.innenrand
        y: karte.innenrand
        width: karte.width - 2 * karte.innenrand
        spacing: Stil.abstand / 2
    }

    MouseArea {
        id: maus
        anchors.fill: parent
        enabled: karte.klickbar
        onClicked: karte.geklickt()
    }
}
