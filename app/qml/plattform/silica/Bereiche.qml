import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "../bausteine"

// The phone has no tab bar: the first page leads to the other areas, with a button for
// each, two by two so that all four show on the first screen under today's steps, and,
// in its pulley, the settings and the history, which work without an account too.
Column {
    width: parent ? parent.width : 0

    Grid {
        id: bereiche
        width: parent.width
        columns: 2
        spacing: Theme.paddingMedium

        Repeater {
            model: ["Rangliste", "Challenges", "Gutscheine", "Mehr"]
            Knopf {
                objectName: "bereich_" + modelData
                width: (bereiche.width - bereiche.spacing) / 2
                art: "zweit"
                text: modelData
                onGeklickt: App.bereichOeffnen(modelData)
            }
        }
    }
    Repeater {
        model: ["Einstellungen", "Verlauf"]
        Knopf {
            objectName: "zug_" + modelData
            seitenaktion: true
            text: modelData
            onGeklickt: App.oeffnen(modelData)
        }
    }
}
