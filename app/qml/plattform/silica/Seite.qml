import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "../bausteine"
import "../bausteine/fehlerarten.js" as Fehlerarten
import "../bausteine/seitenanfragen.js" as Seitenanfragen

// A page on the phone's page stack: the header, the content in a flickable with its scroll
// bar, and in the pulley the page's own actions and "Aktualisieren" (or "Erneut
// versuchen" after a failed load). While the first data loads a busy label shows; a load
// that failed, and a list that is empty, show as the view's placeholder. holen() loads the
// page's content, anfrage() sends any other request, whose failure shows as a note at the
// bottom; fragen() asks before a step on a dialog page (back cancels, accept goes on), and
// aufschieben() leaves a step to a remorse the user can still cancel.
// Back is the swipe; with typed changes not saved the page holds the swipe and offers
// "Zurück" in the pulley, which asks first (App.verlassen), as the back key does.
Page {
    id: seite

    property string titel: ""
    property bool zurueckMoeglich: true
    // Typed changes that leaving would lose; back asks first then (App.verlassen).
    property bool ungespeichert: false
    // Whether the page has content to load again, from its pulley.
    property bool aktualisierbar: true
    // Set to show a note; a request through anfrage() clears them.
    property string fehler: ""
    property string hinweis: ""
    // True while the page has no content to show yet.
    property bool leer: false
    // Why the last load failed, and when the content shown was loaded.
    property string ladefehler: ""
    readonly property var ladefehlerArt: Fehlerarten.einordnen(ladefehler)
    property var stand: null
    readonly property bool laedt: anfragen.beschaeftigt
    property alias flaeche: flaeche
    default property alias inhalt: spalte.data
    // The buttons that are this page's actions (Knopf.seitenaktion), for its pulley, and
    // the text that stands for its list while the list is empty (Leerhinweis).
    property var aktionen: []
    property Item leerhinweis: null
    // The user sees this page: it is on top and the app fills the screen.
    readonly property bool vorne: status === PageStatus.Active && App.fenster !== null
                                  && App.fenster.applicationActive

    // The page came to the top again or was refreshed from its pulley: fetch its data
    // afresh.
    signal aktualisieren()

    function anfrage(befehl, werte, weiter, fehlerWeiter) {
        return Seitenanfragen.anfrage(seite, anfragen, befehl, werte, weiter, fehlerWeiter)
    }

    function holen(befehl, werte, weiter, fehlerWeiter) {
        return Seitenanfragen.holen(seite, anfragen, befehl, werte, weiter, fehlerWeiter)
    }

    // The dialog comes once the page is still on top, and the step the user accepted runs
    // once the dialog has gone, so that a step that changes the stack finds it still. A
    // dialog's header looks the same for every step (gefahr is the desktop's).
    function fragen(titel, text, jaText, weiter, neinText, gefahr) {
        intern.frage = { titel: titel, text: text, jaText: jaText, neinText: neinText || "Abbrechen",
                         beiJa: function () { intern.schritt = weiter } }
        intern.spaeter()
    }

    function melden(text) { leiste.zeigen(text) }

    function aufschieben(text, schritt) { reue.execute(text, schritt) }

    onFehlerChanged: {
        if (fehler === "") return
        var art = Fehlerarten.einordnen(fehler)
        leiste.fehlerZeigen(art.satz, art.detail)
    }
    onHinweisChanged: if (hinweis !== "") leiste.zeigen(hinweis)

    // Back on top after a page of the app above went (one of seiten/, each named): load
    // afresh. A question, or the list page of a combo box with many entries, leaves the
    // content as it was.
    onStatusChanged: {
        if (status === PageStatus.Inactive) {
            var ueber = pageStack.nextPage(seite)
            intern.neuLaden = ueber !== null && ueber.objectName !== "" && ueber.objectName !== "frage"
        }
        if (status !== PageStatus.Active) return
        if (intern.neuLaden) aktualisieren()
        intern.neuLaden = false
        intern.spaeter()
    }

    backNavigation: zurueckMoeglich && !ungespeichert
    allowedOrientations: Orientation.All

    Anfragen { id: anfragen }

    SilicaFlickable {
        id: flaeche
        anchors.fill: parent
        contentHeight: aussen.height + Theme.paddingLarge

        // Without a visible entry the phone would still draw the pulley's indicator.
        PullDownMenu {
            busy: seite.laedt
            visible: (seite.ungespeichert && seite.zurueckMoeglich) || anfragen.wartetLange
                     || seite.aktualisierbar || seite.aktionen.some(function (a) { return a.visible })

            MenuItem {
                objectName: "zurueckVerwerfen"
                visible: seite.ungespeichert && seite.zurueckMoeglich
                text: "Zurück"
                onClicked: App.zurueck()
            }
            Repeater {
                model: seite.aktionen
                MenuItem {
                    objectName: modelData.objectName
                    visible: modelData.visible
                    enabled: modelData.aktiv
                    text: modelData.text
                    onClicked: modelData.geklickt()
                }
            }
            MenuItem {
                objectName: "warteAbbrechen"
                visible: anfragen.wartetLange
                text: "Nicht mehr warten"
                onClicked: anfragen.abbrechen()
            }
            MenuItem {
                objectName: seite.ladefehler !== "" ? "erneutVersuchen" : "aktualisieren"
                visible: seite.aktualisierbar
                enabled: !seite.laedt
                text: seite.ladefehler !== "" ? "Erneut versuchen" : "Aktualisieren"
                onClicked: seite.aktualisieren()
            }
        }

        Column {
            id: aussen
            width: parent.width

            PageHeader { title: seite.titel }

            // A reply takes long: say so; the pulley offers to stop waiting. It stands in
            // for the note of an older failure.
            Randmeldung {
                id: wartet
                objectName: "wartetLange"
                visible: anfragen.wartetLange
                text: "Der Server antwortet noch nicht. Es wird weiter gewartet."
            }
            // The content shown is older than a failed load: since when and why; the pulley
            // offers to retry.
            Randmeldung {
                objectName: "veraltet"
                visible: seite.ladefehler !== "" && !seite.leer && !wartet.visible
                text: (seite.stand ? "Stand " + seite.stand.toLocaleTimeString(Schreibweise.deutsch, "HH:mm")
                                     + " Uhr – nicht aktualisiert. " : "Nicht aktualisiert. ")
                      + seite.ladefehlerArt.satz
            }

            Column {
                id: spalte
                x: Theme.horizontalPageMargin
                width: parent.width - 2 * x
                spacing: Stil.abstand
                visible: !zustand.enabled
            }
        }

        Fehlerzustand {
            id: zustand
            satz: seite.leer && !seite.laedt ? seite.ladefehlerArt.satz : ""
            detail: seite.ladefehlerArt.detail
        }
        ViewPlaceholder {
            objectName: "leerhinweis"
            enabled: !zustand.enabled && seite.leerhinweis !== null && seite.leerhinweis.leer
            text: seite.leerhinweis ? seite.leerhinweis.text : ""
        }

        VerticalScrollDecorator {}
    }

    Ladeanzeige {
        anchors.centerIn: parent
        laeuft: seite.laedt && seite.leer
    }

    Hinweis { id: leiste }

    RemorsePopup {
        id: reue
        objectName: "reue"
    }

    QtObject {
        id: intern

        // A page of the app lay above this one: load afresh once on top again.
        property bool neuLaden: false
        // A question waiting to be asked, and the step accepted in one.
        property var frage: null
        property var schritt: null

        function spaeter() { ruhig.restart() }

        function weiter() {
            if (seite.status !== PageStatus.Active) return
            if (schritt) {
                var s = schritt
                schritt = null
                s()
            } else if (frage) {
                var f = frage
                frage = null
                pageStack.push(Qt.resolvedUrl("Frage.qml"), f)
            }
        }
    }

    // The next turn of the event loop, when no change of the stack is under way.
    Timer {
        id: ruhig
        interval: 0
        onTriggered: intern.weiter()
    }
}
