import QtQuick 2.6

// The cover's actions, at most two of them shown in the cover's coverActionArea; a test
// triggers one by emitting its triggered signal.
QtObject {
    property bool enabled: true
    property bool iconBackground: false
    default property list<QtObject> actions
}
