import QtQuick 2.6
import "."

// One to five stars to tap.
Row {
    id: sterne

    property int wert: 5
    signal gewaehlt(int wert)

    spacing: Stil.schmal
    Repeater {
        model: 5
        Text {
            text: index < sterne.wert ? "★" : "☆"
            font.pixelSize: Stil.schriftStern
            color: index < sterne.wert ? Stil.akzent : Stil.textLeise
            MouseArea {
                anchors.fill: parent
                onClicked: sterne.gewaehlt(index + 1)
            }
        }
    }
}
