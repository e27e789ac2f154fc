import QtQuick 2.6
import "."
import "../plattform"

// A redeemed voucher's code with what to do with it and until when, and a button to copy it.
Karte {
    id: karte
    property var einloesung: ({})
    // The voucher, for its last day; null where it is not known.
    property var gutschein: null

    color: Stil.hauptHell
    border.color: Stil.haupt

    Titel {
        text: "Dein Gutscheincode"
        groesse: "klein"
        leise: true
    }
    Hervorhebung {
        objectName: "code"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: karte.einloesung.code || ""
        font.pixelSize: Stil.schriftCode
        font.letterSpacing: Stil.fein
        color: Stil.haupt
    }
    Textblock {
        html: karte.einloesung.redeemTextHtml || karte.einloesung.redeemText || ""
        visible: html !== ""
    }
    Titel {
        objectName: "codeZweck"
        // A donation has nothing to show anywhere.
        visible: !karte.gutschein || karte.gutschein.type !== "donation"
        text: "Zeig diesen Code beim Partnerbetrieb vor, wenn du den Gutschein nutzt"
              + (karte.gutschein && karte.gutschein.published && karte.gutschein.published.until
                 ? " – bis " + Schreibweise.datum(karte.gutschein.published.until) : "")
              + ". Du findest ihn jederzeit unter Gutscheine, Eingelöst."
        groesse: "klein"
    }
    Titel {
        visible: karte.einloesung.createdAt !== undefined
        text: "Eingelöst am " + Schreibweise.datum(karte.einloesung.createdAt)
        groesse: "klein"
        leise: true
    }
    // The button says for a moment that the code is on the clipboard.
    Knopf {
        objectName: "codeKopieren"
        width: parent.width
        art: "zweit"
        visible: karte.einloesung.code !== undefined
        text: kopiert.running ? "Code kopiert ✓" : "Code kopieren"
        onGeklickt: {
            Dienst.kopieren(karte.einloesung.code)
            kopiert.restart()
        }
    }
    Timer {
        id: kopiert
        interval: Stil.hinweisDauer
    }
}
