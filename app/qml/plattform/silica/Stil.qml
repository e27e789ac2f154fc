pragma Singleton
import QtQuick 2.6
import Sailfish.Silica 1.0

// The look of the app on the phone: each name of the desktop's Stil, given by the phone's
// Theme, so the user's ambience decides the colours and the phone's scale the sizes. The
// campaign's own colour stays only where it means something: a goal reached (the progress
// ring and bar, the day chart), the chosen stars, the walker in motion.
QtObject {
    readonly property color grund: "transparent"
    readonly property color karte: "transparent"
    readonly property color haupt: Theme.highlightColor
    readonly property color hauptHell: Theme.rgba(Theme.highlightBackgroundColor, Theme.opacityLow)
    readonly property color akzent: "#f0a830"
    readonly property color text: Theme.primaryColor
    readonly property color textLeise: Theme.secondaryColor
    readonly property color linie: Theme.rgba(Theme.primaryColor, Theme.opacityFaint)
    readonly property color fehler: Theme.errorColor
    readonly property color fehlerHell: Theme.rgba(Theme.errorColor, Theme.opacityFaint)
    readonly property color fehlerRand: Theme.rgba(Theme.errorColor, Theme.opacityLow)
    readonly property color erfolgRand: Theme.rgba(Theme.highlightColor, Theme.opacityLow)
    readonly property color hinweisHell: Theme.rgba(Theme.highlightBackgroundColor, Theme.opacityFaint)
    readonly property color hinweisRand: Theme.rgba(Theme.highlightColor, Theme.opacityLow)
    readonly property color balken: Theme.secondaryHighlightColor
    // Text and marks on a surface in haupt, and quieter text there.
    readonly property color aufHaupt: Theme.highlightDimmerColor
    readonly property color aufHauptLeise: Theme.rgba(Theme.highlightDimmerColor, Theme.opacityOverlay)
    readonly property color schleier: Theme.rgba(Theme.highlightDimmerColor, Theme.opacityOverlay)

    // The phone's Theme is already given for its screen; the few sizes it has no name for
    // grow with its pixel ratio.
    readonly property int grundBreite: 540
    readonly property int grundHoehe: 960
    readonly property real faktor: Theme.pixelRatio
    function skaliert(n) { return Math.round(n * faktor) }

    readonly property int haar: Math.max(1, skaliert(1))
    readonly property int fein: skaliert(2)
    readonly property int knapp: skaliert(3)
    readonly property int eng: skaliert(4)
    readonly property int schmal: Theme.paddingSmall
    readonly property int klein: Theme.paddingSmall
    readonly property int luft: Theme.paddingMedium
    readonly property int mittel: Theme.paddingMedium
    readonly property int innen: Theme.paddingMedium
    readonly property int abstand: Theme.paddingMedium
    readonly property int rand: Theme.horizontalPageMargin
    readonly property int weit: Theme.paddingLarge

    readonly property int radiusKlein: Theme.paddingSmall
    readonly property int radiusMittel: Theme.paddingMedium
    readonly property int radius: Theme.paddingMedium

    readonly property int zeilenhoehe: Theme.itemSizeSmall
    readonly property int knopfhoehe: Theme.itemSizeExtraSmall
    readonly property int knopfbreite: Theme.buttonWidthSmall
    readonly property int auswahlhoehe: Theme.itemSizeExtraSmall
    readonly property int kopfhoehe: Theme.itemSizeLarge
    readonly property int zurueckbreite: Theme.itemSizeSmall
    readonly property int reiterhoehe: Theme.itemSizeMedium
    readonly property int reitermarke: Theme.iconSizeMedium
    readonly property int fortschritthoehe: Theme.paddingSmall
    readonly property int schalterbreite: Theme.iconSizeMedium
    readonly property int schalterhoehe: Theme.iconSizeSmall
    readonly property int schalterknopf: Theme.iconSizeSmall
    readonly property int textbereichhoehe: Theme.itemSizeHuge
    readonly property int codefeldbreite: Theme.buttonWidthSmall
    readonly property int nachladenZug: Theme.itemSizeLarge

    readonly property int punkt: Theme.paddingLarge
    readonly property int ladeanzeige: Theme.iconSizeLarge
    readonly property int ladestrich: Theme.paddingSmall
    readonly property int avatar: Theme.iconSizeLarge
    readonly property int vorschaubild: Theme.itemSizeLarge
    readonly property int titelbild: Theme.itemSizeHuge
    readonly property int titelbildGross: Theme.itemSizeHuge
    readonly property int diagrammhoehe: Theme.itemSizeHuge
    readonly property int ring: 2 * Theme.itemSizeHuge
    readonly property int ringKlein: 2 * Theme.itemSizeHuge
    readonly property int ringstaerke: Theme.paddingLarge
    readonly property int hinweisDauer: 4000
    readonly property int rueckgaengigDauer: 5000

    readonly property int schriftMini: Theme.fontSizeTiny
    readonly property int schriftKlein: Theme.fontSizeExtraSmall
    readonly property int schriftMeldung: Theme.fontSizeSmall
    readonly property int schrift: Theme.fontSizeMedium
    readonly property int schriftGross: Theme.fontSizeLarge
    readonly property int schriftZahl: Theme.fontSizeLarge
    readonly property int schriftTitel: Theme.fontSizeExtraLarge
    readonly property int schriftAvatar: Theme.fontSizeExtraLarge
    readonly property int schriftCode: Theme.fontSizeHuge
    readonly property int schriftPfeil: Theme.fontSizeHuge
    readonly property int schriftStern: Theme.fontSizeHuge
    readonly property int schriftRiesig: Theme.fontSizeHuge
    readonly property int schriftPlatzhalter: Theme.fontSizeHuge
    readonly property int schriftLogo: Theme.fontSizeHuge
    // The phone sets no text in bold; what stands out does so by size and colour.
    readonly property bool fettschrift: false
}
