import QtQuick 2.6

// A dial pad.
Item {
    property bool vanityDialNumbersVisible: false
    property bool symbolsVisible: true
    signal pressed(string number)
    signal released(string number)
    signal clicked(string number)
}
