import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "../bausteine"

// The phone has no tab bar: the first page leads to the other areas, with a row for each
// and, in its pulley, the settings and the history, which work without an account too.
Column {
    width: parent ? parent.width : 0

    Abschnitt { text: "Gassenhupf" }
    Repeater {
        model: [
            { name: "Rangliste", titel: "Rang und Bestenliste", untertitel: "Wo du in Wien und in deinem Bezirk stehst" },
            { name: "Challenges", titel: "Challenges", untertitel: "Gemeinsam auf ein großes Ziel" },
            { name: "Gutscheine", titel: "Gutscheine", untertitel: "Für deine Schritte" },
            { name: "Mehr", titel: "Mehr", untertitel: "Profil, Verlauf, Einstellungen, Feedback" }
        ]
        Zeile {
            objectName: "bereich_" + modelData.name
            titel: modelData.titel
            untertitel: modelData.untertitel
            pfeil: true
            onGeklickt: App.bereichOeffnen(modelData.name)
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
