import QtQuick 2.6
import "."

// The pages on top of each other; only the top one shows. Pages are the files in
// seiten/, named without ".qml".
Item {
    id: stapel

    property var seiten: []
    readonly property int tiefe: seiten.length
    readonly property Item oben: seiten.length > 0 ? seiten[seiten.length - 1] : null

    function erzeugen(name, eigenschaften) {
        var bauplan = Qt.createComponent(Qt.resolvedUrl("../seiten/" + name + ".qml"))
        if (bauplan.status !== Component.Ready) {
            console.error(bauplan.errorString())
            return null
        }
        var seite = bauplan.createObject(stapel, eigenschaften || {})
        seite.width = Qt.binding(function () { return stapel.width })
        seite.height = Qt.binding(function () { return stapel.height })
        return seite
    }

    function oeffnen(name, eigenschaften) {
        var seite = erzeugen(name, eigenschaften)
        if (!seite) return null
        var liste = seiten
        liste.push(seite)
        seiten = liste
        einfahren.complete() // a page still sliding in takes its place first
        seite.x = width
        einfahren.target = seite
        einfahren.restart()
        return seite
    }

    function zurueck() {
        if (seiten.length < 2) return false
        zurueckZu(darunter(oben))
        return true
    }

    function darunter(seite) {
        var i = seiten.indexOf(seite)
        return i > 0 ? seiten[i - 1] : null
    }

    // Back to the given page, which loads afresh.
    function zurueckZu(seite) {
        var liste = seiten
        while (liste.length > 1 && liste[liste.length - 1] !== seite) liste.pop().destroy()
        liste[liste.length - 1].visible = true
        seiten = liste
        oben.aktualisieren()
    }

    // The given page and those above it give way to the named one.
    function ersetzen(seite, name, eigenschaften) {
        var liste = seiten
        liste.splice(liste.indexOf(seite)).forEach(function (s) { s.destroy() })
        seiten = liste
        return oeffnen(name, eigenschaften)
    }

    // Everything goes; the named page is the only one.
    function neu(name, eigenschaften) {
        var seite = seiten.length > 0 ? ersetzen(seiten[0], name, eigenschaften) : oeffnen(name, eigenschaften)
        einfahren.complete()
        return seite
    }

    NumberAnimation {
        id: einfahren
        property: "x"
        to: 0
        duration: 180
        easing.type: Easing.OutCubic
        onStopped: {
            for (var i = 0; i < stapel.seiten.length - 1; ++i) stapel.seiten[i].visible = false
        }
    }
}
