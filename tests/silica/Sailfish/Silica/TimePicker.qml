import QtQuick 2.6

// A clock face to pick a time from.
Item {
    property int hour: 0
    property int minute: 0
    property int hourMode: 0
    readonly property date time: new Date(0, 0, 0, hour, minute)
}
