import QtQuick 2.6

// A cover with the theme's background.
Cover {
    id: hintergrund

    Rectangle {
        anchors.fill: hintergrund
        color: Theme.highlightDimmerColor
    }
}
