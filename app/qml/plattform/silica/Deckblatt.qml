import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "../bausteine"
import "../bausteine/serie.js" as Serie

// The app's cover on the home screen: today's steps, how far to the goal, the days on goal
// in a row, and plainly when nothing is counted (counting switched off, or the step daemon
// not answering). It takes in what it shows only while the home screen shows it
// (Cover.Active), and shows nothing before; the cover action asks the daemon at once.
CoverBackground {
    id: deckblatt
    objectName: "deckblatt"

    readonly property bool sichtbar: status === Cover.Active
    // What the cover shows, taken in while it is visible; null before that.
    property var anzeige: null

    function uebernehmen() {
        if (!sichtbar) return
        var stand = Schritte.erreichbar ? JSON.parse(Schritte.stand || "null") : null
        var ziel = App.tagesziel
        anzeige = {
            zustand: !Schritte.erreichbar ? "Schrittzähler antwortet nicht"
                     : App.zaehltNicht(stand) ? "Zählen aus" : "",
            schritte: stand ? stand.schritteHeute : 0,
            ziel: ziel,
            serie: stand ? Serie.serie(stand.tage, stand.heute, ziel, App.zielverlauf) : null
        }
    }

    onSichtbarChanged: {
        if (!sichtbar) return
        Schritte.aktualisieren()
        uebernehmen()
    }

    Component.onCompleted: {
        Schritte.geaendert.connect(uebernehmen)
        App.einstellungenChanged.connect(uebernehmen)
        App.nutzerChanged.connect(uebernehmen)
    }
    Component.onDestruction: {
        Schritte.geaendert.disconnect(uebernehmen)
        App.einstellungenChanged.disconnect(uebernehmen)
        App.nutzerChanged.disconnect(uebernehmen)
    }

    // The daemon is asked every few seconds only while someone looks at the steps: the
    // today page in front of the app that fills the screen, or this cover on the home
    // screen. An inactive cover says nothing: another app, the lock screen or a dark
    // display may hide the home screen.
    Binding {
        target: Schritte
        property: "aktiv"
        value: deckblatt.sichtbar || (App.stapel !== null && App.stapel.oben !== null
                                      && App.stapel.oben.objectName === "heute" && App.stapel.oben.vorne)
    }

    // Everything the cover says stays above its action.
    Item {
        id: flaeche
        width: parent.width
        anchors.top: parent.top
        anchors.bottom: deckblatt.coverActionArea.top

        Column {
            x: Theme.paddingLarge
            width: parent.width - 2 * x
            anchors.verticalCenter: parent.verticalCenter
            spacing: Theme.paddingSmall
            visible: deckblatt.anzeige !== null && deckblatt.anzeige.zustand === ""

            Label {
                objectName: "deckblattSchritte"
                width: parent.width
                text: deckblatt.anzeige ? Schreibweise.zahl(deckblatt.anzeige.schritte) : ""
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontSizeExtraLarge
                truncationMode: TruncationMode.Fade
            }
            Label {
                objectName: "deckblattZiel"
                width: parent.width
                text: deckblatt.anzeige && deckblatt.anzeige.ziel > 0
                      ? "von " + Schreibweise.zahl(deckblatt.anzeige.ziel) + " Schritten" : "Schritte heute"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: Theme.fontSizeExtraSmall
                color: Theme.secondaryColor
            }
            Fortschrittsbalken {
                visible: deckblatt.anzeige !== null && deckblatt.anzeige.ziel > 0
                wert: deckblatt.anzeige ? deckblatt.anzeige.schritte : 0
                ziel: deckblatt.anzeige ? deckblatt.anzeige.ziel : 0
            }
            Label {
                objectName: "deckblattSerie"
                width: parent.width
                visible: text !== ""
                text: deckblatt.anzeige && deckblatt.anzeige.serie ? Serie.text(deckblatt.anzeige.serie.aktuell) : ""
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: Theme.fontSizeExtraSmall
                color: Theme.highlightColor
            }
        }

        // Nothing counted: said as the phone's covers say an empty state.
        CoverPlaceholder {
            objectName: "deckblattZustand"
            visible: text !== ""
            text: deckblatt.anzeige ? deckblatt.anzeige.zustand : ""
        }
    }

    CoverActionList {
        CoverAction {
            iconSource: "image://theme/icon-cover-refresh"
            onTriggered: Schritte.aktualisieren()
        }
    }
}
