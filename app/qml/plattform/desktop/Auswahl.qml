import QtQuick 2.6
import "."

// A row of segments of which one is chosen. optionen: [{ text, wert }].
Rectangle {
    id: auswahl

    property var optionen: []
    property var wert
    property bool aktiv: true
    // What is chosen, for the phone's list; the segments here speak for themselves.
    property string beschriftung: ""
    // The segments show no label: a page that needs one puts a title above them.
    readonly property bool zeigtBeschriftung: false
    signal gewaehlt(var wert)

    width: parent ? parent.width : 300
    height: Stil.auswahlhoehe
    radius: height / 2
    color: Stil.hauptHell
    opacity: aktiv ? 1 : 0.45

    Row {
        anchors.fill: parent
        anchors.margins: Stil.knapp
        Repeater {
            model: auswahl.optionen
            Rectangle {
                readonly property bool gewaehlt: modelData.wert === auswahl.wert
                width: (auswahl.width - 2 * Stil.knapp) / auswahl.optionen.length
                height: parent.height
                radius: height / 2
                color: gewaehlt ? Stil.haupt : "transparent"
                Text {
                    anchors.centerIn: parent
                    text: modelData.text
                    color: parent.gewaehlt ? Stil.aufHaupt : Stil.haupt
                    font.pixelSize: Stil.schriftMeldung
                    font.bold: true
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: auswahl.aktiv
                    onClicked: auswahl.gewaehlt(modelData.wert)
                }
            }
        }
    }
}
