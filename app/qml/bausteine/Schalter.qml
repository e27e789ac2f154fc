import QtQuick 2.6
import "."

// An on/off switch with a title and an optional description.
Item {
    id: schalter

    property alias text: titel.text
    property alias beschreibung: erklaerung.text
    property bool an: false
    property bool aktiv: true
    signal umgeschaltet(bool an)

    width: parent ? parent.width : 300
    implicitHeight: Math.max(spalte.implicitHeight, 40) + 12
    opacity: aktiv ? 1 : 0.45

    Column {
        id: spalte
        anchors.left: parent.left
        anchors.right: bahn.left
        anchors.rightMargin: Stil.abstand
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Titel { id: titel }
        Titel {
            id: erklaerung
            groesse: "klein"
            leise: true
            visible: text !== ""
        }
    }

    Rectangle {
        id: bahn
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 52
        height: 30
        radius: 15
        color: schalter.an ? Stil.haupt : Stil.linie
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            width: 24
            height: 24
            radius: 12
            y: 3
            x: schalter.an ? parent.width - width - 3 : 3
            color: "white"
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: schalter.aktiv
        onClicked: schalter.umgeschaltet(!schalter.an)
    }
}
