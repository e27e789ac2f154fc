import QtQuick 2.6

// An item with Silica's highlighting and palette.
Item {
    property bool highlighted: false
}
