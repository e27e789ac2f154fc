import QtQuick 2.6
import Sailfish.Silica 1.0

// A one-way step as a dialog.
Dialog {
    objectName: "frage"

    DialogHeader {
        objectName: "frageKopf"
        acceptText: "Einlösen"
    }
}
