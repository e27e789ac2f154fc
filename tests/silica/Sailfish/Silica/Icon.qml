import QtQuick 2.6

// A theme icon, tinted while highlighted.
Image {
    property bool highlighted: false
    property color highlightColor: Theme.highlightColor
    property color color: "transparent"
}
