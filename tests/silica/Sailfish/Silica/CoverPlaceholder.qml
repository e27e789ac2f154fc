import QtQuick 2.6

// A cover's centred icon and text for an empty state.
Item {
    property string text
    property url icon
    anchors.fill: parent

    Label {
        anchors.centerIn: parent
        width: parent.width - 2 * Theme.paddingLarge
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: parent.text
    }
}
