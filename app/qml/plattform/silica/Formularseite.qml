import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "../bausteine"
import "../bausteine/fehlerarten.js" as Fehlerarten
import "../bausteine/seitenanfragen.js" as Seitenanfragen

// A form on the phone: a dialog page. Its header or the swipe forward sends (as does the
// enter key of its last field, annehmen()); back cancels (verworfen). It accepts only a
// complete form (gueltig); asked to accept anyway, the page marks what is missing (pruefen).
// What was sent is awaited on a page of its own above the form, which stays below with
// everything typed: a failure brings the user back to it with the failure under its header,
// where it stays until the form is sent again. Success goes on as the page's step says
// (senden's weiter), or, where that step leaves the form on top, back to the page under it, which tells the
// form's note. Otherwise it is a page like Seite: anfrage(), holen(), notes, a busy label
// and a failed first load with "Erneut versuchen" in the pulley.
Dialog {
    id: formular

    property string titel: ""
    property string annehmenText: ""
    property bool gueltig: true
    property bool zurueckMoeglich: true
    // Typed changes: on the phone a dialog is left by back without asking.
    property bool ungespeichert: false
    property bool aktualisierbar: true
    property string fehler: ""
    property string hinweis: ""
    // Why the form's last sending failed, "" while it did not.
    property string versandfehler: ""
    // What the form sent has not come back yet, though the user may have stopped waiting.
    property bool sendet: false
    // What becomes of a send no longer waited for, in the form's words. A form that says
    // it can be sent again meanwhile, or left: a second sign-in does no harm.
    property string nachAbbruch: ""
    // The request that takes back a send whose reply comes after the form has gone.
    property string widerruf: ""
    property bool leer: false
    property string ladefehler: ""
    readonly property var ladefehlerArt: Fehlerarten.einordnen(ladefehler)
    property var stand: null
    readonly property bool laedt: anfragen.beschaeftigt
    property alias flaeche: flaeche
    default property alias inhalt: spalte.data

    signal aktualisieren()
    signal absenden()
    signal pruefen()
    signal verworfen()

    function anfrage(befehl, werte, weiter, fehlerWeiter) {
        return Seitenanfragen.anfrage(formular, anfragen, befehl, werte, weiter, fehlerWeiter)
    }

    function holen(befehl, werte, weiter, fehlerWeiter) {
        return Seitenanfragen.holen(formular, anfragen, befehl, werte, weiter, fehlerWeiter)
    }

    function melden(text) { leiste.zeigen(text) }

    function annehmen() { accept() }

    // Back (the back key, App.zurueck) cancels the dialog, as the swipe does.
    function zurueckInnen() {
        if (!zurueckMoeglich) return false
        reject()
        return true
    }

    // The form's request.
    function senden(befehl, werte, weiter) {
        versandfehler = ""
        sendet = true
        var id = anfrage(befehl, werte, function (wert) {
            formular.sendet = false
            formular.versandfehler = ""
            intern.zumFormular(PageStackAction.Immediate)
            weiter(wert)
            intern.schliessen()
        }, function (text) {
            intern.zumFormular(PageStackAction.Animated)
            formular.sendet = text === Fehlerarten.abgebrochen && formular.nachAbbruch === ""
            formular.versandfehler = Fehlerarten.fuerVersand(text, formular.nachAbbruch)
            flaeche.contentY = 0
        })
        Versaende.merken(id, formular)
        return id
    }

    onFehlerChanged: {
        if (fehler === "") return
        var art = Fehlerarten.einordnen(fehler)
        leiste.fehlerZeigen(art.satz, art.detail)
    }
    onHinweisChanged: if (hinweis !== "") leiste.zeigen(hinweis)

    allowedOrientations: Orientation.All
    backNavigation: zurueckMoeglich
    canAccept: gueltig && !laedt && !sendet
    acceptDestination: versand
    acceptDestinationAction: PageStackAction.Push
    onAccepted: absenden()
    onAcceptBlocked: if (!laedt && !sendet) pruefen()
    onRejected: verworfen()

    Anfragen { id: anfragen }

    SilicaFlickable {
        id: flaeche
        anchors.fill: parent
        contentHeight: aussen.height + Theme.paddingLarge

        // Only after a failed first load; the phone would draw an empty pulley too.
        PullDownMenu {
            visible: formular.aktualisierbar && formular.ladefehler !== ""
            MenuItem {
                objectName: "erneutVersuchen"
                text: "Erneut versuchen"
                enabled: !formular.laedt
                onClicked: formular.aktualisieren()
            }
        }

        Column {
            id: aussen
            width: parent.width

            DialogHeader {
                objectName: "formularKopf"
                title: formular.titel
                acceptText: formular.annehmenText
                // A form that must not be left offers no way back.
                cancelText: formular.zurueckMoeglich ? "Abbrechen" : ""
            }

            Fehlermeldung {
                x: Theme.horizontalPageMargin
                width: parent.width - 2 * x
                fehler: formular.versandfehler
            }
            // Back from the page that waits: the form cannot be sent again meanwhile.
            Label {
                objectName: "wirdGesendet"
                x: Theme.horizontalPageMargin
                width: parent.width - 2 * x
                visible: formular.sendet && formular.versandfehler === ""
                text: "Wird noch gesendet …"
                color: Theme.highlightColor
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
            satz: formular.leer && !formular.laedt ? formular.ladefehlerArt.satz : ""
            detail: formular.ladefehlerArt.detail
        }

        VerticalScrollDecorator {}
    }

    Ladeanzeige {
        anchors.centerIn: parent
        laeuft: formular.laedt && formular.leer
    }

    Hinweis { id: leiste }

    // Where an accepted form waits for its reply. Back, or nothing under way any more once
    // it is on top again (a sign-in lost on the way came in between), leads to the form;
    // a turn later, when the step after a reply has been taken.
    Component {
        id: versand
        Page {
            id: warten
            objectName: "versand"
            allowedOrientations: Orientation.All
            onStatusChanged: {
                if (status === PageStatus.Active) nachsehen.restart()
                // Back while the reply is awaited: a form that can be sent again stops
                // waiting, as "Nicht mehr warten" does elsewhere.
                else if (status === PageStatus.Deactivating && formular.laedt
                         && formular.nachAbbruch !== "")
                    anfragen.abbrechen()
            }

            BusyLabel {
                running: formular.laedt
                text: "Wird gesendet …"
            }
            Timer {
                id: nachsehen
                interval: 0
                onTriggered: {
                    if (warten.status === PageStatus.Active && !formular.laedt)
                        intern.zumFormular(PageStackAction.Animated)
                }
            }
        }
    }

    QtObject {
        id: intern

        function ruhig() {
            if (pageStack.busy) pageStack.completeAnimation()
            return pageStack
        }

        function zumFormular(art) {
            if (ruhig().currentPage !== formular) pageStack.pop(formular, art)
        }

        // The page's step after success left the form on top: back to the page under it.
        function schliessen() {
            if (ruhig().currentPage !== formular) return
            var unten = pageStack.previousPage(formular)
            if (!unten) return
            var text = formular.hinweis
            pageStack.pop(unten)
            if (text !== "" && unten.melden) unten.melden(text)
        }
    }
}
