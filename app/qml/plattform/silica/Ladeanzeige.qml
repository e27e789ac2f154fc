import QtQuick 2.6
import Sailfish.Silica 1.0

// The phone's busy label in the middle of a page while its first data loads.
BusyLabel {
    property bool laeuft: true

    running: laeuft
    text: "Wird geladen …"
}
