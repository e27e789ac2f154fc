import QtQuick 2.6
import "."
import "../bausteine"

// The desktop's window: the stack of pages with a busy bar over all of them; back is the
// Escape key (or the phone's back key). bereit() says that the stack can take pages; the
// start page comes right after it.
Rectangle {
    id: fenster

    // True while any request is under way.
    readonly property bool beschaeftigt: App.beschaeftigt
    // The page the app starts with (a name in seiten/).
    property string startseite: ""
    // The app is in front, not in the background: the camera runs only then.
    readonly property bool imVordergrund: Qt.application.state === Qt.ApplicationActive

    signal bereit()

    // Only the first size of a desktop window; phones show the app full screen.
    width: Stil.grundBreite
    height: Stil.grundHoehe
    color: Stil.grund
    focus: true

    Keys.onBackPressed: event.accepted = App.zurueck()
    Keys.onEscapePressed: event.accepted = App.zurueck()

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
        bereit()
        App.neu(startseite)
    }
}
