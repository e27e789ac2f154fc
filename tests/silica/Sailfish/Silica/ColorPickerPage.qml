import QtQuick 2.6

// A page with a ColorPicker.
Page {
    property color color
    property var colors: []
}
