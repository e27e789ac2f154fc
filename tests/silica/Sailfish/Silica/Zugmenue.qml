import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// What PullDownMenu and PushUpMenu share. The menu is never pulled open here; it lies just
// outside the visible content, so its entries keep their own visible and enabled. Each
// menu has a Zuganzeige at its flickable's edge.
Column {
    id: zug

    readonly property bool active: false
    property bool busy: false
    property bool quickSelect: false
    property Item flickable: Erzeugung.flickable(zug)
    property color highlightColor: Theme.highlightColor
    property color backgroundColor: Theme.highlightBackgroundColor

    function close() {
    }

    width: flickable ? flickable.width : 0
}
