pragma Singleton
import QtQuick 2.6

// The look of the app in one place: every size and colour of the desktop's pages.
QtObject {
    readonly property color grund: "#f3f5f2"
    readonly property color karte: "#ffffff"
    readonly property color haupt: "#17735a"
    readonly property color hauptHell: "#dcefe7"
    readonly property color akzent: "#f0a830"
    readonly property color text: "#1d2925"
    readonly property color textLeise: "#63716c"
    readonly property color linie: "#dfe5e1"
    readonly property color fehler: "#b3261e"
    readonly property color fehlerHell: "#fbe9e7"
    readonly property color fehlerRand: "#f0b8b2"
    readonly property color erfolgRand: "#a9d8c5"
    readonly property color hinweisHell: "#fff4dc"
    readonly property color hinweisRand: "#f3d28f"
    readonly property color balken: "#7fb8a5"
    readonly property color aufHaupt: "#ffffff"
    // Quieter text on haupt.
    readonly property color aufHauptLeise: "#dcefe7"
    // Behind lists that lie over the page.
    readonly property color schleier: "#80000000"

    // Every size is given for a screen 540 pixels across and grows with the shorter side
    // of the window (set by gassenhupf.qml), so 1080×1920 shows the same page twice as
    // large and a taller phone shows more rows rather than larger ones.
    readonly property int grundBreite: 540
    readonly property int grundHoehe: 960
    property real faktor: 1
    function skaliert(n) { return Math.round(n * faktor) }

    // Gaps and paddings, from a hairline to the page margin.
    readonly property int haar: Math.max(1, skaliert(1))
    readonly property int fein: skaliert(2)
    readonly property int knapp: skaliert(3)
    readonly property int eng: skaliert(4)
    readonly property int schmal: skaliert(6)
    readonly property int klein: skaliert(8)
    readonly property int luft: skaliert(10)
    readonly property int mittel: skaliert(12)
    readonly property int innen: skaliert(14)
    readonly property int abstand: skaliert(16)
    readonly property int rand: skaliert(20)
    readonly property int weit: skaliert(24)

    readonly property int radiusKlein: skaliert(8)
    readonly property int radiusMittel: skaliert(10)
    readonly property int radius: skaliert(14)

    // Heights and widths of the building blocks.
    readonly property int zeilenhoehe: skaliert(56)
    readonly property int knopfhoehe: skaliert(50)
    readonly property int knopfbreite: skaliert(120)
    readonly property int auswahlhoehe: skaliert(44)
    readonly property int kopfhoehe: skaliert(60)
    readonly property int zurueckbreite: skaliert(52)
    readonly property int reiterhoehe: skaliert(66)
    readonly property int reitermarke: skaliert(48)
    readonly property int fortschritthoehe: skaliert(10)
    readonly property int schalterbreite: skaliert(52)
    readonly property int schalterhoehe: skaliert(30)
    readonly property int schalterknopf: skaliert(24)
    readonly property int textbereichhoehe: skaliert(140)
    readonly property int codefeldbreite: skaliert(110)
    readonly property int nachladenZug: skaliert(90)

    // Pictures, symbols and charts.
    readonly property int punkt: skaliert(14)
    readonly property int ladeanzeige: skaliert(44)
    readonly property int ladestrich: skaliert(5)
    readonly property int avatar: skaliert(64)
    readonly property int vorschaubild: skaliert(76)
    readonly property int titelbild: skaliert(170)
    readonly property int titelbildGross: skaliert(180)
    readonly property int diagrammhoehe: skaliert(170)
    readonly property int ring: skaliert(250)
    readonly property int ringKlein: skaliert(240)
    readonly property int ringstaerke: skaliert(18)
    // How long a toast stays, and how long a sign-out can still be undone (ms).
    readonly property int hinweisDauer: 4000
    readonly property int rueckgaengigDauer: 5000

    readonly property int schriftMini: skaliert(12)
    readonly property int schriftKlein: skaliert(14)
    readonly property int schriftMeldung: skaliert(15)
    readonly property int schrift: skaliert(17)
    readonly property int schriftGross: skaliert(21)
    readonly property int schriftZahl: skaliert(22)
    readonly property int schriftTitel: skaliert(25)
    readonly property int schriftAvatar: skaliert(30)
    readonly property int schriftCode: skaliert(36)
    readonly property int schriftPfeil: skaliert(40)
    readonly property int schriftStern: skaliert(44)
    readonly property int schriftRiesig: skaliert(46)
    readonly property int schriftPlatzhalter: skaliert(48)
    readonly property int schriftLogo: skaliert(52)
    // Whether text that stands out is set in bold.
    readonly property bool fettschrift: true
}
