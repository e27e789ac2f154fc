import QtQuick 2.6

// A hand that shows a gesture.
Item {
    property int direction: 0
    property int loops: 1
    readonly property bool running: false
    function start() {}
    function stop() {}
}
