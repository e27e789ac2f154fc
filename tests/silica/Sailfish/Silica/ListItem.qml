import QtQuick 2.6

// A list row with a context menu (pressing and holding opens it) and a remorse action.
BackgroundItem {
    id: zeile

    property var menu
    readonly property bool menuOpen: intern.offen !== null && intern.offen.active

    function openMenu(properties) {
        if (!intern.offen)
            intern.offen = typeof menu.createObject === "function"
                           ? menu.createObject(zeile, properties || {}) : menu
        intern.offen.open(zeile)
        return intern.offen
    }

    function remorseAction(text, callback, timeout) {
        var reue = reueVorlage.createObject(zeile)
        reue.execute(zeile, text, callback, timeout)
        return reue
    }

    onPressAndHold: if (menu) openMenu()

    Component {
        id: reueVorlage
        RemorseItem {}
    }

    QtObject {
        id: intern
        property Item offen: null
    }
}
