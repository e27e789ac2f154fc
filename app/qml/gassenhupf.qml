import QtQuick 2.6
import "bausteine"

// The app: a stack of pages, a busy bar over all of them, and the rule that a lost
// sign-in puts the sign-in page over wherever the user is; the pages under it stay, with
// what was typed in them, and signing in again leads back to them.
Rectangle {
    id: fenster

    // True while any request is under way.
    readonly property bool beschaeftigt: App.beschaeftigt

    // Only the first size of a desktop window; phones show the app full screen.
    width: Stil.grundBreite
    height: Stil.grundHoehe
    color: Stil.grund
    focus: true

    Keys.onBackPressed: event.accepted = App.zurueck()
    Keys.onEscapePressed: event.accepted = App.zurueck()

    function abmelden(meldung) {
        var email = App.nutzer && App.nutzer.email ? App.nutzer.email : ""
        App.nutzer = null
        var offen = stapel.oben && stapel.oben.objectName === "anmelden" ? stapel.oben : null
        // The sign-in page already shown gets the news at the bottom: a message at its top
        // would push the form down under the finger.
        if (!offen) App.oeffnen("Anmelden", { meldung: meldung, email: email })
        else if (offen.meldung !== meldung) offen.melden(meldung)
    }

    Binding {
        target: Stil
        property: "faktor"
        value: Math.min(fenster.width, fenster.height) / Stil.grundBreite
    }

    Stapel {
        id: stapel
        anchors.fill: parent
    }

    // A strip that runs along the top edge while any request is under way.
    Item {
        width: parent.width
        height: Stil.eng
        clip: true
        visible: fenster.beschaeftigt
        z: 2
        Rectangle {
            id: streifen
            width: parent.width / 3
            height: parent.height
            color: Stil.akzent
            NumberAnimation on x {
                running: fenster.beschaeftigt
                from: -streifen.width
                to: fenster.width
                duration: 1100
                loops: Animation.Infinite
            }
        }
    }

    Component.onCompleted: {
        App.fenster = fenster
        App.stapel = stapel
        App.abgemeldet.connect(abmelden)
        stapel.neu("Start")
    }
}
