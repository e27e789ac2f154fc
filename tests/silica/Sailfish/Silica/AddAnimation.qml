import QtQuick 2.6

// An item fading in as a list view adds it.
NumberAnimation {
    property: "opacity"
    from: 0
    to: 1
}
