import QtQuick 2.6

// An item fading out as a list view removes it.
NumberAnimation {
    property: "opacity"
    to: 0
}
