import QtQuick 2.6

// A push button with a text or an icon.
Item {
    id: knopf

    property string text
    readonly property bool down: maus.pressed && maus.containsMouse
    property color color: Theme.primaryColor
    property color highlightColor: Theme.highlightColor
    property color highlightBackgroundColor: Theme.highlightBackgroundColor
    property color backgroundColor: Theme.rgba(color, Theme.opacityFaint)
    property real preferredWidth: Theme.buttonWidthSmall
    readonly property alias icon: bild

    signal clicked(var mouse)

    implicitWidth: preferredWidth
    implicitHeight: Theme.itemSizeExtraSmall

    Rectangle {
        anchors.fill: knopf
        radius: height / 2
        color: knopf.down ? knopf.highlightBackgroundColor : knopf.backgroundColor
    }

    Image {
        id: bild
        anchors.centerIn: knopf
    }

    Label {
        anchors.centerIn: knopf
        text: knopf.text
        color: knopf.down ? knopf.highlightColor : knopf.color
    }

    MouseArea {
        id: maus
        anchors.fill: knopf
        onClicked: knopf.clicked(mouse)
    }
}
