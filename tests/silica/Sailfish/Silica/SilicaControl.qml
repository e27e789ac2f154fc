import QtQuick 2.6

// The base of Silica's controls: highlighting and the palette.
Item {
    property bool highlighted: false
}
