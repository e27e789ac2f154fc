import QtQuick 2.6
import Sailfish.Silica 1.0

// The phone's image picker as a page: it lists the pictures on the phone (here every image
// file below StandardPaths.pictures, so a test puts its pictures there). A tap on one
// (objectName "bildEintrag", filePath) selects it: selectedContentProperties (filePath,
// fileName, url, mimeType, fileSize, title) and then selectedContent change, and the
// page pops unless the app has popped it already.
Page {
    id: waehler

    readonly property url selectedContent: intern.inhalt
    readonly property var selectedContentProperties: intern.eigenschaften

    SilicaListView {
        anchors.fill: parent
        model: __silicaTelefon.bilder()
        delegate: BackgroundItem {
            readonly property string filePath: modelData

            objectName: "bildEintrag"
            onClicked: intern.waehlen(modelData)

            Label {
                x: Theme.horizontalPageMargin
                anchors.verticalCenter: parent.verticalCenter
                text: modelData.substring(modelData.lastIndexOf("/") + 1)
            }
        }
    }

    QtObject {
        id: intern

        property url inhalt
        property var eigenschaften: ({})

        // Apps often pop the picker from onSelectedContentPropertiesChanged themselves;
        // then it goes only once.
        function waehlen(pfad) {
            eigenschaften = __silicaTelefon.bildeigenschaften(pfad)
            inhalt = eigenschaften.url
            if (pageStack.currentPage === waehler && !pageStack.busy) pageStack.pop()
        }
    }
}
