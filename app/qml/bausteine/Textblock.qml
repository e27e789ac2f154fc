import QtQuick 2.6
import "."
import "../plattform"
import "anzeigetext.js" as Anzeigetext

// Display HTML from the service, with only the markup and links that Anzeigetext allows:
// the app itself fetches nothing from the network and opens no local file.
Text {
    property string html: ""

    width: parent ? parent.width : 300
    text: "<style>a { color: " + Stil.haupt + "; }</style>" + Anzeigetext.bereinigt(html)
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font.pixelSize: Stil.schrift
    color: Stil.text
    onLinkActivated: {
        if (Anzeigetext.darfOeffnen(link)) Dienst.oeffnen(link)
    }
}
