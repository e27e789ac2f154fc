import QtQuick 2.6

// The remorse at the top of a page: execute(text, callback, timeout).
Reue {
    readonly property bool active: pending
}
