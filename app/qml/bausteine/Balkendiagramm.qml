import QtQuick 2.6
import "."

// Bars for a series of values. balken: [{ wert, beschriftung, hervorgehoben }];
// every beschriftungAlle-th label is shown; ziel draws a dashed goal line when above 0.
Item {
    id: diagramm

    property var balken: []
    property real ziel: 0
    property int beschriftungAlle: 1
    property int hoehe: Stil.diagrammhoehe

    readonly property real hoechster: {
        var m = ziel
        for (var i = 0; i < balken.length; ++i) m = Math.max(m, balken[i].wert)
        return m > 0 ? m * 1.1 : 1
    }
    readonly property real spalte: balken.length > 0 ? width / balken.length : width

    width: parent ? parent.width : 300
    implicitHeight: hoehe + Stil.weit

    Repeater {
        model: diagramm.balken
        Item {
            x: index * diagramm.spalte
            width: diagramm.spalte
            height: diagramm.hoehe + Stil.weit

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Stil.weit
                width: Math.max(Stil.fein, diagramm.spalte * 0.66)
                height: Math.max(modelData.wert > 0 ? Stil.knapp : 0,
                                 diagramm.hoehe * modelData.wert / diagramm.hoechster)
                radius: Math.min(width / 2, Stil.eng)
                color: modelData.hervorgehoben ? Stil.akzent
                     : (diagramm.ziel > 0 && modelData.wert >= diagramm.ziel ? Stil.haupt
                                                                            : Stil.balken)
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                visible: index % diagramm.beschriftungAlle === 0 || modelData.hervorgehoben
                text: modelData.beschriftung
                font.pixelSize: Stil.schriftMini
                color: modelData.hervorgehoben ? Stil.text : Stil.textLeise
                font.bold: modelData.hervorgehoben
            }
        }
    }

    // The goal as a dashed line with its number.
    Row {
        visible: diagramm.ziel > 0
        y: diagramm.hoehe - diagramm.hoehe * diagramm.ziel / diagramm.hoechster
        spacing: Stil.eng
        Repeater {
            model: Math.max(0, Math.floor(diagramm.width / (Stil.schmal + Stil.eng)))
            Rectangle { width: Stil.schmal; height: Stil.fein; color: Stil.akzent }
        }
    }
    Rectangle {
        visible: diagramm.ziel > 0
        anchors.right: parent.right
        y: diagramm.hoehe - diagramm.hoehe * diagramm.ziel / diagramm.hoechster - height / 2
        width: zielText.implicitWidth + Stil.mittel
        height: zielText.implicitHeight + Stil.eng
        radius: height / 2
        color: Stil.akzent
        Text {
            id: zielText
            anchors.centerIn: parent
            text: "Ziel " + Stil.zahl(diagramm.ziel)
            font.pixelSize: Stil.schriftMini
            font.bold: true
            color: Stil.aufHaupt
        }
    }
}
