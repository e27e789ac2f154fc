import QtQuick 2.6
import Sailfish.Silica 1.0

// A cover that counts its updates while the home screen shows it; its text stays above the
// cover actions.
CoverBackground {
    id: deckblatt

    property int aktionen: 0

    objectName: "deckblatt"

    Label {
        objectName: "deckblattText"
        anchors.bottom: deckblatt.coverActionArea.top
        anchors.horizontalCenter: deckblatt.horizontalCenter
        text: status === Cover.Active ? "sichtbar" : "verborgen"
    }

    CoverActionList {
        objectName: "aktionen"

        CoverAction {
            iconSource: "image://theme/icon-cover-refresh"
            onTriggered: ++aktionen
        }
    }
}
