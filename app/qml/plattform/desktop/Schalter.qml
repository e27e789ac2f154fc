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
    implicitHeight: Math.max(spalte.implicitHeight, Stil.schalterhoehe + Stil.luft) + Stil.mittel
    opacity: aktiv ? 1 : 0.45

    Column {
        id: spalte
        anchors.left: parent.left
        anchors.right: bahn.left
        anchors.rightMargin: Stil.abstand
        anchors.verticalCenter: parent.verticalCenter
        spacing: Stil.fein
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
        width: Stil.schalterbreite
        height: Stil.schalterhoehe
        radius: height / 2
        color: schalter.an ? Stil.haupt : Stil.linie
        Behavior on color { ColorAnimation { duration: 120 } }

        Rectangle {
            width: Stil.schalterknopf
            height: Stil.schalterknopf
            radius: height / 2
            y: Stil.knapp
            x: schalter.an ? parent.width - width - Stil.knapp : Stil.knapp
            color: Stil.aufHaupt
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: schalter.aktiv
        onClicked: schalter.umgeschaltet(!schalter.an)
    }
}
