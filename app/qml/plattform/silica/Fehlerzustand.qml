// Usage: Fehlerzustand { satz: "Keine Verbindung …"; detail: "Netzwerkfehler: …" } in a
// SilicaFlickable; Seite shows it by itself for loads made with holen(). Hidden while satz
// is empty.
import QtQuick 2.6
import Sailfish.Silica 1.0
import "../bausteine"

// What could not be loaded, in one plain sentence in the middle of the view, with the
// service's own words one tap away below it; the pulley offers to try again.
ViewPlaceholder {
    objectName: "fehlerzustand"

    property string satz: ""
    property string detail: ""

    enabled: satz !== ""
    text: satz
    hintText: "Zum erneuten Versuch nach unten ziehen."

    Details {
        anchors.top: parent.bottom
        anchors.topMargin: Theme.paddingLarge
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x
        detail: parent.detail
        farbe: Theme.secondaryColor
        ausrichtung: Text.AlignHCenter
    }
}
