import QtQuick 2.6
import Sailfish.Silica 1.0

// A cover that counts its updates while the home screen shows it.
CoverBackground {
    objectName: "deckblatt"

    property int aktionen: 0

    Label {
        anchors.centerIn: parent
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
