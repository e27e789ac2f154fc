import QtQuick 2.6

// A large spinner with a text under it, in the middle of a page while it loads.
Item {
    id: laden

    property bool running: false
    property string text

    visible: running
    width: parent ? parent.width : 0
    height: spalte.height

    Column {
        id: spalte
        width: parent.width
        spacing: Theme.paddingLarge

        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            size: BusyIndicatorSize.Large
            running: laden.running
        }

        Label {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: laden.text
            color: Theme.highlightColor
        }
    }
}
