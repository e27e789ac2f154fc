import QtQuick 2.6

// A dialog with a ColorPicker.
Dialog {
    property color color
    property var colors: []
}
