import QtQuick 2.6

// The app's cover on the home screen. Its status comes from the window's cover holder:
// Active only while the home screen shows it. coverActionArea is the lower part of the
// cover that a CoverActionList with actions takes: at most two of its actions show there.
Item {
    id: deckblatt

    enum Status { Inactive, Activating, Active, Deactivating }
    enum Size { Small, Large }

    readonly property int status: parent && parent.zustand !== undefined ? parent.zustand
                                                                          : Cover.Inactive
    property int size: Cover.Large
    property bool transparent: false
    property bool allowResize: false
    readonly property Item coverActionArea: aktionsflaeche

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0

    Item {
        id: aktionsflaeche
        objectName: "coverActionArea"
        anchors.bottom: deckblatt.bottom
        width: deckblatt.width
        height: intern.gezeigt.length ? Theme.itemSizeMedium : 0
        z: 1

        Row {
            anchors.centerIn: aktionsflaeche
            spacing: Theme.paddingLarge

            Repeater {
                model: intern.gezeigt
                // A plain square where the phone draws the icon: every theme icon here
                // would be an empty square anyway, and Qt 5.15 leaves the texture of an
                // image on a cover that is never drawn behind at exit.
                Rectangle {
                    objectName: "deckblattAktion"
                    width: Theme.iconSizeSmall
                    height: Theme.iconSizeSmall
                    color: "transparent"
                    border.color: Theme.secondaryColor
                }
            }
        }
    }

    QtObject {
        id: intern

        property QtObject liste: null
        // The actions the cover shows: the first two of an enabled list.
        readonly property var gezeigt: liste && liste.enabled
                                       ? Array.prototype.slice.call(liste.actions, 0, 2) : []
    }

    Component.onCompleted: {
        for (var i = 0; i < data.length; ++i)
            if (data[i].iconBackground !== undefined) intern.liste = data[i]
    }
}
