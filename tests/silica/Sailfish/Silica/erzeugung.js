.pragma library

// Turns what an app hands the stack or the window (a URL, a Component or an Item) into an
// object under eltern. Made here, a page's context chain holds only the engine's root context
// and pageStack, as on the phone, not the stand-in's own names.
// Answers { objekt, eigen, elter }; eigen says the object was made here and goes with it.
function erzeugen(quelle, eltern, eigenschaften) {
    var werte = eigenschaften || {}
    if (quelle && typeof quelle.createObject === "function") return aus(quelle, eltern, werte)
    if (quelle && typeof quelle === "object" && quelle.parent !== undefined) {
        var elter = quelle.parent
        for (var name in werte) quelle[name] = werte[name]
        quelle.parent = eltern
        return { objekt: quelle, eigen: false, elter: elter }
    }
    return aus(Qt.createComponent(String(quelle)), eltern, werte)
}

function aus(komponente, eltern, werte) {
    if (komponente.status !== 1 /* Component.Ready */)
        throw new Error("Sailfish.Silica-Attrappe: " + komponente.errorString())
    var objekt = komponente.createObject(eltern, werte)
    if (!objekt) throw new Error("Sailfish.Silica-Attrappe: " + komponente.errorString())
    return { objekt: objekt, eigen: true, elter: null }
}

// The nearest SilicaFlickable or SilicaListView above item, as menus, placeholders and
// decorators find theirs on the phone.
function flickable(item) {
    return vorfahr(item, "quickScroll")
}

// The nearest Dialog above item, for its DialogHeader.
function dialog(item) {
    return vorfahr(item, "canAccept")
}

// The Page above item, whose leaving a remorse on it follows.
function seite(item) {
    return vorfahr(item, "backNavigation")
}

function vorfahr(item, merkmal) {
    for (var p = item ? item.parent : null; p; p = p.parent)
        if (p[merkmal] !== undefined) return p
    return null
}

function nachOben(flick) {
    flick.contentY = flick.originY
}

function nachUnten(flick) {
    flick.contentY = flick.originY + Math.max(0, flick.contentHeight - flick.height)
}
