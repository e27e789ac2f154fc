import QtQuick 2.6
import Sailfish.Silica 1.0
import "."

// A question before a step that cannot be taken back, as the phone asks it: a dialog page
// whose header accepts (going on) and where back cancels. Seite.fragen pushes it; beiJa
// runs when the user accepts.
Dialog {
    id: frage
    objectName: "frage"

    property string titel: ""
    property string text: ""
    property string jaText: "Ja"
    property string neinText: "Abbrechen"
    property var beiJa: null

    onAccepted: if (beiJa) beiJa()

    // Like the app's pages: a question does not turn the phone back to portrait.
    allowedOrientations: Orientation.All

    SilicaFlickable {
        anchors.fill: parent
        contentHeight: spalte.height

        Column {
            id: spalte
            width: parent.width
            spacing: Theme.paddingLarge

            DialogHeader {
                objectName: "frageKopf"
                acceptText: frage.jaText
                cancelText: frage.neinText
            }
            Label {
                x: Theme.horizontalPageMargin
                width: parent.width - 2 * x
                text: frage.titel
                wrapMode: Text.Wrap
                color: Theme.highlightColor
                font.pixelSize: Theme.fontSizeExtraLarge
            }
            Label {
                x: Theme.horizontalPageMargin
                width: parent.width - 2 * x
                visible: text !== ""
                text: frage.text
                wrapMode: Text.Wrap
                color: Theme.secondaryHighlightColor
            }
        }

        VerticalScrollDecorator {}
    }
}
