import QtQuick 2.6
import "."
import "../plattform"

// Display HTML from the service. Links open with the phone's handler, but only web and
// mail links: a link in outside text must not open local files. Pictures inside the HTML
// are left out, since the app itself loads nothing from the network.
Text {
    property string html: ""

    width: parent ? parent.width : 300
    text: "<style>a { color: " + Stil.haupt + "; }</style>" + html.replace(/<img[^>]*>/gi, "")
    textFormat: Text.RichText
    wrapMode: Text.Wrap
    font.pixelSize: Stil.schrift
    color: Stil.text
    onLinkActivated: {
        if (/^(https?:|mailto:)/i.test(link)) Dienst.oeffnen(link)
    }
}
