import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// What RemorsePopup and RemorseItem share: a countdown that a tap cancels. execute takes
// (text, callback, timeout), or (item, text, callback, timeout) for a RemorseItem over item.
// As on the phone, the callback runs at once when the page the remorse belongs to starts
// to leave (Deactivating) or the remorse itself goes while it counts down.
BackgroundItem {
    id: reue

    property string text
    property string cancelText: "Tippen zum Abbrechen"
    readonly property bool pending: zeit.running

    signal triggered
    signal canceled

    function execute(a, b, c, d) {
        var ueberItem = a !== null && typeof a === "object"
        if (ueberItem) {
            reue.parent = a
            reue.z = 1
        }
        text = ueberItem ? b : a
        zeit.starten(ueberItem ? c : b, ueberItem ? d : c)
    }

    function cancel() {
        zeit.abbrechen()
    }

    function trigger() {
        if (zeit.running) zeit.ausfuehren()
    }

    visible: pending
    onClicked: cancel()

    Reuezeit {
        id: zeit
        onAusgefuehrt: reue.triggered()
        onAbgebrochen: reue.canceled()
    }

    Connections {
        target: Erzeugung.seite(reue)
        function onStatusChanged() {
            if (target.status === PageStatus.Deactivating) reue.trigger()
        }
    }

    Label {
        anchors.centerIn: reue
        text: reue.text
    }

    Component.onDestruction: trigger()
}
