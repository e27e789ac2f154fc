import QtQuick 2.6
import "."
import "../bausteine"

// A labelled field that shows the chosen option and opens a list of all options.
// optionen: [{ text, wert }].
Column {
    id: feld

    property alias beschriftung: titel.text
    property var optionen: []
    property var wert
    // Marked like a text field with a message: the choice is missing or wrong.
    property bool fehlerhaft: false
    signal gewaehlt(var wert)

    function textVon(w) {
        for (var i = 0; i < optionen.length; ++i)
            if (optionen[i].wert === w) return optionen[i].text
        return "Bitte wählen"
    }

    width: parent ? parent.width : 300
    spacing: Stil.eng

    Text {
        id: titel
        color: Stil.textLeise
        font.pixelSize: Stil.schriftKlein
        visible: text !== ""
    }

    Rectangle {
        width: parent.width
        height: Stil.knopfhoehe
        radius: Stil.radiusMittel
        color: maus.pressed ? Stil.hauptHell : Stil.karte
        border.width: feld.fehlerhaft ? Stil.fein : Stil.haar
        border.color: feld.fehlerhaft ? Stil.fehler : Stil.linie

        Text {
            anchors.left: parent.left
            anchors.right: pfeil.left
            anchors.leftMargin: Stil.innen
            anchors.verticalCenter: parent.verticalCenter
            text: feld.textVon(feld.wert)
            elide: Text.ElideRight
            font.pixelSize: Stil.schrift
            color: Stil.text
        }
        Text {
            id: pfeil
            anchors.right: parent.right
            anchors.rightMargin: Stil.innen
            anchors.verticalCenter: parent.verticalCenter
            text: "▾"
            color: Stil.haupt
            font.pixelSize: Stil.schriftGross
        }
        MouseArea {
            id: maus
            anchors.fill: parent
            onClicked: liste.oeffnen()
        }
    }

    // The list lies over the whole window while it is open; back closes it.
    Rectangle {
        id: liste
        objectName: "liste"
        visible: false
        color: Stil.schleier
        z: 10

        function oeffnen() {
            App.ebeneOeffnen(liste)
            anchors.fill = parent
            visible = true
            ansicht.positionViewAtIndex(Math.max(0, ansicht.gewaehlterIndex()), ListView.Center)
        }
        function schliessen() {
            visible = false
            App.ebeneSchliessen(liste)
        }

        Component.onDestruction: App.ebeneSchliessen(liste)

        MouseArea {
            anchors.fill: parent
            onClicked: liste.schliessen()
        }

        Rectangle {
            anchors.centerIn: parent
            width: parent.width - 2 * Stil.rand
            height: Math.min(parent.height - 4 * Stil.rand, ansicht.contentHeight + kopf.height + Stil.abstand)
            radius: Stil.radius
            color: Stil.karte
            clip: true

            MouseArea { anchors.fill: parent }

            Titel {
                id: kopf
                objectName: "listenTitel"
                x: Stil.rand
                width: parent.width - 2 * Stil.rand
                topPadding: Stil.rand
                bottomPadding: Stil.klein
                text: feld.beschriftung
                groesse: "gross"
            }

            // Scrolled items pass under the title, not over it.
            ListView {
                id: ansicht
                objectName: "listenEintraege"
                clip: true
                anchors.top: kopf.bottom
                anchors.bottom: parent.bottom
                anchors.bottomMargin: Stil.klein
                width: parent.width
                model: feld.optionen

                function gewaehlterIndex() {
                    for (var i = 0; i < feld.optionen.length; ++i)
                        if (feld.optionen[i].wert === feld.wert) return i
                    return -1
                }

                delegate: Rectangle {
                    width: ansicht.width
                    height: Stil.knopfhoehe
                    color: zeilenMaus.pressed ? Stil.hauptHell : "transparent"
                    Text {
                        x: Stil.rand
                        width: parent.width - 2 * Stil.rand
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                        elide: Text.ElideRight
                        font.pixelSize: Stil.schrift
                        font.bold: modelData.wert === feld.wert
                        color: modelData.wert === feld.wert ? Stil.haupt : Stil.text
                    }
                    MouseArea {
                        id: zeilenMaus
                        anchors.fill: parent
                        onClicked: {
                            liste.schliessen()
                            feld.gewaehlt(modelData.wert)
                        }
                    }
                }
            }
        }
    }
}
