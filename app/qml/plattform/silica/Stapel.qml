import QtQuick 2.6
import Sailfish.Silica 1.0

// The app's pages on the phone's page stack. Pages are the files in seiten/, named without
// ".qml". The desktop's tab host "Haupt" has no place on the phone: there the first page is
// the today page, whose rows and pulley lead to the other areas (App.bereichOeffnen), so
// "Haupt" opens it.
Item {
    id: stapel

    // The window's page stack.
    property var seiten: null
    readonly property int tiefe: seiten ? seiten.depth : 0
    readonly property Item oben: seiten ? seiten.currentPage : null

    function datei(name) {
        return Qt.resolvedUrl("../seiten/" + (name === "Haupt" ? "Heute" : name) + ".qml")
    }

    // A change while the stack still moves lets that move end first.
    function ruhig() {
        if (seiten.busy) seiten.completeAnimation()
        return seiten
    }

    function oeffnen(name, eigenschaften) {
        return ruhig().push(datei(name), eigenschaften || {})
    }

    // The page below loads afresh by itself once it is on top again (Seite).
    function zurueck() {
        if (tiefe < 2) return false
        ruhig().pop()
        return true
    }

    function darunter(seite) { return seiten.previousPage(seite) }

    // Back to the given page, in one step however many lie above it.
    function zurueckZu(seite) { ruhig().pop(seite) }

    // The given page and those above it give way to the named one, in one step.
    function ersetzen(seite, name, eigenschaften) {
        return ruhig().replaceAbove(darunter(seite), datei(name), eigenschaften || {})
    }

    // Everything goes; the named page is the only one. The app's first page comes as a
    // window's initial page does, without sliding in.
    function neu(name, eigenschaften) {
        if (tiefe === 0) return seiten.push(datei(name), eigenschaften || {}, PageStackAction.Immediate)
        return ruhig().replaceAbove(null, datei(name), eigenschaften || {})
    }

    visible: false
}
