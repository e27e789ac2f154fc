import QtQuick 2.6
import "."
import "../plattform"

// One challenge in a list: title, time span, how far all walkers have come together;
// a closed one with its result instead of the user's part in it.
Karte {
    id: karte
    property var challenge: ({})
    property bool abgeschlossen: false
    readonly property bool geschafft: challenge.stepGoal > 0 && challenge.totalSteps >= challenge.stepGoal

    objectName: "challenge_" + challenge.id
    klickbar: true

    Item {
        width: parent.width
        height: Math.max(titel.height, marke.height)
        Titel {
            id: titel
            width: parent.width - (marke.visible ? marke.width + Stil.klein : 0)
            text: karte.challenge.title || ""
            groesse: "gross"
        }
        Marke {
            id: marke
            anchors.right: parent.right
            visible: karte.abgeschlossen || karte.challenge.hasJoined === true
                     || karte.challenge.challengeIsLocked === true
            text: karte.abgeschlossen ? (karte.geschafft ? "Geschafft" : "Beendet")
                                      : karte.challenge.hasJoined ? "Dabei" : "Gesperrt"
            farbe: karte.abgeschlossen ? (karte.geschafft ? Stil.haupt : Stil.textLeise)
                                       : karte.challenge.hasJoined ? Stil.haupt : Stil.textLeise
        }
    }
    Titel {
        text: Schreibweise.zeitraum(karte.challenge.from, karte.challenge.to)
        groesse: "klein"
        leise: true
    }
    Fortschrittsbalken {
        wert: karte.challenge.totalSteps || 0
        ziel: karte.challenge.stepGoal || 0
    }
    Titel {
        text: Schreibweise.zahl(karte.challenge.totalSteps) + " von " + Schreibweise.zahl(karte.challenge.stepGoal)
              + " Schritten gemeinsam"
        groesse: "klein"
        leise: true
    }
}
