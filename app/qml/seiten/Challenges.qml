import QtQuick 2.6
import "../bausteine"

// The challenges the user joined, the open ones and the closed ones.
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

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Repeater {
        model: [
            { schluessel: "joined", titel: "Meine Challenges" },
            { schluessel: "available", titel: "Zum Mitmachen" },
            { schluessel: "closed", titel: "Abgeschlossen" }
        ]
        Column {
            readonly property var eintraege: seite.liste ? seite.liste[modelData.schluessel] || [] : []
            readonly property bool abgeschlossen: modelData.schluessel === "closed"
            width: parent.width
            spacing: Stil.abstand / 2
            visible: eintraege.length > 0

            Abschnitt { text: modelData.titel }
            Repeater {
                model: parent.eintraege
                ChallengeKarte {
                    challenge: modelData
                    onGeklickt: App.oeffnen("Challenge", { challengeId: modelData.id,
                                                            abgeschlossen: parent.abgeschlossen })
                }
            }
        }
    }

    Titel {
        visible: seite.liste !== null && (seite.liste.joined || []).length
                 + (seite.liste.available || []).length + (seite.liste.closed || []).length === 0
        text: "Gerade gibt es keine Challenges."
        leise: true
    }
}
