import QtQuick 2.6

// Items side by side that the user swipes through.
PathView {
    property real itemWidth: width
    property real itemHeight: height
    property int orientation: Qt.Horizontal
}
