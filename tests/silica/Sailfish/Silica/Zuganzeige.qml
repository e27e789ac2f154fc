import QtQuick 2.6

// A pulley menu's indicator at its flickable's edge (objectName "zugmenueAnzeige"): shown
// whenever the menu exists and is visible, as on the phone, even when none of its entries
// is visible. Internal to the stand-in.
Rectangle {
    property Item menu: null
    property bool unten: false

    objectName: "zugmenueAnzeige"
    parent: menu ? menu.flickable : null
    visible: menu !== null && menu.visible
    width: parent ? parent.width : 0
    height: Theme.paddingSmall
    y: parent && unten ? parent.height - height : 0
    color: Theme.highlightColor
    opacity: Theme.opacityHigh
}
