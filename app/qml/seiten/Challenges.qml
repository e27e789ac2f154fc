import QtQuick 2.6
import "../bausteine"
import "../plattform"

// The challenges the user joined, the open ones and the closed ones. One whose last day
// has passed is closed, whatever list the server still has it in.
Seite {
    id: seite
    objectName: "challenges"
    titel: "Challenges"
    zurueckMoeglich: false
    leer: liste === null

    property var liste: null

    function laden() {
        holen("challenges", {}, function (c) { seite.liste = c })
    }

    // The challenges of one section: joined and available ones while they run, closed
    // ones and every one that has ended.
    function abschnitt(schluessel) {
        if (!liste) return []
        var vorbei = function (c) { return Schreibweise.vergangen(c.to) }
        if (schluessel !== "closed")
            return (liste[schluessel] || []).filter(function (c) { return !vorbei(c) })
        return (liste.joined || []).concat(liste.available || []).filter(vorbei).concat(liste.closed || [])
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    // Only closed ones: the list under "Abgeschlossen" alone would not say that none runs.
    Titel {
        objectName: "keineLaufende"
        visible: seite.abschnitt("joined").length + seite.abschnitt("available").length === 0
                 && seite.abschnitt("closed").length > 0
        text: "Gerade läuft keine Challenge."
        leise: true
    }

    Repeater {
        model: [
            { schluessel: "joined", titel: "Meine Challenges" },
            { schluessel: "available", titel: "Zum Mitmachen" },
            { schluessel: "closed", titel: "Abgeschlossen" }
        ]
        Column {
            readonly property var eintraege: seite.abschnitt(modelData.schluessel)
            readonly property bool abgeschlossen: modelData.schluessel === "closed"
            width: parent.width
            spacing: Stil.abstand / 2
            visible: eintraege.length > 0

            Abschnitt { text: modelData.titel }
            Repeater {
                model: parent.eintraege
                ChallengeKarte {
                    challenge: modelData
                    abgeschlossen: parent.abgeschlossen
                    onGeklickt: App.oeffnen("Challenge", { challengeId: modelData.id,
                                                            abgeschlossen: parent.abgeschlossen })
                }
            }
        }
    }

    Leerhinweis {
        leer: seite.liste !== null && (seite.liste.joined || []).length
              + (seite.liste.available || []).length + (seite.liste.closed || []).length === 0
        text: "Gerade gibt es keine Challenges."
    }
}
