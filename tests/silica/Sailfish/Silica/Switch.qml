import QtQuick 2.6

// An icon that switches on and off with a tap.
Item {
    id: schalter

    property bool checked: false
    property bool automaticCheck: true
    property bool busy: false
    readonly property bool down: maus.pressed && maus.containsMouse
    readonly property alias icon: bild

    signal clicked(var mouse)

    implicitWidth: Theme.itemSizeSmall
    implicitHeight: Theme.itemSizeSmall

    Image {
        id: bild
        anchors.centerIn: schalter
    }

    MouseArea {
        id: maus
        anchors.fill: schalter
        onClicked: {
            if (schalter.automaticCheck) schalter.checked = !schalter.checked
            schalter.clicked(mouse)
        }
    }
}
