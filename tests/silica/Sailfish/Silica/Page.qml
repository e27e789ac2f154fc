import QtQuick 2.6

// One screen of the app. The page stack's holder is its parent and gives it its status and
// size. A page turns with the device (the window's shape) only to an orientation that both
// it and the window allow; by default it allows portrait only, as on a phone. A page that
// does not turn keeps its portrait size and lies turned in a landscape window.
Item {
    id: seite

    readonly property int status: parent && parent.zustand !== undefined ? parent.zustand
                                                                          : PageStatus.Inactive
    property int allowedOrientations: Orientation.Portrait
    property bool backNavigation: true
    property bool forwardNavigation: true
    readonly property bool canNavigateForward: forwardNavigation && !!parent && !!parent.angehaengt
    property bool showNavigationIndicator: true
    property int navigationStyle: PageNavigation.Horizontal
    readonly property int orientation: intern.ausrichtung
    readonly property bool isPortrait: (orientation & Orientation.PortraitMask) !== 0
    readonly property bool isLandscape: (orientation & Orientation.LandscapeMask) !== 0

    width: intern.gedreht ? intern.hoehe : intern.breite
    height: intern.gedreht ? intern.breite : intern.hoehe
    x: (intern.breite - width) / 2
    y: (intern.hoehe - height) / 2
    rotation: intern.gedreht ? 90 : 0

    QtObject {
        id: intern

        readonly property Item fenster: seite.parent && seite.parent.fenster !== undefined
                                        ? seite.parent.fenster : null
        readonly property real breite: seite.parent ? seite.parent.width : 0
        readonly property real hoehe: seite.parent ? seite.parent.height : 0
        readonly property int geraet: fenster ? fenster.deviceOrientation : Orientation.Portrait
        readonly property int erlaubt: seite.allowedOrientations
                                       & (fenster ? fenster.allowedOrientations : Orientation.All)
        readonly property int ausrichtung: geraet & erlaubt ? geraet
                                           : erlaubt & Orientation.Portrait || !erlaubt
                                             ? Orientation.Portrait : Orientation.Landscape
        // The page's orientation and the window's shape differ.
        readonly property bool gedreht: ((ausrichtung & Orientation.LandscapeMask) !== 0)
                                        !== (breite > hoehe)
    }
}
