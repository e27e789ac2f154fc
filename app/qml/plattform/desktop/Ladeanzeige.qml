import QtQuick 2.6
import "."

// A turning arc while something loads.
Canvas {
    id: anzeige

    property bool laeuft: true

    width: Stil.ladeanzeige
    height: Stil.ladeanzeige
    visible: laeuft
    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        ctx.lineWidth = Stil.ladestrich
        ctx.lineCap = "round"
        ctx.strokeStyle = Stil.haupt
        ctx.beginPath()
        ctx.arc(width / 2, height / 2, width / 2 - Stil.eng, 0, 1.4 * Math.PI)
        ctx.stroke()
    }

    RotationAnimation on rotation {
        running: anzeige.laeuft && anzeige.visible
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
    }
}
