import QtQuick 2.6

// A text field for a search, with a clear button.
TextField {
    property bool canHide: false
    property bool active: true
    signal hideClicked

    inputMethodHints: Qt.ImhNoAutoUppercase
}
