import QtQuick 2.6
import QtTest 1.2
import Sailfish.Silica 1.0

// The stand-in, driven as the app's phone layer will drive it. Every test gets a new window
// (init) whose first page is seiten/Startseite.qml and whose cover is seiten/Deckblatt.qml.
// The window lies on a stage of its own, since a TestCase is not drawn.
Item {
    id: buehne

    width: 540
    height: 960

    TestCase {
        id: fall

        property Item fenster: null

        name: "Silica"
        when: windowShown

        Component {
            id: fensterVorlage
            ApplicationWindow {
                anchors.fill: parent
                initialPage: Qt.resolvedUrl("seiten/Startseite.qml")
                cover: Qt.resolvedUrl("seiten/Deckblatt.qml")
            }
        }

        Component {
            id: deckblattVorlage
            CoverBackground {
                objectName: "anderes"
            }
        }

        function init() {
            fenster = createTemporaryObject(fensterVorlage, buehne)
        }

        function seite(name) {
            return Qt.resolvedUrl("seiten/" + name + ".qml")
        }

        // Pushes a page and waits until it is active.
        function oeffnen(name, eigenschaften) {
            var neu = pageStack.push(seite(name), eigenschaften)
            tryCompare(neu, "status", PageStatus.Active)
            return neu
        }

        function test_erste_seite() {
            var start = findChild(fenster, "start")
            compare(pageStack, fenster.pageStack)
            compare(pageStack.currentPage, start)
            compare(pageStack.depth, 1)
            compare(start.status, PageStatus.Active)
            compare(findChild(start, "flick").pullDownMenu, findChild(start, "zug"))
        }

        // Push and pop step through the statuses; pop leaves the first page in place.
        function test_schieben_und_zurueck() {
            var start = pageStack.currentPage
            findChild(start, "weiter").clicked()
            var zwei = pageStack.currentPage
            compare(zwei.titel, "zwei")
            compare(pageStack.depth, 2)
            compare(zwei.status, PageStatus.Activating)
            compare(start.status, PageStatus.Deactivating)
            verify(pageStack.busy)
            tryCompare(zwei, "status", PageStatus.Active)
            compare(start.status, PageStatus.Inactive)
            verify(!pageStack.busy)

            pageStack.navigateBack()
            compare(start.status, PageStatus.Activating)
            tryCompare(start, "status", PageStatus.Active)
            compare(pageStack.depth, 1)
            pageStack.navigateBack()
            compare(pageStack.depth, 1)
            compare(pageStack.pop(), null)
        }

        // Pages the stack made go as a whole: their items keep their parents while they go.
        function test_seite_geht_ganz() {
            oeffnen("Ankerseite")
            pageStack.pop()
            tryCompare(pageStack, "depth", 1)
            oeffnen("Ankerseite")
            pageStack.replace(seite("Zweitseite"), {}, PageStackAction.Immediate)
            compare(pageStack.currentPage.objectName, "zwei")
        }

        function test_stapel_operationen() {
            var start = pageStack.currentPage
            var zwei = pageStack.push(seite("Zweitseite"), { titel: "a" }, PageStackAction.Immediate)
            compare(zwei.status, PageStatus.Active)
            zwei.backNavigation = false
            pageStack.navigateBack()
            compare(pageStack.currentPage, zwei)

            var drei = pageStack.replace(seite("Zweitseite"), { titel: "b" }, PageStackAction.Immediate)
            compare(pageStack.depth, 2)
            compare(pageStack.previousPage(drei), start)
            compare(pageStack.find(function (p) { return p.objectName === "start" }), start)

            var angehaengt = pageStack.pushAttached(seite("Zweitseite"), { titel: "c" })
            verify(drei.canNavigateForward)
            compare(pageStack.nextPage(drei), angehaengt)
            pageStack.navigateForward(PageStackAction.Immediate)
            compare(pageStack.currentPage, angehaengt)
            compare(pageStack.depth, 3)

            pageStack.pop(start, PageStackAction.Immediate)
            compare(pageStack.currentPage, start)
            pageStack.clear()
            compare(pageStack.depth, 0)
            compare(start.status, PageStatus.Inactive)
        }

        function test_zugmenue() {
            var start = pageStack.currentPage
            var eintrag = findChild(start, "aktualisieren")
            verify(eintrag.visible)
            eintrag.clicked()
            compare(start.aktualisiert, 0)
            tryCompare(start, "aktualisiert", 1)
        }

        function test_dialog_data() {
            return [
                { tag: "annehmen geht zurück", schritt: "annehmen", ziel: false, tiefe: 1,
                  oben: "start", angenommen: 1, abgelehnt: 0, ergebnis: DialogResult.Accepted },
                { tag: "annehmen geht zum Ziel", schritt: "annehmen", ziel: true, tiefe: 3,
                  oben: "zwei", angenommen: 1, abgelehnt: 0, ergebnis: DialogResult.Accepted },
                { tag: "über den Kopf annehmen", schritt: "kopf", ziel: false, tiefe: 1,
                  oben: "start", angenommen: 1, abgelehnt: 0, ergebnis: DialogResult.Accepted },
                { tag: "zurück lehnt ab", schritt: "zurueck", ziel: true, tiefe: 1,
                  oben: "start", angenommen: 0, abgelehnt: 1, ergebnis: DialogResult.Rejected },
                { tag: "gesperrt", schritt: "gesperrt", ziel: false, tiefe: 2,
                  oben: "frage", angenommen: 0, abgelehnt: 0, ergebnis: DialogResult.None }
            ]
        }

        function test_dialog(zeile) {
            var frage = oeffnen("Frage")
            var angenommen = signalSpy.createObject(fall, { target: frage, signalName: "accepted" })
            var abgelehnt = signalSpy.createObject(fall, { target: frage, signalName: "rejected" })
            var fertig = signalSpy.createObject(fall, { target: frage, signalName: "done" })
            var gesperrt = signalSpy.createObject(fall, { target: frage, signalName: "acceptBlocked" })
            if (zeile.ziel) frage.acceptDestination = seite("Zweitseite")
            if (zeile.schritt === "annehmen") frage.accept()
            else if (zeile.schritt === "kopf") mouseClick(findChild(frage, "frageKopf"))
            else if (zeile.schritt === "zurueck") pageStack.navigateBack()
            else {
                frage.canAccept = false
                frage.accept()
                compare(gesperrt.count, 1)
            }
            compare(angenommen.count, zeile.angenommen)
            compare(abgelehnt.count, zeile.abgelehnt)
            compare(fertig.count, zeile.angenommen + zeile.abgelehnt)
            compare(frage.result, zeile.ergebnis)
            compare(pageStack.depth, zeile.tiefe)
            tryCompare(pageStack.currentPage, "status", PageStatus.Active)
            compare(pageStack.currentPage.objectName, zeile.oben)
        }

        function test_reue_data() {
            return [
                { tag: "abgebrochen", schritt: "cancel", ausgefuehrt: 0, abgebrochen: 1 },
                { tag: "angetippt", schritt: "tippen", ausgefuehrt: 0, abgebrochen: 1 },
                { tag: "abgelaufen", schritt: "warten", ausgefuehrt: 1, abgebrochen: 0 },
                { tag: "sofort", schritt: "trigger", ausgefuehrt: 1, abgebrochen: 0 }
            ]
        }

        function test_reue(zeile) {
            var reue = findChild(oeffnen("Formular"), "reue")
            var ausgefuehrt = 0
            var ausgeloest = signalSpy.createObject(fall, { target: reue, signalName: "triggered" })
            var abgebrochen = signalSpy.createObject(fall, { target: reue, signalName: "canceled" })
            reue.execute("Abmelden", function () { ++ausgefuehrt }, 50)
            verify(reue.pending)
            verify(reue.active)
            if (zeile.schritt === "cancel") reue.cancel()
            else if (zeile.schritt === "tippen") mouseClick(reue)
            else if (zeile.schritt === "trigger") reue.trigger()
            else tryCompare(reue, "pending", false)
            wait(80)
            compare(ausgefuehrt, zeile.ausgefuehrt)
            compare(ausgeloest.count, zeile.ausgefuehrt)
            compare(abgebrochen.count, zeile.abgebrochen)
            verify(!reue.pending)
        }

        function test_reue_am_listeneintrag() {
            var zeile = listenzeile.createObject(fenster)
            var ausgefuehrt = false
            var reue = zeile.remorseAction("Löschen", function () { ausgefuehrt = true }, 30)
            verify(reue.pending)
            tryCompare(reue, "pending", false)
            verify(ausgefuehrt)
            zeile.destroy()
        }

        // Return in a field fires its EnterKey.onClicked, which moves the focus on; the
        // password's enter key is enabled only with a password typed.
        function test_eingabetaste() {
            var formular = oeffnen("Formular")
            var email = findChild(formular, "email")
            var passwort = findChild(formular, "passwort")
            email.forceActiveFocus()
            keyClick(Qt.Key_Return)
            verify(passwort.activeFocus)
            verify(!email.activeFocus)
            compare(passwort.echoMode, TextInput.Password)
            keyClick(Qt.Key_Enter)
            compare(formular.gesendet, 0)
            keyClick(Qt.Key_A)
            keyClick(Qt.Key_Enter)
            compare(formular.gesendet, 1)
        }

        function test_einstellungen() {
            var formular = oeffnen("Formular")
            var auswahl = findChild(formular, "auswahl")
            compare(auswahl.value, "niedrig")
            auswahl.menu.children[2].clicked()
            compare(auswahl.currentIndex, 2)
            compare(auswahl.value, "hoch")
            verify(!auswahl.menu.active)
            auswahl.currentIndex = 1
            compare(auswahl.currentItem.text, "mittel")

            var schalter = findChild(formular, "schalter")
            mouseClick(schalter)
            verify(schalter.checked)
            schalter.automaticCheck = false
            mouseClick(schalter)
            verify(schalter.checked)

            var regler = findChild(formular, "regler")
            mouseClick(regler, regler.width - Theme.horizontalPageMargin, regler.height / 2)
            compare(regler.value, 100)
        }

        // The home screen shows the cover while the app is in the background.
        function test_deckblatt() {
            var deckblatt = findChild(fenster, "deckblatt")
            var wechsel = signalSpy.createObject(fall, { target: deckblatt, signalName: "statusChanged" })
            compare(deckblatt.status, Cover.Inactive)
            verify(fenster.applicationActive)
            fenster.deactivate()
            compare(wechsel.count, 2)
            compare(deckblatt.status, Cover.Active)
            verify(!fenster.applicationActive)
            findChild(deckblatt, "aktionen").actions[0].triggered()
            compare(deckblatt.aktionen, 1)
            fenster.activate()
            compare(deckblatt.status, Cover.Inactive)
            compare(wechsel.count, 4)
        }

        // Another cover takes the place of the one shown; without one there is none.
        function test_deckblatt_wechsel() {
            fenster.cover = deckblattVorlage
            tryCompare(fenster, "cover", deckblattVorlage)
            wait(0)
            verify(!findChild(fenster, "deckblatt"))
            verify(findChild(fenster, "anderes"))
            fenster.cover = null
            wait(0)
            verify(!findChild(fenster, "anderes"))
        }

        function test_theme() {
            var farbe = Theme.rgba(Theme.highlightColor, 0.5)
            compare(farbe.a, 0.5)
            compare(Theme.highlightText("Gassenhupf", "hupf", "red"),
                    "Gassen<font color=\"red\">hupf</font>")
            verify(Theme.paddingSmall < Theme.paddingMedium && Theme.paddingMedium < Theme.paddingLarge)
            verify(Theme.fontSizeSmall < Theme.fontSizeMedium)
            compare(Theme.colorScheme, Theme.LightOnDark)
        }

        // The stand-in's purpose: a misspelt or undocumented name does not load.
        function test_vertippt_data() {
            return [
                { tag: "Datei", quelle: "" },
                { tag: "Eigenschaft", quelle: "Page { backNavigaton: false }" },
                { tag: "Signal", quelle: "Button { onClick: {} }" },
                { tag: "angehängt", quelle: "TextField { EnterKey.onClick: {} }" },
                { tag: "Eingabetaste des Telefons", quelle: "TextField { EnterKey.onClicked: {} }",
                  laedt: true },
                { tag: "nicht dokumentiert", quelle: "TextField { maximumLength: 5 }" }
            ]
        }

        function test_vertippt(zeile) {
            if (zeile.quelle === "") {
                var komponente = Qt.createComponent(Qt.resolvedUrl("fehlerhaft/Vertippt.qml"))
                compare(komponente.status, Component.Error)
                verify(komponente.errorString().indexOf("titel") >= 0, komponente.errorString())
                return
            }
            var kopf = "import QtQuick 2.6; import Sailfish.Silica 1.0; "
            try {
                Qt.createQmlObject(kopf + zeile.quelle, fall).destroy()
            } catch (fehler) {
                verify(!zeile.laedt, fehler.message)
                verify(fehler.qmlErrors.length > 0)
                return
            }
            verify(zeile.laedt === true, "geladen: " + zeile.quelle)
        }

        Component {
            id: signalSpy
            SignalSpy {}
        }

        Component {
            id: listenzeile
            ListItem {}
        }
    }
}
