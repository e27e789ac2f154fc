import QtQuick 2.6
import "."
import "../plattform"

// A redeemed voucher's code with its instructions and a button to copy it.
Karte {
    id: karte
    property var einloesung: ({})

    color: Stil.hauptHell
    border.color: Stil.haupt

    Titel {
        text: "Dein Code"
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
