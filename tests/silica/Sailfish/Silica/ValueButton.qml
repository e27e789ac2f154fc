import QtQuick 2.6

// A label with its value that opens a picker when tapped.
BackgroundItem {
    property string label
    property string value
    property string description
    property color labelColor: Theme.primaryColor
    property color valueColor: Theme.highlightColor
}
