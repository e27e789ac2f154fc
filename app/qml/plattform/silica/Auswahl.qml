import QtQuick 2.6
import Sailfish.Silica 1.0

// One of several options, chosen from the phone's combo box: optionen [{ text, wert }],
// the chosen one's wert; gewaehlt(wert) when the user picks one. The page decides: wert
// follows what it keeps. The combo box sets its current entry itself (when its entries
// arrive, on a pick, when it reads them again), which would end a binding on it, so the
// box is brought back to wert after each such change.
Item {
    id: auswahl

    property var optionen: []
    property var wert
    property bool aktiv: true
    property string beschriftung: ""
    signal gewaehlt(var wert)

    function stelle(w) {
        for (var i = 0; i < optionen.length; ++i)
            if (optionen[i].wert === w) return i
        return -1
    }

    function angleichen() {
        var i = stelle(wert)
        var text = i >= 0 ? optionen[i].text : "Bitte wählen"
        if (liste.currentIndex !== i) liste.currentIndex = i
        if (liste.value !== text) liste.value = text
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
        onValueChanged: auswahl.angleichen()
        Component.onCompleted: auswahl.angleichen()
        menu: ContextMenu {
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
