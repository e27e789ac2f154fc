pragma Singleton
import QtQuick 2.6

// Shortcuts that make a RemorsePopup on parent or a RemorseItem over item and execute it;
// each returns the remorse made.
QtObject {
    function popupAction(parent, text, callback, timeout) {
        var reue = Qt.createComponent("RemorsePopup.qml").createObject(parent)
        reue.execute(text, callback, timeout)
        return reue
    }

    function itemAction(item, text, callback, timeout) {
        var reue = Qt.createComponent("RemorseItem.qml").createObject(item)
        reue.execute(item, text, callback, timeout)
        return reue
    }
}
