import QtQuick 2.6
import "../bausteine"
import "../plattform"

// The five main pages behind the tabs. Each is made when first chosen and then kept.
Item {
    id: haupt
    objectName: "haupt"

    // A note for the first page, for example after registration.
    property string meldung: ""
    // The user has just signed in or registered on the way here.
    property bool nachAnmeldung: false
    property string gewaehlt: "Heute"
    signal aktualisieren()

    readonly property var reiter: [
        { name: "Heute", text: "Heute", zeichen: "☀" },
        { name: "Rangliste", text: "Rang", zeichen: "♛" },
        { name: "Challenges", text: "Challenges", zeichen: "⚑" },
        { name: "Gutscheine", text: "Gutscheine", zeichen: "✂" },
        { name: "Mehr", text: "Mehr", zeichen: "☰" }
    ]

    // A tab chosen again loads its page afresh and shows it from the top, and a page whose
    // last load failed loads afresh too.
    function waehlen(name) {
        var nochmal = name === gewaehlt
        gewaehlt = name
        for (var i = 0; i < reiter.length; ++i) {
            var seite = seiten.itemAt(i).item
            if (reiter[i].name !== name || !seite) continue
            if (nochmal) seite.flaeche.contentY = seite.flaeche.originY
            if (nochmal || seite.ladefehler) seite.aktualisieren()
        }
    }

    // The page of the tab shown, which takes the notes for the page on top.
    function gezeigt() {
        for (var i = 0; i < seiten.count; ++i)
            if (seiten.itemAt(i).visible) return seiten.itemAt(i).item
        return null
    }

    // Back on another tab goes to the first one, as the phone's own apps do.
    function zurueckInnen() {
        if (gewaehlt === reiter[0].name) return false
        waehlen(reiter[0].name)
        return true
    }

    onAktualisieren: {
        for (var i = 0; i < seiten.count; ++i) {
            var lader = seiten.itemAt(i)
            if (lader.visible && lader.item) lader.item.aktualisieren()
        }
    }

    // Steps are polled only while they are shown.
    Binding {
        target: Schritte
        property: "aktiv"
        value: haupt.gewaehlt === "Heute"
    }

    Repeater {
        id: seiten
        model: haupt.reiter
        Loader {
            width: haupt.width
            anchors.top: parent.top
            anchors.bottom: leiste.top
            visible: modelData.name === haupt.gewaehlt
            active: visible || item !== null
            source: modelData.name === "Heute" ? "" : App.bereichSeite(modelData.name) + ".qml"
            Component.onCompleted: {
                if (modelData.name === "Heute")
                    setSource("Heute.qml", { meldung: haupt.meldung, nachAnmeldung: haupt.nachAnmeldung })
            }
            onLoaded: if (item.objectName === "ohneKonto") item.bereich = modelData.name
        }
    }

    Reiterleiste {
        id: leiste
        anchors.bottom: parent.bottom
        reiter: haupt.reiter
        gewaehlt: haupt.gewaehlt
        onGewaehltWorden: haupt.waehlen(name)
    }
}
