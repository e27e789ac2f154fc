import QtQuick 2.6

// A page of its own kind, without header or frame, filling the window in its colour: the
// start screen.
Rectangle {
}
