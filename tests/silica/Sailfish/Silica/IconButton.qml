import QtQuick 2.6

// A button that is only an icon (icon.source).
Item {
    id: knopf

    readonly property alias icon: bild
    readonly property bool down: maus.pressed && maus.containsMouse

    signal clicked(var mouse)

    implicitWidth: Theme.itemSizeSmall
    implicitHeight: Theme.itemSizeSmall

    Image {
        id: bild
        anchors.centerIn: knopf
    }

    MouseArea {
        id: maus
        anchors.fill: knopf
        onClicked: knopf.clicked(mouse)
    }
}
