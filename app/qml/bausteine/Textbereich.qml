import QtQuick 2.6
import "."

// A labelled text field of several lines.
Column {
    property alias beschriftung: titel.text
    property alias text: feld.text

    width: parent ? parent.width : 300
    spacing: 4

    Text {
        id: titel
        color: feld.activeFocus ? Stil.haupt : Stil.textLeise
        font.pixelSize: Stil.schriftKlein
    }

    Rectangle {
        width: parent.width
        height: Math.max(140, feld.contentHeight + 28)
        radius: 10
        color: Stil.karte
        border.width: feld.activeFocus ? 2 : 1
        border.color: feld.activeFocus ? Stil.haupt : Stil.linie

        TextEdit {
            id: feld
            anchors.fill: parent
            anchors.margins: 14
            wrapMode: TextEdit.Wrap
            font.pixelSize: Stil.schrift
            color: Stil.text
            selectByMouse: true
        }
    }
}
