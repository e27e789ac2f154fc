import QtQuick 2.6

// An action on the cover.
QtObject {
    property url iconSource

    signal triggered
}
