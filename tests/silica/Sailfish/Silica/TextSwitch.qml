import QtQuick 2.6

// A switch with a text; a click toggles checked unless automaticCheck is off.
Item {
    id: schalter

    property string text
    property string description
    property bool checked: false
    property bool automaticCheck: true
    property bool busy: false
    readonly property bool down: maus.pressed && maus.containsMouse

    signal clicked(var mouse)

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.buttonWidthLarge
    implicitHeight: Theme.itemSizeSmall

    Rectangle {
        x: Theme.horizontalPageMargin
        anchors.verticalCenter: schalter.verticalCenter
        width: Theme.iconSizeSmall
        height: width
        radius: width / 2
        color: schalter.checked ? Theme.highlightColor : Theme.rgba(Theme.primaryColor, Theme.opacityLow)
    }

    Label {
        x: Theme.horizontalPageMargin + Theme.iconSizeSmall + Theme.paddingLarge
        anchors.verticalCenter: schalter.verticalCenter
        text: schalter.text
        color: schalter.down ? Theme.highlightColor : Theme.primaryColor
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
