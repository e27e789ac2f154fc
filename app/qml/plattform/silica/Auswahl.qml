import QtQuick 2.6
import Sailfish.Silica 1.0

// One of several options, chosen from the phone's combo box: optionen [{ text, wert }],
// the chosen one's wert; gewaehlt(wert) when the user picks one. The page decides: wert
// follows what it keeps. The combo box sets its current entry itself (when its entries
// arrive, on a pick, when it reads them again), which would end a binding on it, so the
// box is brought back to wert after each such change. Its value is the box's own, the
// text of its current entry: with no option chosen that is a hidden first entry, "Bitte
// wählen", which the user cannot pick.
Item {
    id: auswahl

    property var optionen: []
    property var wert
    property bool aktiv: true
    property string beschriftung: ""
    // The box shows its label itself; a page adds no title of its own above it.
    readonly property bool zeigtBeschriftung: true
    signal gewaehlt(var wert)

    // The menu entry of a wert: the hidden one first, then one per option.
    function eintrag(w) {
        for (var i = 0; i < optionen.length; ++i)
            if (optionen[i].wert === w) return i + 1
        return 0
    }

    function angleichen() {
        var i = eintrag(wert)
        if (liste.currentIndex !== i) liste.currentIndex = i
    }

    onWertChanged: angleichen()
    onOptionenChanged: angleichen()

    width: parent ? parent.width : Theme.buttonWidthLarge
    implicitHeight: liste.height

    ComboBox {
        id: liste
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        label: auswahl.beschriftung
        enabled: auswahl.aktiv
        automaticSelection: false
        onCurrentIndexChanged: auswahl.angleichen()
        onCurrentItemChanged: auswahl.angleichen()
        Component.onCompleted: auswahl.angleichen()
        menu: ContextMenu {
            MenuItem {
                visible: false
                text: "Bitte wählen"
            }
            Repeater {
                model: auswahl.optionen
                MenuItem {
                    text: modelData.text
                    onClicked: auswahl.gewaehlt(modelData.wert)
                }
            }
        }
    }
}
