import QtQuick 2.6
import "."
import "../plattform"

// The tabs along the bottom. reiter: [{ text, zeichen, name }]; name is the chosen one.
Rectangle {
    id: leiste

    property var reiter: []
    property string gewaehlt: ""
    signal gewaehltWorden(string name)

    width: parent ? parent.width : 300
    height: Stil.reiterhoehe
    color: Stil.karte

    Rectangle {
        width: parent.width
        height: Stil.haar
        color: Stil.linie
    }

    Row {
        anchors.fill: parent
        Repeater {
            model: leiste.reiter
            Item {
                objectName: "reiter_" + modelData.name
                readonly property bool aktiv: modelData.name === leiste.gewaehlt
                width: leiste.width / leiste.reiter.length
                height: leiste.height

                Rectangle {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: Stil.reitermarke
                    height: Stil.knapp
                    radius: height / 2
                    color: Stil.haupt
                    visible: parent.aktiv
                }
                Column {
                    anchors.centerIn: parent
                    spacing: Stil.haar
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.zeichen
                        font.pixelSize: Stil.schriftZahl
                        color: parent.parent.aktiv ? Stil.haupt : Stil.textLeise
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: modelData.text
                        font.pixelSize: Stil.schriftMini
                        font.bold: parent.parent.aktiv
                        color: parent.parent.aktiv ? Stil.haupt : Stil.textLeise
                    }
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: leiste.gewaehltWorden(modelData.name)
                }
            }
        }
    }
}
