import QtQuick 2.6

// A dialog with a TimePicker.
Dialog {
    property int hour: 0
    property int minute: 0
    property int hourMode: 0
    readonly property date time: new Date(0, 0, 0, hour, minute)
    readonly property string timeText: Qt.formatTime(time, "hh:mm")
}
