import QtQuick 2.6

// The large busy indicator in the middle of a loading page.
BusyIndicator {
    size: BusyIndicatorSize.Large
    anchors.centerIn: parent
}
