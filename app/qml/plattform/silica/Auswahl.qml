import QtQuick 2.6
import Sailfish.Silica 1.0

// One of several options, chosen from the phone's combo box: optionen [{ text, wert }],
// the chosen one's wert; gewaehlt(wert) when the user picks one. The page decides: wert
// follows what it keeps.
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

    width: parent ? parent.width : Theme.buttonWidthLarge
    implicitHeight: liste.height

    ComboBox {
        id: liste
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        label: auswahl.beschriftung
        enabled: auswahl.aktiv
        automaticSelection: false
        currentIndex: auswahl.stelle(auswahl.wert)
        value: currentIndex >= 0 ? auswahl.optionen[currentIndex].text : "Bitte wählen"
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
