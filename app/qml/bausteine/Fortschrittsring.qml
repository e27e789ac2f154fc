import QtQuick 2.6
import "."
import "../plattform"

// A ring that fills with wert towards ziel; past the goal it turns to the accent colour.
// Children sit in its middle.
Item {
    id: ring

    property real wert: 0
    property real ziel: 1
    property int staerke: Stil.ringstaerke
    default property alias inhalt: mitte.data
    readonly property real anteil: ziel > 0 ? wert / ziel : 0

    implicitWidth: Stil.ringKlein
    implicitHeight: Stil.ringKlein
    onAnteilChanged: leinwand.requestPaint()

    Canvas {
        id: leinwand
        anchors.fill: parent
        onPaint: {
            var ctx = getContext("2d")
            var r = Math.min(width, height) / 2 - ring.staerke / 2
            var start = -Math.PI / 2
            ctx.reset()
            ctx.lineWidth = ring.staerke
            ctx.lineCap = "round"
            ctx.strokeStyle = Stil.hauptHell
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, 0, 2 * Math.PI)
            ctx.stroke()
            if (ring.anteil <= 0) return
            ctx.strokeStyle = ring.anteil >= 1 ? Stil.akzent : Stil.haupt
            ctx.beginPath()
            ctx.arc(width / 2, height / 2, r, start, start + 2 * Math.PI * Math.min(ring.anteil, 1))
            ctx.stroke()
        }
    }

    Item {
        id: mitte
        anchors.fill: parent
        anchors.margins: ring.staerke + Stil.klein
    }
}
