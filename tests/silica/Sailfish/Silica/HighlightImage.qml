import QtQuick 2.6

// An image tinted with the highlight colour while highlighted.
Image {
    property bool highlighted: false
    property color highlightColor: Theme.highlightColor
    property color color: "transparent"
}
