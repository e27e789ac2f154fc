import QtQuick 2.6
import "."

// A button. art: "haupt" (filled), "zweit" (outlined), "flach" (text only), "gefahr".
Rectangle {
    id: knopf

    property alias text: beschriftung.text
    property string art: "haupt"
    property bool aktiv: true
    signal geklickt()

    readonly property color farbe: art === "gefahr" ? Stil.fehler : Stil.haupt
    readonly property bool gefuellt: art === "haupt" || art === "gefahr"

    implicitWidth: Math.max(120, beschriftung.implicitWidth + 2 * Stil.rand)
    implicitHeight: 50
    radius: height / 2
    opacity: aktiv ? 1 : 0.45
    color: gefuellt ? (maus.pressed ? Qt.darker(farbe, 1.2) : farbe)
                    : (maus.pressed ? Stil.hauptHell : "transparent")
    border.width: art === "zweit" ? 2 : 0
    border.color: farbe

    Text {
        id: beschriftung
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Stil.abstand)
        elide: Text.ElideRight
        font.pixelSize: Stil.schrift
        font.bold: true
        color: knopf.gefuellt ? "white" : knopf.farbe
    }

    MouseArea {
        id: maus
        anchors.fill: parent
        enabled: knopf.aktiv
        onClicked: knopf.geklickt()
    }
}
