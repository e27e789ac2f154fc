import QtQuick 2.6

// The theme's fade of opacity.
NumberAnimation {
    property: "opacity"
    duration: 200
}
