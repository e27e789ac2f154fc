import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// The app's root item: the page stack, and the cover that the home screen shows while the
// app is in the background. deactivate() sends the app there, as the home screen would, and
// the cover becomes active; activate() brings the app back.
Item {
    id: fenster

    property var initialPage
    property var cover
    readonly property Item pageStack: stapel
    readonly property int defaultAllowedOrientations: Orientation.Portrait
    property int allowedOrientations: defaultAllowedOrientations
    readonly property bool applicationActive: intern.aktiv
    property real bottomMargin: 0
    readonly property int deviceOrientation: width > height ? Orientation.Landscape
                                                            : Orientation.Portrait
    readonly property int orientation: deviceOrientation & allowedOrientations
                                       ? deviceOrientation : Orientation.Portrait

    function activate() {
        intern.aktivSetzen(true)
    }

    function deactivate() {
        intern.aktivSetzen(false)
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
        width: 234
        height: 374
    }

    // Another cover takes the place of the one shown (none: the home screen shows none).
    onCoverChanged: if (intern.fertig) intern.deckblattMachen()

    QtObject {
        id: intern

        property bool aktiv: true
        property bool fertig: false
        // What Erzeugung made of the cover: { objekt, eigen, elter }, or null.
        property var deckblatt: null

        // A cover the window made goes; one handed in returns to its parent.
        function deckblattMachen() {
            if (deckblatt && deckblatt.eigen) deckblatt.objekt.destroy()
            else if (deckblatt) deckblatt.objekt.parent = deckblatt.elter
            deckblatt = fenster.cover ? Erzeugung.erzeugen(fenster.cover, deckblattHalter, {}) : null
        }

        function aktivSetzen(aktiv) {
            if (aktiv === intern.aktiv) return
            intern.aktiv = aktiv
            deckblattHalter.zustand = aktiv ? Cover.Deactivating : Cover.Activating
            deckblattHalter.zustand = aktiv ? Cover.Inactive : Cover.Active
        }
    }

    Component.onCompleted: {
        __silicaSeitenstapel.setzen(stapel)
        if (initialPage) stapel.push(initialPage, {}, PageStackAction.Immediate)
        intern.deckblattMachen()
        intern.fertig = true
    }
}
