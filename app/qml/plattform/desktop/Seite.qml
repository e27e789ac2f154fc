import QtQuick 2.6
import "."
import "../bausteine"
import "../bausteine/fehlerarten.js" as Fehlerarten
import "../bausteine/seitenanfragen.js" as Seitenanfragen

// The frame of every page: a header with title and back arrow, a scrolling column for
// the content, a spinner while the first data loads, and pull-down to reload.
// holen() loads the page's content: when that fails the page shows the error state with
// "Erneut versuchen", or keeps the old content with its time; a page with another source
// for its content passes fehlerWeiter and tries that instead. anfrage() sends any other
// request, whose failure, like hinweis, shows as a toast; fragen() asks before a step.
// Failures show as one plain sentence for their kind, the service's words in small print.
// A reply that keeps the page waiting too long can be given up.
Rectangle {
    id: seite

    property string titel: ""
    property bool zurueckMoeglich: true
    // Whether the page has content to load again (pulled down, or on the phone its pulley).
    property bool aktualisierbar: true
    // Typed changes that leaving would lose; back asks first then (App.verlassen).
    property bool ungespeichert: false
    // Set to show a toast; a request through anfrage() clears them.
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
    // The user sees this page: the page on top, in the window.
    readonly property bool vorne: visible

    // The page came to the top again, was pulled down or its tab chosen again: fetch its
    // data afresh.
    signal aktualisieren()

    function anfrage(befehl, werte, weiter, fehlerWeiter) {
        return Seitenanfragen.anfrage(seite, anfragen, befehl, werte, weiter, fehlerWeiter)
    }

    function holen(befehl, werte, weiter, fehlerWeiter) {
        return Seitenanfragen.holen(seite, anfragen, befehl, werte, weiter, fehlerWeiter)
    }

    function fragen(titel, text, jaText, weiter, neinText, gefahr) {
        frage.stellen(titel, text, jaText, weiter, neinText, gefahr)
    }

    function melden(text) { toast.zeigen(text) }

    // A step the user can still undo for a few seconds, as phones do it for signing out.
    function aufschieben(text, schritt) { toast.zeigen(text, "info", "Rückgängig", null, schritt) }

    onFehlerChanged: {
        if (fehler === "") return
        var art = Fehlerarten.einordnen(fehler)
        toast.fehlerZeigen(art.satz, art.detail)
    }
    onHinweisChanged: if (hinweis !== "") toast.zeigen(hinweis)

    color: Stil.grund

    Anfragen { id: anfragen }

    Rectangle {
        id: kopf
        width: parent.width
        height: Stil.kopfhoehe
        color: Stil.haupt
        z: 1

        Text {
            id: pfeil
            objectName: "zurueck"
            visible: seite.zurueckMoeglich
            width: visible ? Stil.zurueckbreite : Stil.rand
            height: parent.height
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            text: "‹"
            font.pixelSize: Stil.schriftPfeil
            color: Stil.aufHaupt
            MouseArea {
                anchors.fill: parent
                enabled: seite.zurueckMoeglich
                onClicked: App.zurueck()
            }
        }
        Text {
            anchors.left: pfeil.right
            anchors.right: parent.right
            anchors.rightMargin: Stil.rand
            anchors.verticalCenter: parent.verticalCenter
            text: seite.titel
            elide: Text.ElideRight
            font.pixelSize: Stil.schriftGross
            font.bold: true
            color: Stil.aufHaupt
        }
    }

    Flickable {
        id: flaeche
        anchors.top: kopf.bottom
        anchors.bottom: wartet.top
        width: parent.width
        contentHeight: spalte.height + 2 * Stil.rand
        boundsBehavior: Flickable.DragOverBounds
        onDragEnded: if (seite.aktualisierbar && contentY < -Stil.nachladenZug) seite.aktualisieren()

        Column {
            id: spalte
            x: Stil.rand
            y: Stil.rand
            width: parent.width - 2 * Stil.rand
            spacing: Stil.abstand
            visible: !zustand.visible
        }
    }

    Fehlerzustand {
        id: zustand
        anchors.centerIn: flaeche
        width: flaeche.width - 2 * Stil.rand
        satz: seite.leer && !seite.laedt ? seite.ladefehlerArt.satz : ""
        detail: seite.ladefehlerArt.detail
        onErneut: seite.aktualisieren()
    }

    // A reply takes long: say so (a form's send by its name), and let the user stop
    // waiting; what the page showed stays. It stands in for the note of an older failure.
    Randmeldung {
        id: wartet
        objectName: "wartetLange"
        anchors.bottom: veraltet.top
        visible: anfragen.wartetLange
        text: (seite.sendet === true ? "„" + seite.titel + "“ wird gesendet. " : "")
              + "Der Server antwortet noch nicht. Es wird weiter gewartet."
        // Only the waiting stops: what was sent is not taken back.
        knopf: "Nicht mehr warten"
        knopfName: "warteAbbrechen"
        onGeklickt: anfragen.abbrechen()
    }

    // The content shown is older than a failed load: say since when and why, and offer
    // to retry.
    Randmeldung {
        id: veraltet
        objectName: "veraltet"
        anchors.bottom: parent.bottom
        visible: seite.ladefehler !== "" && !seite.leer && !wartet.visible
        text: (seite.stand ? "Stand " + seite.stand.toLocaleTimeString(Schreibweise.deutsch, "HH:mm")
                             + " Uhr – nicht aktualisiert. " : "Nicht aktualisiert. ")
              + seite.ladefehlerArt.satz
        knopf: "Erneut versuchen"
        knopfName: "erneutVersuchen"
        knopfAktiv: !seite.laedt
        onGeklickt: seite.aktualisieren()
    }

    Ladeanzeige {
        anchors.centerIn: flaeche
        laeuft: seite.laedt && seite.leer
    }

    // Above the notes at the foot, which it would hide.
    Hinweis {
        id: toast
        anchors.bottom: flaeche.bottom
    }
    Frage { id: frage }
}
