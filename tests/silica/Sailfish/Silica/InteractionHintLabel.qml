import QtQuick 2.6

// The text of an interaction hint.
Item {
    property string text
    property bool invert: false
}
