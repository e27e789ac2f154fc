import QtQuick 2.6

// A dialog with a DatePicker.
Dialog {
    property date date: new Date()
    readonly property int year: date.getFullYear()
    readonly property int month: date.getMonth() + 1
    readonly property int day: date.getDate()
    readonly property string dateText: Qt.formatDate(date)
}
