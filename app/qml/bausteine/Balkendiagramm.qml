import QtQuick 2.6
import "."
import "../plattform"

// Bars for a series of values. balken: [{ wert, beschriftung, hervorgehoben, abschnitt,
// info, schluessel }]; every beschriftungAlle-th label is shown, and under them the
// abschnitt (month or year) where it changes; a tapped bar tells its info and value, and
// stays chosen by its schluessel (a date) while the series is built anew, until the chart
// is out of sight. ziel draws a dashed goal line when above 0, with its number in a column
// of its own right of the bars; a bar with a goal of its own (ziel, a day before a change of
// the goal) is judged by it and marks it with a short line across.
Item {
    id: diagramm

    property var balken: []
    property real ziel: 0
    property int beschriftungAlle: 1
    property int hoehe: Stil.diagrammhoehe
    property string einheit: "Schritte"
    // The tapped bar's schluessel, and its place in balken or -1.
    property string gewaehlterSchluessel: ""
    readonly property int gewaehlt: {
        for (var i = 0; i < balken.length; ++i)
            if (gewaehlterSchluessel !== "" && balken[i].schluessel === gewaehlterSchluessel) return i
        return -1
    }

    readonly property real zielbreite: ziel > 0 ? zielMarke.width + Stil.eng : 0
    readonly property bool mitAbschnitten: {
        for (var i = 0; i < balken.length; ++i) if (balken[i].abschnitt) return true
        return false
    }

    // Whether a bar shows its section's name: where the section begins, unless the next one
    // begins too close by. Worked out here for all bars at once, as the bars of a series
    // being replaced still read it before the Repeater removes them.
    readonly property var abschnittsnamen: {
        var zeigen = []
        for (var i = 0; i < balken.length; ++i) {
            var name = balken[i].abschnitt
            var j = i + 1
            while (j < balken.length && balken[j].abschnitt === name) ++j
            zeigen.push(!!name && (i === 0 || balken[i - 1].abschnitt !== name)
                        && (j === balken.length || (j - i) * spalte >= Stil.schriftMini * 5))
        }
        return zeigen
    }

    readonly property real hoechster: {
        var m = ziel
        for (var i = 0; i < balken.length; ++i) m = Math.max(m, balken[i].wert, zielVon(balken[i]))
        return m > 0 ? m * 1.1 : 1
    }
    function zielVon(eintrag) { return eintrag.ziel !== undefined ? eintrag.ziel : ziel }

    readonly property real spalte: balken.length > 0 ? (width - zielbreite) / balken.length : width

    width: parent ? parent.width : 300
    implicitHeight: hoehe + Stil.weit + (mitAbschnitten ? Stil.weit : 0)
    // Back on the page, or on another period (the chart hides while it loads), the user
    // starts from the chart as a whole: a day chosen is not the week beginning on it.
    onVisibleChanged: if (!visible) gewaehlterSchluessel = ""

    Repeater {
        model: diagramm.balken
        Item {
            objectName: "balken_" + index
            x: index * diagramm.spalte
            width: diagramm.spalte
            height: diagramm.hoehe + Stil.weit

            Rectangle {
                id: saeule
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Stil.weit
                width: Math.max(Stil.fein, diagramm.spalte * 0.66)
                height: Math.max(modelData.wert > 0 ? Stil.knapp : 0,
                                 diagramm.hoehe * modelData.wert / diagramm.hoechster)
                radius: Math.min(width / 2, Stil.eng)
                color: modelData.hervorgehoben ? Stil.akzent
                     : (diagramm.ziel > 0 && modelData.wert >= eigenesZiel ? Stil.haupt : Stil.balken)
                opacity: diagramm.gewaehlt < 0 || diagramm.gewaehlt === index ? 1 : 0.5
            }
            readonly property real eigenesZiel: diagramm.zielVon(modelData)
            Rectangle {
                objectName: "eigenesZiel"
                visible: diagramm.ziel > 0 && parent.eigenesZiel > 0 && parent.eigenesZiel !== diagramm.ziel
                anchors.horizontalCenter: parent.horizontalCenter
                y: diagramm.hoehe - diagramm.hoehe * parent.eigenesZiel / diagramm.hoechster - height / 2
                width: diagramm.spalte
                height: Stil.fein
                color: Stil.akzent
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.bottom: parent.bottom
                visible: index % diagramm.beschriftungAlle === 0 || modelData.hervorgehoben
                text: modelData.beschriftung
                font.pixelSize: Stil.schriftMini
                color: modelData.hervorgehoben ? Stil.text : Stil.textLeise
                font.bold: modelData.hervorgehoben && Stil.fettschrift
            }
            Rectangle {
                visible: abschnitt.visible
                y: parent.height
                width: Stil.haar
                height: Stil.weit
                color: Stil.linie
            }
            Text {
                id: abschnitt
                x: Math.min(Stil.eng, diagramm.width - parent.x - implicitWidth)
                y: parent.height + (Stil.weit - height) / 2
                visible: diagramm.abschnittsnamen[index] === true
                text: modelData.abschnitt || ""
                font.pixelSize: Stil.schriftMini
                color: Stil.textLeise
            }
            MouseArea {
                anchors.fill: parent
                onClicked: diagramm.gewaehlterSchluessel = diagramm.gewaehlt === index ? ""
                                                                                       : modelData.schluessel
            }
        }
    }

    // While a bar's info shows, a press anywhere outside the chart closes it and goes on to
    // what lies there: this area lies over the whole window then, and lets every press by.
    MouseArea {
        function wurzel() {
            var item = diagramm
            while (item.parent) item = item.parent
            return item
        }
        parent: diagramm.gewaehlt >= 0 ? wurzel() : diagramm
        visible: diagramm.gewaehlt >= 0
        anchors.fill: parent
        z: 1000
        onPressed: {
            var punkt = mapToItem(diagramm, mouse.x, mouse.y)
            if (punkt.x < 0 || punkt.y < 0 || punkt.x > diagramm.width || punkt.y > diagramm.height)
                diagramm.gewaehlterSchluessel = ""
            mouse.accepted = false
        }
    }

    // What the tapped bar stands for, over it.
    Rectangle {
        objectName: "balkenInfo"
        readonly property var eintrag: diagramm.gewaehlt >= 0 && diagramm.gewaehlt < diagramm.balken.length
                                       ? diagramm.balken[diagramm.gewaehlt] : null
        visible: eintrag !== null
        x: Math.max(0, Math.min(diagramm.width - width,
                                (diagramm.gewaehlt + 0.5) * diagramm.spalte - width / 2))
        width: infoText.implicitWidth + Stil.abstand
        height: infoText.implicitHeight + Stil.klein
        radius: Stil.radiusKlein
        color: Stil.text
        z: 1
        Text {
            id: infoText
            anchors.centerIn: parent
            text: parent.eintrag ? (parent.eintrag.info || parent.eintrag.beschriftung) + ": "
                                   + Schreibweise.zahl(parent.eintrag.wert) + " " + diagramm.einheit : ""
            font.pixelSize: Stil.schriftKlein
            color: Stil.aufHaupt
        }
    }

    // The goal as a dashed line with its number.
    Row {
        visible: diagramm.ziel > 0
        y: diagramm.hoehe - diagramm.hoehe * diagramm.ziel / diagramm.hoechster
        spacing: Stil.eng
        Repeater {
            model: Math.max(0, Math.floor((diagramm.width - diagramm.zielbreite) / (Stil.schmal + Stil.eng)))
            Rectangle { width: Stil.schmal; height: Stil.fein; color: Stil.akzent }
        }
    }
    Rectangle {
        id: zielMarke
        objectName: "zielMarke"
        visible: diagramm.ziel > 0
        anchors.right: parent.right
        y: diagramm.hoehe - diagramm.hoehe * diagramm.ziel / diagramm.hoechster - height / 2
        width: zielText.implicitWidth + Stil.mittel
        height: zielText.implicitHeight + Stil.eng
        radius: Stil.radiusKlein
        color: Stil.akzent
        Hervorhebung {
            id: zielText
            anchors.centerIn: parent
            horizontalAlignment: Text.AlignHCenter
            text: "Ziel\n" + Schreibweise.zahl(diagramm.ziel)
            font.pixelSize: Stil.schriftMini
            color: Stil.aufHaupt
        }
    }
}
