import QtQuick 2.6

// One screen of the app. The page stack's holder is its parent and gives it its status and
// size.
Item {
    id: seite

    readonly property int status: parent && parent.zustand !== undefined ? parent.zustand
                                                                          : PageStatus.Inactive
    property int allowedOrientations: Orientation.All
    property bool backNavigation: true
    property bool forwardNavigation: true
    readonly property bool canNavigateForward: forwardNavigation && !!parent && !!parent.angehaengt
    property bool showNavigationIndicator: true
    property int navigationStyle: PageNavigation.Horizontal
    readonly property int orientation: width > height
                                       && (allowedOrientations & Orientation.LandscapeMask)
                                       ? Orientation.Landscape : Orientation.Portrait
    readonly property bool isPortrait: (orientation & Orientation.PortraitMask) !== 0
    readonly property bool isLandscape: (orientation & Orientation.LandscapeMask) !== 0

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
}
