import QtQuick 2.6

// A short note that shows for a while over the app.
Item {
    property string text
    property int duration: 3000
    property Item anchor: null
    property real verticalOffset: 0
    property real horizontalOffset: 0
    function show() { visible = true }
    function hide() { visible = false }

    visible: false
}
