import QtQuick 2.6

// A menu of MenuItems opened under an item (ListItem.menu, ComboBox.menu).
Column {
    id: menue

    readonly property bool active: intern.offen
    property bool closeOnActivation: true
    readonly property bool hasContent: children.length > 0

    signal activated(int index)
    signal closed

    function open(item) {
        intern.offen = true
    }

    function show(item) {
        open(item)
    }

    function close() {
        if (!intern.offen) return
        intern.offen = false
        closed()
    }

    function hide() {
        close()
    }

    width: parent ? parent.width : 0
    visible: active

    QtObject {
        id: intern
        property bool offen: false
    }
}
