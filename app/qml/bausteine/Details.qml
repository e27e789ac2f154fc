// Usage: Details { detail: art.detail; farbe: Stil.aufHaupt } below a failure's sentence.
import QtQuick 2.6
import "."
import "../plattform"

// The service's own words about a failure (often the transport's English), one tap away:
// "Details" first, the words only once it is tapped. Hidden while there are none.
Column {
    id: details

    // Not "text": what a test or a reader finds as text is only what shows.
    property string detail: ""
    property color farbe: Stil.text
    property int ausrichtung: Text.AlignLeft
    property bool offen: false
    signal geoeffnet()

    width: parent ? parent.width : implicitWidth
    visible: detail !== ""
    onDetailChanged: offen = false

    Text {
        objectName: "detailsZeigen"
        width: parent.width
        visible: !details.offen
        text: "Details"
        horizontalAlignment: details.ausrichtung
        font.pixelSize: Stil.schriftKlein
        font.underline: true
        color: details.farbe
        MouseArea {
            anchors.fill: parent
            anchors.margins: -Stil.abstand
            onClicked: {
                details.offen = true
                details.geoeffnet()
            }
        }
    }
    Text {
        objectName: "fehlerDetail"
        width: parent.width
        visible: details.offen
        text: details.detail
        horizontalAlignment: details.ausrichtung
        wrapMode: Text.Wrap
        font.pixelSize: Stil.schriftMini
        color: details.farbe
    }
}
