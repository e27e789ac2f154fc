import QtQuick 2.6

// A month grid to pick a date from.
Item {
    property date date: new Date()
    readonly property int year: date.getFullYear()
    readonly property int month: date.getMonth() + 1
    readonly property int day: date.getDate()
}
