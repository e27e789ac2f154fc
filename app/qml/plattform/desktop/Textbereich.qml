import QtQuick 2.6
import "."

// A labelled text field of several lines.
Column {
    property alias beschriftung: titel.text
    property alias text: feld.text

    width: parent ? parent.width : 300
    spacing: Stil.eng

    Text {
        id: titel
        color: feld.activeFocus ? Stil.haupt : Stil.textLeise
        font.pixelSize: Stil.schriftKlein
    }

    Rectangle {
        width: parent.width
        height: Math.max(Stil.textbereichhoehe, feld.contentHeight + 2 * Stil.innen)
        radius: Stil.radiusMittel
        color: Stil.karte
        border.width: feld.activeFocus ? Stil.fein : Stil.haar
        border.color: feld.activeFocus ? Stil.haupt : Stil.linie

        TextEdit {
            id: feld
            anchors.fill: parent
            anchors.margins: Stil.innen
            wrapMode: TextEdit.Wrap
            font.pixelSize: Stil.schrift
            color: Stil.text
            selectByMouse: true
        }
    }
}
