import QtQuick 2.6
import "."

// A button. art: "haupt" (filled), "zweit" (outlined), "flach" (text only), "gefahr".
Rectangle {
    id: knopf

    property alias text: beschriftung.text
    property string art: "haupt"
    property bool aktiv: true
    // The page's own action: the phone puts it into the page's pulley; here it stays a button.
    property bool seitenaktion: false
    // The button that sends the page's form (Formularseite): on the phone the dialog's
    // header does that instead; here it stays a button.
    property bool formularaktion: false
    signal geklickt()

    readonly property color farbe: art === "gefahr" ? Stil.fehler : Stil.haupt
    readonly property bool gefuellt: art === "haupt" || art === "gefahr"

    implicitWidth: Math.max(Stil.knopfbreite, beschriftung.implicitWidth + 2 * Stil.rand)
    implicitHeight: Stil.knopfhoehe
    radius: height / 2
    opacity: aktiv ? 1 : 0.45
    color: gefuellt ? (maus.pressed ? Qt.darker(farbe, 1.2) : farbe)
                    : (maus.pressed ? Stil.hauptHell : "transparent")
    border.width: art === "zweit" ? Stil.fein : 0
    border.color: farbe

    Text {
        id: beschriftung
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Stil.abstand)
        elide: Text.ElideRight
        font.pixelSize: Stil.schrift
        font.bold: true
        color: knopf.gefuellt ? Stil.aufHaupt : knopf.farbe
    }

    MouseArea {
        id: maus
        anchors.fill: parent
        enabled: knopf.aktiv
        onClicked: knopf.geklickt()
    }
}
