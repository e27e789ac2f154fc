import QtQuick 2.6
import Sailfish.Silica 1.0

// A page whose content hangs on its parents, as most pages' content does: popped or
// replaced, it must go without a warning.
Page {
    objectName: "anker"

    Column {
        anchors.centerIn: parent
        width: parent.width

        Label {
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Anker"
        }
    }
}
