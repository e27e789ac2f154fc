import QtQuick 2.6

// ExpandingSections of which one is expanded at a time.
Column {
    property int currentIndex: -1
    property bool animateToExpandedSection: true

    width: parent ? parent.width : 0
}
