import QtQuick 2.6
import QtQuick.Window 2.2
import "erzeugung.js" as Erzeugung

// The app's root item: the page stack, and the cover that the home screen shows while the
// app is in the background. applicationActive is Qt.application.active: the app is active
// while its window is. deactivate() sends the app to the home screen as the phone's home
// gesture does (the window hides and loses activation, the cover becomes active);
// activate() brings it back. __silicaTelefon.verdeckt stands for another app, the lock
// screen or a dark display: the window hides and the cover is not shown either. A window
// that shows gets the activation, as the phone gives it to an app it starts.
Item {
    id: fenster

    property var initialPage
    property var cover
    readonly property Item pageStack: stapel
    readonly property int defaultAllowedOrientations: Orientation.Portrait | Orientation.Landscape
                                                      | Orientation.LandscapeInverted
    property int allowedOrientations: defaultAllowedOrientations
    readonly property bool applicationActive: Qt.application.active
    property real bottomMargin: 0
    readonly property int deviceOrientation: width > height ? Orientation.Landscape
                                                            : Orientation.Portrait
    readonly property int orientation: stapel.currentPage ? stapel.currentPage.orientation
                                                          : Orientation.Portrait

    function activate() {
        intern.imHintergrund = false
        intern.zeigen()
    }

    function deactivate() {
        intern.imHintergrund = true
        intern.verbergen()
    }

    implicitWidth: 540
    implicitHeight: 960

    // The dark ambience's wallpaper, plain, so that the theme's light text shows.
    Rectangle {
        anchors.fill: fenster
        color: Theme.highlightDimmerColor
    }

    Seitenstapel {
        id: stapel
        anchors.fill: fenster
    }

    // The home screen's cover, 234 × 374 on a phone 540 pixels across; not drawn here.
    Halter {
        id: deckblattHalter
        width: Theme.coverSizeLarge.width
        height: Theme.coverSizeLarge.height
    }

    // Another cover takes the place of the one shown (none: the home screen shows none).
    onCoverChanged: if (intern.fertig) intern.deckblattMachen()

    Connections {
        target: fenster.Window.window
        function onVisibleChanged() {
            if (target.visible && !intern.imHintergrund) aktivieren.start()
        }
    }

    // Asks for the activation until the shown window has it: asked before the window is
    // mapped, the request is lost.
    Timer {
        id: aktivieren
        interval: 20
        repeat: true
        onTriggered: {
            var w = fenster.Window.window
            if (!w || !w.visible || w.active) stop()
            else w.requestActivate()
        }
    }

    Connections {
        target: __silicaTelefon
        function onVerdecktChanged() {
            if (__silicaTelefon.verdeckt) intern.verbergen()
            else if (!intern.imHintergrund) intern.zeigen()
        }
    }

    QtObject {
        id: intern

        property bool fertig: false
        // Sent to the home screen by deactivate().
        property bool imHintergrund: false
        readonly property bool deckblattGezeigt: imHintergrund && !Qt.application.active
                                                 && !__silicaTelefon.verdeckt
        // What Erzeugung made of the cover: { objekt, eigen, elter }, or null.
        property var deckblatt: null

        onDeckblattGezeigtChanged: {
            deckblattHalter.zustand = deckblattGezeigt ? Cover.Activating : Cover.Deactivating
            deckblattHalter.zustand = deckblattGezeigt ? Cover.Active : Cover.Inactive
        }

        // A cover the window made goes; one handed in returns to its parent.
        function deckblattMachen() {
            if (deckblatt && deckblatt.eigen) deckblatt.objekt.destroy()
            else if (deckblatt) deckblatt.objekt.parent = deckblatt.elter
            deckblatt = fenster.cover ? Erzeugung.erzeugen(fenster.cover, deckblattHalter, {}) : null
        }

        function zeigen() {
            var w = fenster.Window.window
            if (!w || __silicaTelefon.verdeckt) return
            w.show()
            w.raise()
            aktivieren.start()
        }

        function verbergen() {
            var w = fenster.Window.window
            if (w) w.hide()
        }
    }

    Component.onCompleted: {
        __silicaSeitenstapel.setzen(stapel)
        if (initialPage) stapel.push(initialPage, {}, PageStackAction.Immediate)
        intern.deckblattMachen()
        intern.fertig = true
        if (Window.window && Window.window.visible) aktivieren.start()
    }
}
