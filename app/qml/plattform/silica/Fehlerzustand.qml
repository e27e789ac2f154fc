// Usage: Fehlerzustand { satz: "Keine Verbindung …"; detail: "Netzwerkfehler: …" } in a
// SilicaFlickable; Seite shows it by itself for loads made with holen(). Hidden while satz
// is empty.
import QtQuick 2.6
import Sailfish.Silica 1.0

// What could not be loaded, in one plain sentence with the service's own words in small
// print, in the middle of the view; the pulley offers to try again.
ViewPlaceholder {
    objectName: "fehlerzustand"

    property string satz: ""
    property string detail: ""

    enabled: satz !== ""
    text: satz
    hintText: (detail !== "" ? detail + "\n\n" : "") + "Zum erneuten Versuch nach unten ziehen."
}
