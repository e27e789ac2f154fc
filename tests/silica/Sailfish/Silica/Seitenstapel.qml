import QtQuick 2.6
import "erzeugung.js" as Erzeugung

// The window's page stack (PageStack). Animated operations finish a moment later, with
// busy true in between, so page logic cannot rely on a page being active at once; until
// then currentPage and depth keep their old values. A push, pop or replace while busy is
// ignored with a warning, as on the phone: it does not wait.
Item {
    id: stapel

    readonly property Item currentPage: intern.gezeigt.length
                                        ? intern.gezeigt[intern.gezeigt.length - 1].seite : null
    readonly property int depth: intern.gezeigt.length
    readonly property bool busy: uebergang.running
    readonly property bool acceptAnimationRunning: false

    function push(page, properties, operationType) {
        if (intern.beschaeftigt("push")) return null
        var neu = intern.halter(page, properties)
        intern.wechseln(intern.eintraege.concat([neu]), operationType)
        return neu.seite
    }

    // Pops the top page, or every page above page; the last page stays.
    function pop(page, operationType) {
        if (intern.beschaeftigt("pop")) return null
        var bis = page ? intern.stelle(page) : intern.eintraege.length - 2
        if (bis < 0 || bis >= intern.eintraege.length - 1) return null
        var oben = currentPage
        intern.wechseln(intern.eintraege.slice(0, bis + 1), operationType)
        return oben
    }

    function replace(page, properties, operationType) {
        if (intern.beschaeftigt("replace")) return null
        return replaceAbove(depth > 1 ? intern.eintraege[depth - 2].seite : null, page,
                            properties, operationType)
    }

    function replaceAbove(existingPage, page, properties, operationType) {
        if (intern.beschaeftigt("replaceAbove")) return null
        var neu = intern.halter(page, properties)
        var bis = existingPage ? intern.stelle(existingPage) : -1
        intern.wechseln(intern.eintraege.slice(0, bis + 1).concat([neu]), operationType)
        return neu.seite
    }

    function pushAttached(page, properties) {
        completeAnimation()
        var oben = intern.oben
        if (oben.angehaengt) intern.entsorgen(oben.angehaengt)
        oben.angehaengt = intern.halter(page, properties)
        oben.angehaengt.besitzer = oben
        return oben.angehaengt.seite
    }

    function popAttached(page, operationType) {
        var besitzer = intern.oben && intern.oben.besitzer ? intern.oben.besitzer : intern.oben
        if (besitzer !== intern.oben) pop(besitzer.seite, operationType)
        if (!besitzer.angehaengt) return null
        var seite = besitzer.angehaengt.seite
        intern.entsorgen(besitzer.angehaengt)
        besitzer.angehaengt = null
        return seite
    }

    function clear() {
        completeAnimation()
        intern.wechseln([], PageStackAction.Immediate)
    }

    function completeAnimation() {
        if (!uebergang.running) return
        uebergang.stop()
        intern.abschliessen()
    }

    function find(fn) {
        for (var i = intern.gezeigt.length - 1; i >= 0; --i)
            if (fn(intern.gezeigt[i].seite)) return intern.gezeigt[i].seite
        return null
    }

    // What the user's swipe back does: refused where the page forbids it; a dialog rejects.
    function navigateBack(operationType) {
        var seite = currentPage
        if (!seite || depth < 2 || !seite.backNavigation || intern.beschaeftigt("navigateBack"))
            return
        if (intern.istDialog(seite)) seite.reject()
        else pop(undefined, operationType)
    }

    // What the user's swipe forward does: on a dialog it accepts, else it goes to the
    // attached page.
    function navigateForward(operationType) {
        var oben = intern.oben
        if (!oben || !oben.seite.forwardNavigation) return
        if (intern.istDialog(oben.seite)) {
            oben.seite.accept()
            return
        }
        if (!oben.angehaengt || intern.beschaeftigt("navigateForward")) return
        intern.wechseln(intern.eintraege.concat([oben.angehaengt]), operationType)
    }

    function nextPage(fromPage) {
        var i = intern.stelle(fromPage || currentPage)
        if (i < 0) return null
        if (i + 1 < depth) return intern.gezeigt[i + 1].seite
        return intern.gezeigt[i].angehaengt ? intern.gezeigt[i].angehaengt.seite : null
    }

    function previousPage(fromPage) {
        var i = intern.stelle(fromPage || currentPage)
        return i > 0 ? intern.gezeigt[i - 1].seite : null
    }

    Component {
        id: halterVorlage
        Halter {
            anchors.fill: parent
        }
    }

    Timer {
        id: uebergang
        interval: 20
        onTriggered: intern.abschliessen()
    }

    QtObject {
        id: intern

        property var eintraege: []
        // The stack as currentPage and depth show it: eintraege once a change is done.
        property var gezeigt: []
        readonly property Item oben: eintraege.length ? eintraege[eintraege.length - 1] : null
        property Item vorher: null
        property var weg: []

        function halter(page, properties) {
            var h = halterVorlage.createObject(stapel, { stapel: stapel })
            var ergebnis = Erzeugung.erzeugen(page, h, properties)
            h.seite = ergebnis.objekt
            h.eigen = ergebnis.eigen
            h.vorherigerElter = ergebnis.elter
            return h
        }

        function istDialog(seite) {
            return seite.canAccept !== undefined && typeof seite.reject === "function"
        }

        function beschaeftigt(was) {
            if (!uebergang.running) return false
            console.warn("Sailfish.Silica-Attrappe: pageStack." + was
                         + "() während eines Seitenwechsels (busy) wird ignoriert")
            return true
        }

        // The place of seite on the stack as shown (the same as eintraege while not busy).
        function stelle(seite) {
            for (var i = 0; i < gezeigt.length; ++i)
                if (gezeigt[i].seite === seite) return i
            return -1
        }

        // Makes neu the stack; the old top page deactivates, the new one activates, and
        // entries no longer on the stack go once the change is done.
        function wechseln(neu, operationType) {
            var alt = oben
            weg = eintraege.filter(function (h) { return neu.indexOf(h) < 0 })
            eintraege = neu
            if (alt !== oben) {
                vorher = alt
                if (alt) alt.zustand = PageStatus.Deactivating
                if (oben) {
                    oben.visible = true
                    oben.zustand = PageStatus.Activating
                }
            }
            if (operationType === PageStackAction.Immediate) abschliessen()
            else uebergang.start()
        }

        function abschliessen() {
            if (vorher && vorher !== oben) {
                vorher.zustand = PageStatus.Inactive
                vorher.visible = false
            }
            vorher = null
            gezeigt = eintraege
            if (oben) oben.zustand = PageStatus.Active
            weg.forEach(function (h) {
                if (!(h.besitzer && h.besitzer.angehaengt === h)) intern.entsorgen(h)
            })
            weg = []
        }

        // Pages the stack made go with their entry; an item handed in returns to its parent.
        // A page goes by itself before its holder, as the app's own destroy() would do it:
        // taken along as a child, its items would lose their parent while their bindings
        // still run.
        function entsorgen(h) {
            h.zustand = PageStatus.Inactive
            if (h.angehaengt) entsorgen(h.angehaengt)
            if (h.eigen) h.seite.destroy()
            else h.seite.parent = h.vorherigerElter
            h.destroy()
        }
    }
}
