import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// A GridView with the phone's pulley menus.
GridView {
    id: ansicht

    property Item pullDownMenu: null
    property Item pushUpMenu: null
    property bool quickScroll: true
    readonly property bool quickScrollEnabled: false

    function scrollToTop() { Erzeugung.nachOben(ansicht) }
    function scrollToBottom() { Erzeugung.nachUnten(ansicht) }
}
