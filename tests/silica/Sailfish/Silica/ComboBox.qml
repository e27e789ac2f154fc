import QtQuick 2.6

// A choice among the MenuItems of its menu (a ContextMenu); value is the chosen item's text.
// A click opens the menu; an entry's clicked chooses it while automaticSelection is on.
Item {
    id: auswahl

    property string label
    property string value: currentItem ? currentItem.text : ""
    property string description
    property Item menu: null
    property int currentIndex: 0
    readonly property Item currentItem: intern.eintrag(menu, currentIndex)
    property bool automaticSelection: true

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.buttonWidthLarge
    implicitHeight: Theme.itemSizeSmall

    Label {
        x: Theme.horizontalPageMargin
        anchors.verticalCenter: auswahl.verticalCenter
        text: auswahl.label + "  " + auswahl.value
    }

    MouseArea {
        anchors.fill: auswahl
        onClicked: if (auswahl.menu) auswahl.menu.open(auswahl)
    }

    Connections {
        target: auswahl.menu
        function onActivated(index) {
            if (auswahl.automaticSelection) auswahl.currentIndex = index
        }
    }

    QtObject {
        id: intern

        function eintrag(menue, index) {
            if (!menue) return null
            var eintraege = Array.prototype.filter.call(menue.children, function (c) {
                return c.earlyClick !== undefined
            })
            return index >= 0 && index < eintraege.length ? eintraege[index] : null
        }
    }
}
