import QtQuick 2.6
import QtQuick.Window 2.2
import QtTest 1.2
import Sailfish.Silica 1.0
import Sailfish.Pickers 1.0

// The stand-in, driven as the app's phone layer will drive it. Every test gets a new window
// (init) whose first page is seiten/Startseite.qml and whose cover is seiten/Deckblatt.qml.
// The window lies on a stage of its own, since a TestCase is not drawn. A row per behaviour
// the phone's components show (silica-verhalten in the README).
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

        // The app in front again, on a phone held upright.
        function cleanup() {
            __silicaTelefon.verdeckt = false
            fenster.activate()
            tryVerify(function () { return Qt.application.active })
            buehne.width = 540
            buehne.height = 960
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

        function spion(ziel, signal) {
            return signalSpy.createObject(fall, { target: ziel, signalName: signal })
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
            var zwei = pageStack.find(function (p) { return p.objectName === "zwei" })
            verify(zwei === null)
            verify(pageStack.busy)
            compare(start.status, PageStatus.Deactivating)
            tryCompare(pageStack, "depth", 2)
            zwei = pageStack.currentPage
            compare(zwei.titel, "zwei")
            compare(zwei.status, PageStatus.Active)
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

        // After an animated operation currentPage and depth keep their old values until the
        // transition ends; an immediate one changes them at once.
        function test_uebergang_data() {
            return [
                { tag: "push", schritt: "push", art: PageStackAction.Animated,
                  vorher: "zwei", tiefeVorher: 2, danach: "frage", tiefe: 3 },
                { tag: "pop", schritt: "pop", art: PageStackAction.Animated,
                  vorher: "zwei", tiefeVorher: 2, danach: "start", tiefe: 1 },
                { tag: "replace", schritt: "replace", art: PageStackAction.Animated,
                  vorher: "zwei", tiefeVorher: 2, danach: "frage", tiefe: 2 },
                { tag: "push sofort", schritt: "push", art: PageStackAction.Immediate,
                  vorher: "frage", tiefeVorher: 3, danach: "frage", tiefe: 3 },
                { tag: "pop sofort", schritt: "pop", art: PageStackAction.Immediate,
                  vorher: "start", tiefeVorher: 1, danach: "start", tiefe: 1 }
            ]
        }

        function test_uebergang(zeile) {
            pageStack.push(seite("Zweitseite"), {}, PageStackAction.Immediate)
            if (zeile.schritt === "push") pageStack.push(seite("Frage"), {}, zeile.art)
            else if (zeile.schritt === "pop") pageStack.pop(undefined, zeile.art)
            else pageStack.replace(seite("Frage"), {}, zeile.art)
            compare(pageStack.currentPage.objectName, zeile.vorher)
            compare(pageStack.depth, zeile.tiefeVorher)
            tryCompare(pageStack, "busy", false)
            compare(pageStack.currentPage.objectName, zeile.danach)
            compare(pageStack.depth, zeile.tiefe)
            compare(pageStack.currentPage.status, PageStatus.Active)
        }

        // While a transition runs, push, pop and replace are ignored with a warning.
        function test_waehrend_uebergang_data() {
            return [
                { tag: "push" }, { tag: "pop" }, { tag: "replace" }, { tag: "replaceAbove" },
                { tag: "navigateBack" }
            ]
        }

        function test_waehrend_uebergang(zeile) {
            var zwei = pageStack.push(seite("Zweitseite"), {}, PageStackAction.Immediate)
            pageStack.push(seite("Frage"))
            verify(pageStack.busy)
            ignoreWarning(new RegExp("pageStack\\." + zeile.tag + "\\(\\).*busy"))
            if (zeile.tag === "push") compare(pageStack.push(seite("Ankerseite")), null)
            else if (zeile.tag === "pop") compare(pageStack.pop(), null)
            else if (zeile.tag === "replace") compare(pageStack.replace(seite("Ankerseite")), null)
            else if (zeile.tag === "replaceAbove")
                compare(pageStack.replaceAbove(zwei, seite("Ankerseite")), null)
            else pageStack.navigateBack()
            tryCompare(pageStack, "busy", false)
            compare(pageStack.depth, 3)
            compare(pageStack.currentPage.objectName, "frage")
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

        // The pulley's indicator shows whenever the menu is there and visible, even when
        // none of its entries is.
        function test_zugmenue_anzeige_data() {
            return [
                { tag: "mit Eintrag", eintrag: true, menue: true, anzeige: true },
                { tag: "ohne sichtbaren Eintrag", eintrag: false, menue: true, anzeige: true },
                { tag: "Menü verborgen", eintrag: false, menue: false, anzeige: false }
            ]
        }

        function test_zugmenue_anzeige(zeile) {
            var seite = pageStack.push(zugseite, { eintrag: zeile.eintrag, menue: zeile.menue },
                                       PageStackAction.Immediate)
            var anzeige = findChild(seite, "zugmenueAnzeige")
            compare(anzeige.menu, findChild(seite, "zugLeer"))
            compare(anzeige.visible, zeile.anzeige)
            compare(anzeige.y, 0)
        }

        // On accept done() and then accepted() come at the start of the navigation, the
        // dialog still on top; acceptDestination follows in the same step; back rejects.
        function test_dialog_data() {
            return [
                { tag: "annehmen geht zurück", schritt: "annehmen", ziel: false, tiefe: 1,
                  oben: "start", folge: "done,accepted", ergebnis: DialogResult.Accepted },
                { tag: "annehmen geht zum Ziel", schritt: "annehmen", ziel: true, tiefe: 3,
                  oben: "zwei", folge: "done,accepted", ergebnis: DialogResult.Accepted },
                { tag: "über den Kopf annehmen", schritt: "kopf", ziel: false, tiefe: 1,
                  oben: "start", folge: "done,accepted", ergebnis: DialogResult.Accepted },
                { tag: "vorwärts wischen nimmt an", schritt: "vorwaerts", ziel: true, tiefe: 3,
                  oben: "zwei", folge: "done,accepted", ergebnis: DialogResult.Accepted },
                { tag: "zurück lehnt ab", schritt: "zurueck", ziel: true, tiefe: 1,
                  oben: "start", folge: "done,rejected", ergebnis: DialogResult.Rejected },
                { tag: "gesperrt", schritt: "gesperrt", ziel: false, tiefe: 2,
                  oben: "frage", folge: "acceptBlocked", ergebnis: DialogResult.None }
            ]
        }

        function test_dialog(zeile) {
            var frage = oeffnen("Frage")
            var folge = []
            var oben = []
            var merken = function (name) {
                return function () {
                    folge.push(name)
                    oben.push(pageStack.currentPage)
                }
            }
            frage.done.connect(merken("done"))
            frage.accepted.connect(merken("accepted"))
            frage.rejected.connect(merken("rejected"))
            frage.acceptBlocked.connect(merken("acceptBlocked"))
            if (zeile.ziel) frage.acceptDestination = seite("Zweitseite")
            if (zeile.schritt === "annehmen") frage.accept()
            else if (zeile.schritt === "kopf") mouseClick(findChild(frage, "frageKopf"))
            else if (zeile.schritt === "zurueck") pageStack.navigateBack()
            else if (zeile.schritt === "vorwaerts") pageStack.navigateForward()
            else {
                frage.canAccept = false
                frage.accept()
            }
            compare(folge.join(","), zeile.folge)
            oben.forEach(function (p) { compare(p, frage) })
            compare(frage.result, zeile.ergebnis)
            tryCompare(pageStack, "busy", false)
            compare(pageStack.depth, zeile.tiefe)
            compare(pageStack.currentPage.status, PageStatus.Active)
            compare(pageStack.currentPage.objectName, zeile.oben)
        }

        // A push from onAccepted comes while the stack is busy: ignored with a warning.
        function test_dialog_schiebt_zu_frueh() {
            var frage = oeffnen("Frage")
            frage.accepted.connect(function () { pageStack.push(seite("Zweitseite")) })
            ignoreWarning(/pageStack\.push\(\).*busy/)
            frage.accept()
            tryCompare(pageStack, "busy", false)
            compare(pageStack.depth, 1)
        }

        // The callback runs when the countdown ends, at once when its page starts to leave or
        // the remorse goes, never when cancelled; a second execute() replaces the first.
        function test_reue_data() {
            return [
                { tag: "abgebrochen", schritt: "cancel", ausgefuehrt: 0, abgebrochen: 1 },
                { tag: "angetippt", schritt: "tippen", ausgefuehrt: 0, abgebrochen: 1 },
                { tag: "abgelaufen", schritt: "warten", ausgefuehrt: 1, abgebrochen: 0 },
                { tag: "sofort", schritt: "trigger", ausgefuehrt: 1, abgebrochen: 0 },
                { tag: "Seite geht", schritt: "zurueck", ausgefuehrt: 1, abgebrochen: 0 },
                { tag: "zerstört", schritt: "zerstoeren", ausgefuehrt: 1, abgebrochen: 0 },
                { tag: "zweites execute", schritt: "zweimal", ausgefuehrt: 1, abgebrochen: 0 }
            ]
        }

        function test_reue(zeile) {
            var reue = findChild(oeffnen("Formular"), "reue")
            var ausgefuehrt = 0
            var erster = 0
            var abgebrochen = spion(reue, "canceled")
            var kurz = zeile.schritt === "warten" || zeile.schritt === "zweimal"
            if (zeile.schritt === "zweimal") reue.execute("Abmelden", function () { ++erster }, 50)
            reue.execute("Abmelden", function () { ++ausgefuehrt }, kurz ? 50 : 60000)
            verify(reue.pending)
            verify(reue.active)
            if (zeile.schritt === "cancel") reue.cancel()
            else if (zeile.schritt === "tippen") mouseClick(reue)
            else if (zeile.schritt === "trigger") reue.trigger()
            else if (zeile.schritt === "zurueck") pageStack.pop()
            else if (zeile.schritt === "zerstoeren") reue.destroy()
            if (zeile.schritt === "zurueck") compare(ausgefuehrt, 1)
            wait(100)
            compare(ausgefuehrt, zeile.ausgefuehrt)
            compare(erster, 0)
            compare(abgebrochen.count, zeile.abgebrochen)
            if (zeile.schritt !== "zerstoeren") verify(!reue.pending)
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

        function test_reue_singleton() {
            var start = pageStack.currentPage
            var ausgefuehrt = 0
            var reue = Remorse.popupAction(start, "Abmelden", function () { ++ausgefuehrt }, 30)
            verify(reue.pending)
            tryCompare(reue, "pending", false)
            compare(ausgefuehrt, 1)
            reue.destroy()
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

        // The combo box assigns currentIndex itself once its items are there: a plain
        // binding on it stops following, a Binding element follows; a pick chooses.
        function test_auswahl_bindung_data() {
            return [
                { tag: "Bindung endet", art: "bindung", index: 0, wert: "a" },
                { tag: "Binding folgt", art: "element", index: 2, wert: "c" },
                { tag: "Wahl", art: "wahl", index: 1, wert: "b" }
            ]
        }

        function test_auswahl_bindung(zeile) {
            var kasten = createTemporaryObject(zeile.art === "element" ? auswahlMitBinding
                                                                      : auswahlGebunden,
                                               pageStack.currentPage)
            compare(kasten.currentIndex, 0)
            if (zeile.art === "wahl") kasten.menu.children[1].clicked()
            else kasten.wert = 2
            compare(kasten.currentIndex, zeile.index)
            compare(kasten.currentItem, kasten.menu.children[zeile.index])
            compare(kasten.value, zeile.wert)
        }

        // value is the box's own binding to the current item's text: it follows a pick, a
        // new currentIndex and a new text of the current item, until something assigns
        // value and so ends the binding.
        function test_auswahl_wert_data() {
            return [
                { tag: "Wahl", schritt: "wahl", wert: "b" },
                { tag: "Index", schritt: "index", wert: "c" },
                { tag: "Text", schritt: "text", wert: "A" },
                { tag: "zugewiesen", schritt: "zuweisen", wert: "x" }
            ]
        }

        function test_auswahl_wert(zeile) {
            var kasten = createTemporaryObject(auswahlFrei, pageStack.currentPage)
            compare(kasten.value, "a")
            if (zeile.schritt === "zuweisen") kasten.value = "x"
            if (zeile.schritt === "wahl" || zeile.schritt === "zuweisen")
                kasten.menu.children[1].clicked()
            if (zeile.schritt === "index") kasten.currentIndex = 2
            if (zeile.schritt === "text") kasten.menu.children[0].text = "A"
            compare(kasten.value, zeile.wert)
        }

        // The slider shows its valueText above the handle and its label under the track.
        function test_regler_beschriftung() {
            var regler = createTemporaryObject(reglerMitTexten, pageStack.currentPage)
            var wert = findChild(regler, "reglerWert")
            var beschriftung = findChild(regler, "reglerBeschriftung")
            compare(wert.text, "70 %")
            compare(beschriftung.text, "Helligkeit")
            verify(wert.visible && beschriftung.visible)
            verify(wert.y + wert.height <= regler.height / 2)
            verify(beschriftung.y >= regler.height / 2)
            var vorher = wert.x
            mouseClick(regler, regler.width - Theme.horizontalPageMargin, regler.height / 2)
            compare(wert.text, "100 %")
            verify(wert.x > vorher)
        }

        // More visible entries than fit inline (five; none on a landscape page while the
        // keyboard is open) open a list page; a pick on it pops it, and the page below
        // goes Inactive and Active again.
        function test_auswahl_liste_data() {
            return [
                { tag: "fünf im Menü", anzahl: 5, quer: false, tastatur: false, liste: false },
                { tag: "sechs als Seite", anzahl: 6, quer: false, tastatur: false, liste: true },
                { tag: "quer ohne Tastatur", anzahl: 2, quer: true, tastatur: false, liste: false },
                { tag: "quer mit Tastatur", anzahl: 2, quer: true, tastatur: true, liste: true }
            ]
        }

        function test_auswahl_liste(zeile) {
            if (zeile.quer) {
                buehne.width = 960
                buehne.height = 540
            }
            var seite = pageStack.push(auswahlseite, { anzahl: zeile.anzahl },
                                       PageStackAction.Immediate)
            compare(seite.isLandscape, zeile.quer)
            var kasten = findChild(seite, "kasten")
            if (zeile.tastatur) findChild(seite, "feld").forceActiveFocus()
            var status = spion(seite, "statusChanged")
            mouseClick(kasten)
            if (!zeile.liste) {
                verify(kasten.menu.active)
                kasten.menu.children[1].clicked()
                compare(kasten.value, "1")
                compare(status.count, 0)
                return
            }
            verify(!kasten.menu.active)
            tryCompare(pageStack, "busy", false)
            var liste = pageStack.currentPage
            compare(liste.objectName, "comboBoxListe")
            compare(seite.status, PageStatus.Inactive)
            var eintrag = findChild(liste, "comboBoxEintrag")
            compare(eintrag.text, "0")
            mouseClick(eintrag)
            compare(kasten.value, "0")
            tryCompare(seite, "status", PageStatus.Active)
            compare(pageStack.currentPage, seite)
            compare(status.count, 4)
        }

        // Pages turn with the window only where both they and the window allow it; by
        // default a page stays upright and lies turned in a landscape window.
        function test_ausrichtung_data() {
            return [
                { tag: "Vorgabe hochkant", fenster: undefined, seite: undefined, quer: false },
                { tag: "Seite erlaubt alles", fenster: undefined, seite: Orientation.All, quer: true },
                { tag: "Fenster nur hochkant", fenster: Orientation.Portrait,
                  seite: Orientation.All, quer: false },
                { tag: "Fenster allein", fenster: Orientation.All, seite: undefined, quer: false }
            ]
        }

        function test_ausrichtung(zeile) {
            if (zeile.fenster !== undefined) fenster.allowedOrientations = zeile.fenster
            var werte = zeile.seite === undefined ? {} : { allowedOrientations: zeile.seite }
            var gedreht = pageStack.push(seite("Zweitseite"), werte, PageStackAction.Immediate)
            compare(gedreht.allowedOrientations, zeile.seite === undefined ? Orientation.Portrait
                                                                        : zeile.seite)
            buehne.width = 960
            buehne.height = 540
            compare(fenster.deviceOrientation, Orientation.Landscape)
            compare(gedreht.isLandscape, zeile.quer)
            compare(fenster.orientation, gedreht.orientation)
            compare(gedreht.width, zeile.quer ? 960 : 540)
            compare(gedreht.height, zeile.quer ? 540 : 960)
            var flaeche = gedreht.mapToItem(fenster, 0, 0, gedreht.width, gedreht.height)
            compare(Math.round(Math.abs(flaeche.width)), 960)
        }

        // The cover is active only while the home screen shows it: the app sent there by
        // deactivate(), not hidden by another app, the lock screen or a dark display, nor
        // merely without activation. applicationActive is Qt.application.active.
        function test_deckblatt_data() {
            return [
                { tag: "Startbildschirm", schritt: "deactivate", status: Cover.Active, wechsel: 2 },
                { tag: "andere App über dem Startbildschirm", schritt: "deactivate,verdeckt",
                  status: Cover.Inactive, wechsel: 4 },
                { tag: "App vorne, Anzeige aus", schritt: "verdeckt", status: Cover.Inactive,
                  wechsel: 0 },
                { tag: "Fenster verliert Aktivierung", schritt: "verbergen",
                  status: Cover.Inactive, wechsel: 0 }
            ]
        }

        function test_deckblatt(zeile) {
            var deckblatt = findChild(fenster, "deckblatt")
            var wechsel = spion(deckblatt, "statusChanged")
            compare(deckblatt.status, Cover.Inactive)
            tryVerify(function () { return fenster.applicationActive })
            zeile.schritt.split(",").forEach(function (schritt) {
                if (schritt === "deactivate") {
                    fenster.deactivate()
                    tryCompare(deckblatt, "status", Cover.Active)
                } else if (schritt === "verdeckt") {
                    __silicaTelefon.verdeckt = true
                } else {
                    buehne.Window.window.hide()
                }
            })
            tryVerify(function () { return !fenster.applicationActive })
            compare(fenster.applicationActive, Qt.application.active)
            compare(deckblatt.status, zeile.status)
            compare(wechsel.count, zeile.wechsel)
            if (zeile.status === Cover.Active) {
                findChild(deckblatt, "aktionen").actions[0].triggered()
                compare(deckblatt.aktionen, 1)
            }
            __silicaTelefon.verdeckt = false
            fenster.activate()
            tryVerify(function () { return fenster.applicationActive })
            compare(deckblatt.status, Cover.Inactive)
        }

        // Cover actions take the lower part of the cover; the text stays above them.
        function test_deckblatt_aktionen() {
            var deckblatt = findChild(fenster, "deckblatt")
            var flaeche = deckblatt.coverActionArea
            verify(flaeche.height > 0)
            compare(flaeche.y + flaeche.height, deckblatt.height)
            var text = findChild(deckblatt, "deckblattText")
            verify(text.y + text.height <= flaeche.y)
            fenster.cover = deckblattVorlage
            tryVerify(function () { return findChild(fenster, "anderes") !== null })
            compare(findChild(fenster, "anderes").coverActionArea.height, 0)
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

        // Sizes of a phone 540 pixels across, as the phone's Theme gives them.
        function test_theme() {
            var farbe = Theme.rgba(Theme.highlightColor, 0.5)
            compare(farbe.a, 0.5)
            compare(Theme.highlightText("Gassenhupf", "hupf", "red"),
                    "Gassen<font color=\"red\">hupf</font>")
            compare([Theme.fontSizeExtraSmall, Theme.fontSizeSmall, Theme.fontSizeMedium,
                     Theme.fontSizeLarge, Theme.fontSizeExtraLarge].join(","), "24,28,32,40,50")
            compare(Theme.horizontalPageMargin, Theme.paddingLarge)
            compare(Theme.colorScheme, Theme.LightOnDark)
        }

        // The image picker lists the pictures folder; a tap selects a picture and pops it,
        // once, also where the app pops it on the selection.
        function test_bildwahl_data() {
            return [{ tag: "Picker geht selbst", selbst: false },
                    { tag: "App nimmt ihn weg", selbst: true }]
        }

        function test_bildwahl(zeile) {
            var waehler = pageStack.push(bildwahl)
            if (zeile.selbst)
                waehler.selectedContentPropertiesChanged.connect(function () { pageStack.pop() })
            tryCompare(waehler, "status", PageStatus.Active)
            var gewaehlt = spion(waehler, "selectedContentChanged")
            var eintrag = findChild(waehler, "bildEintrag")
            verify(/Pictures\/Urlaub\/gasse\.png$/.test(eintrag.filePath), eintrag.filePath)
            mouseClick(eintrag)
            compare(gewaehlt.count, 1)
            compare(waehler.selectedContentProperties.fileName, "gasse.png")
            compare(waehler.selectedContentProperties.mimeType, "image/png")
            compare(String(waehler.selectedContent), "file://" + eintrag.filePath)
            tryCompare(pageStack, "depth", 1)
        }

        // Every documented name of the module is there, and in a file that imports it Silica's
        // name wins over an app's own of that name, whatever the order of the imports.
        function test_namen_data() {
            var namen = ["AddAnimation", "ApplicationWindow", "BackgroundItem", "BusyIndicator",
                         "BusyIndicatorSize", "BusyLabel", "Button", "ButtonLayout", "Clipboard",
                         "ColorPicker", "ColorPickerDialog", "ColorPickerPage", "ColumnView",
                         "ComboBox", "ContextMenu", "Cover", "CoverAction", "CoverActionList",
                         "CoverBackground", "CoverPlaceholder", "DatePicker", "DatePickerDialog",
                         "DetailItem", "Dialog", "DialogHeader", "DialogResult", "Dock",
                         "DockedPanel", "Drawer", "EnterKey", "ExpandingSection",
                         "ExpandingSectionGroup", "FadeAnimation", "FadeAnimator", "Format",
                         "Formatter", "GlassItem", "GridItem", "HighlightImage",
                         "HorizontalScrollDecorator", "Icon", "IconButton", "IconTextSwitch",
                         "InfoLabel", "InteractionHintLabel", "Keypad", "Label", "LinkedLabel",
                         "ListItem", "MenuItem", "MenuLabel", "Notice", "OpacityRamp",
                         "OpacityRampEffect", "Orientation", "Page", "PageBusyIndicator",
                         "PageHeader", "PageNavigation", "PageStack", "PageStackAction",
                         "PageStatus", "PasswordField", "ProgressBar", "ProgressCircle",
                         "PullDownMenu", "PushUpMenu", "Remorse", "RemorseItem", "RemorsePopup",
                         "RemoveAnimation", "Screen", "SearchField", "SectionHeader", "Separator",
                         "SilicaControl", "SilicaFlickable", "SilicaGridView", "SilicaItem",
                         "SilicaListView", "SilicaWebView", "SlideshowView", "Slider",
                         "StandardPaths", "Switch", "TextArea", "TextField", "TextSwitch", "Theme",
                         "TimePicker", "TimePickerDialog", "TouchBlocker", "TouchInteractionHint",
                         "TruncationMode", "ValueButton", "VerticalScrollDecorator",
                         "ViewPlaceholder"]
            var zeilen = namen.map(function (n) { return { tag: n, quelle: "" } })
            zeilen.push({ tag: "Format vor dem der App",
                          quelle: "import Sailfish.Silica 1.0; import \"app\"; " })
            zeilen.push({ tag: "Format nach dem der App",
                          quelle: "import \"app\"; import Sailfish.Silica 1.0; " })
            return zeilen
        }

        function test_namen(zeile) {
            var kopf = "import QtQuick 2.6; "
            if (zeile.quelle === "") {
                var objekt = Qt.createQmlObject(kopf + "import Sailfish.Silica 1.0; QtObject { "
                                                + "readonly property bool da: typeof " + zeile.tag
                                                + " !== 'undefined' }", fall)
                verify(objekt.da)
                objekt.destroy()
                return
            }
            var schatten = Qt.createQmlObject(kopf + zeile.quelle + "QtObject { readonly "
                                              + "property string art: typeof Format.formatDate "
                                              + "+ typeof Format.zahl }", fall,
                                              Qt.resolvedUrl("schatten.qml"))
            compare(schatten.art, "functionundefined")
            schatten.destroy()
        }

        // The stand-in's purpose: a misspelt or undocumented name does not load.
        function test_vertippt_data() {
            return [
                { tag: "Datei", quelle: "" },
                { tag: "Eigenschaft", quelle: "Page { backNavigaton: false }" },
                { tag: "Signal", quelle: "Button { onClick: {} }" },
                { tag: "angehängt", quelle: "TextField { EnterKey.onClick: {} }" },
                { tag: "Eingabetaste des Telefons", laedt: true,
                  quelle: "TextField { EnterKey.enabled: true; EnterKey.text: 'Los'; "
                          + "EnterKey.iconSource: 'image://theme/icon-m-enter-accept'; "
                          + "EnterKey.highlighted: true; EnterKey.onClicked: {} }" },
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

        Component {
            id: bildwahl
            ImagePickerPage {}
        }

        Component {
            id: zugseite
            Page {
                property bool eintrag
                property bool menue

                SilicaFlickable {
                    anchors.fill: parent

                    PullDownMenu {
                        objectName: "zugLeer"
                        visible: menue

                        MenuItem {
                            text: "Zurück"
                            visible: eintrag
                        }
                    }
                }
            }
        }

        Component {
            id: auswahlGebunden
            ComboBox {
                property int wert: 0

                currentIndex: wert
                menu: ContextMenu {
                    MenuItem { text: "a" }
                    MenuItem { text: "b" }
                    MenuItem { text: "c" }
                }
            }
        }

        Component {
            id: auswahlFrei
            ComboBox {
                menu: ContextMenu {
                    MenuItem { text: "a" }
                    MenuItem { text: "b" }
                    MenuItem { text: "c" }
                }
            }
        }

        Component {
            id: reglerMitTexten
            Slider {
                minimumValue: 0
                maximumValue: 100
                stepSize: 10
                value: 70
                valueText: value + " %"
                label: "Helligkeit"
            }
        }

        Component {
            id: auswahlMitBinding
            ComboBox {
                id: kasten

                property int wert: 0

                menu: ContextMenu {
                    MenuItem { text: "a" }
                    MenuItem { text: "b" }
                    MenuItem { text: "c" }
                }

                Binding {
                    target: kasten
                    property: "currentIndex"
                    value: kasten.wert
                }
            }
        }

        Component {
            id: auswahlseite
            Page {
                property int anzahl

                allowedOrientations: Orientation.All

                Column {
                    width: parent.width

                    TextField {
                        objectName: "feld"
                    }

                    ComboBox {
                        objectName: "kasten"
                        label: "Bezirk"
                        menu: ContextMenu {
                            Repeater {
                                model: anzahl
                                MenuItem { text: String(index) }
                            }
                        }
                    }
                }
            }
        }
    }
}
