import QtQuick 2.6
import "."
import "../plattform"

// One to five stars to tap; 0 while none is chosen.
Row {
    id: sterne

    property int wert: 0
    signal gewaehlt(int wert)

    spacing: Stil.schmal
    Repeater {
        model: 5
        Text {
            objectName: "stern_" + (index + 1)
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
