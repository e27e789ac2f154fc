import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "../bausteine"

// The phone's application window: the cover on the home screen, the orientations the phone
// allows, and on the phone's page stack the first page, once the service has said whether
// someone is signed in: phone apps show no start screen of their own. Back is the swipe,
// and on a desktop the Escape or back key, which goes through App.zurueck. bereit() says
// that the stack can take pages.
ApplicationWindow {
    id: fenster

    // True while any request is under way.
    readonly property bool beschaeftigt: App.beschaeftigt
    // The desktop's start screen (a name in seiten/), which the phone does without.
    property string startseite: ""
    // The app is in front, not in the background: the camera runs only then.
    readonly property bool imVordergrund: applicationActive

    signal bereit()

    cover: Qt.resolvedUrl("Deckblatt.qml")
    allowedOrientations: defaultAllowedOrientations
    focus: true

    Keys.onBackPressed: event.accepted = App.zurueck()
    Keys.onEscapePressed: event.accepted = App.zurueck()

    Stapel {
        id: stapel
        seiten: fenster.pageStack
    }
    Startpruefung {
        id: pruefung
        onGescheitert: App.neu("Haupt", { meldung: satz })
    }

    Component.onCompleted: {
        App.fenster = fenster
        App.stapel = stapel
        bereit()
        pruefung.pruefen()
    }
}
