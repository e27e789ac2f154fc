import QtQuick 2.6
import Sailfish.Silica 1.0

// The first page: a pulley whose entries push pages by the name pageStack, as page files
// on the phone do.
Page {
    objectName: "start"

    property int aktualisiert: 0

    SilicaFlickable {
        objectName: "flick"
        anchors.fill: parent
        contentHeight: kopf.height

        PullDownMenu {
            objectName: "zug"

            MenuItem {
                objectName: "weiter"
                text: "Weiter"
                onClicked: pageStack.push(Qt.resolvedUrl("Zweitseite.qml"), { titel: "zwei" })
            }
            MenuItem {
                objectName: "aktualisieren"
                text: "Aktualisieren"
                onDelayedClick: ++aktualisiert
            }
        }

        PageHeader {
            id: kopf
            title: "Start"
        }

        VerticalScrollDecorator {}
    }
}
