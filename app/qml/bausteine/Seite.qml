import QtQuick 2.6
import "."

// The frame of every page: a header with title and back arrow, a scrolling column for
// the content with an error banner on top, a spinner while the first data loads, and
// pull-down to reload. anfrage() sends a request whose failure shows in the banner.
Rectangle {
    id: seite

    property string titel: ""
    property bool zurueckMoeglich: true
    property alias fehler: banner.text
    property alias hinweis: hinweisBanner.text
    property bool leer: false
    readonly property bool laedt: anfragen.beschaeftigt
    property alias flaeche: flaeche
    default property alias inhalt: spalte.data

    // The page came to the top again, or was pulled down: fetch its data afresh.
    signal aktualisieren()

    function anfrage(befehl, werte, weiter, fehlerWeiter) {
        fehler = ""
        hinweis = ""
        return anfragen.senden(befehl, werte, weiter, fehlerWeiter || function (text) {
            seite.fehler = text
        })
    }

    color: Stil.grund

    Anfragen { id: anfragen }

    Rectangle {
        id: kopf
        width: parent.width
        height: Stil.kopfhoehe
        color: Stil.haupt
        z: 1

        Text {
            id: pfeil
            objectName: "zurueck"
            visible: seite.zurueckMoeglich
            width: visible ? Stil.zurueckbreite : Stil.rand
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "‹"
            font.pixelSize: Stil.schriftPfeil
            color: Stil.aufHaupt
            MouseArea {
                anchors.fill: parent
                enabled: seite.zurueckMoeglich
                onClicked: App.zurueck()
            }
        }
        Text {
            anchors.left: pfeil.right
            anchors.right: parent.right
            anchors.rightMargin: Stil.rand
            anchors.verticalCenter: parent.verticalCenter
            text: seite.titel
            elide: Text.ElideRight
            font.pixelSize: Stil.schriftGross
            font.bold: true
            color: Stil.aufHaupt
        }
    }

    Flickable {
        id: flaeche
        anchors.top: kopf.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: spalte.height + 2 * Stil.rand
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (contentY < -Stil.nachladenZug) seite.aktualisieren()

        Column {
            id: spalte
            x: Stil.rand
            y: Stil.rand
            width: parent.width - 2 * Stil.rand
            spacing: Stil.abstand

            Meldung { id: banner }
            Meldung {
                id: hinweisBanner
                art: "erfolg"
            }
        }
    }

    Ladeanzeige {
        anchors.centerIn: parent
        laeuft: seite.laedt && seite.leer
    }
}
