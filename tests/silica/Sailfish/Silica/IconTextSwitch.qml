import QtQuick 2.6

// A text switch with an icon.
TextSwitch {
    readonly property alias icon: bild

    Image {
        id: bild
        anchors.right: parent.right
    }
}
