import QtQuick 2.6

// A value between minimumValue and maximumValue; a press sets the value at that point. Its
// valueText shows above the handle, its label (what it sets) under the track.
Item {
    id: regler

    property real minimumValue: 0
    property real maximumValue: 1
    property real stepSize: 0
    property real value: 0
    property string valueText
    property string label
    property bool handleVisible: true
    readonly property bool down: maus.pressed

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.buttonWidthLarge
    implicitHeight: Theme.itemSizeMedium

    Rectangle {
        id: bahn
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x
        height: Theme.paddingSmall
        anchors.verticalCenter: regler.verticalCenter
        color: Theme.rgba(Theme.primaryColor, Theme.opacityLow)
    }

    Rectangle {
        id: griff
        visible: regler.handleVisible
        width: Theme.iconSizeSmall
        height: width
        radius: width / 2
        anchors.verticalCenter: regler.verticalCenter
        x: bahn.x - width / 2 + bahn.width * (regler.value - regler.minimumValue)
           / Math.max(regler.maximumValue - regler.minimumValue, 1e-9)
        color: Theme.highlightColor
    }

    // As the phone draws them: the value above the handle, what the slider sets under the
    // track.
    Label {
        objectName: "reglerWert"
        anchors.bottom: bahn.top
        x: Math.max(0, Math.min(regler.width - width, griff.x + (griff.width - width) / 2))
        visible: text !== ""
        text: regler.valueText
        color: Theme.highlightColor
        font.pixelSize: Theme.fontSizeSmall
    }
    Label {
        objectName: "reglerBeschriftung"
        anchors.top: bahn.bottom
        x: bahn.x
        width: bahn.width
        visible: text !== ""
        text: regler.label
        wrapMode: Text.Wrap
        color: Theme.secondaryColor
        font.pixelSize: Theme.fontSizeSmall
    }

    // The value follows the finger while it is down, as on the phone: a release after a
    // change finds the new value in place.
    MouseArea {
        id: maus
        anchors.fill: regler
        onPressed: intern.setzen(mouse.x)
        onPositionChanged: intern.setzen(mouse.x)
    }

    QtObject {
        id: intern

        function setzen(x) {
            var anteil = Math.max(0, Math.min(1, (x - bahn.x) / bahn.width))
            var wert = regler.minimumValue + anteil * (regler.maximumValue - regler.minimumValue)
            if (regler.stepSize > 0)
                wert = regler.minimumValue
                       + Math.round((wert - regler.minimumValue) / regler.stepSize) * regler.stepSize
            regler.value = wert
        }
    }
}
