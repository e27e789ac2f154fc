import QtQuick 2.6
import "."
import "../plattform"

// One voucher in a list: picture, title, partner, the steps it needs beside the user's
// own and how many are left.
Karte {
    id: karte
    property var gutschein: ({})
    readonly property var eingeloest: gutschein.redeemedVoucher || null
    readonly property bool abgelaufen: Listen.gutscheinAbgelaufen(gutschein)

    objectName: "gutschein_" + gutschein.id
    klickbar: true

    Item {
        width: parent.width
        height: Math.max(bild.height, text.height)

        NetzBild {
            id: bild
            width: Stil.vorschaubild
            height: Stil.vorschaubild
            radius: Stil.radiusMittel
            adresse: karte.gutschein.listImageUrl || ""
            platzhalter: Listen.gutscheinZeichen(karte.gutschein.type)
        }
        Column {
            id: text
            anchors.left: bild.right
            anchors.leftMargin: Stil.abstand
            anchors.right: parent.right
            spacing: Stil.knapp
            Titel {
                text: karte.gutschein.title || ""
                groesse: "gross"
            }
            Titel {
                text: (karte.gutschein.name || "") + " · " + Listen.gutscheinArt(karte.gutschein.type)
                groesse: "klein"
                leise: true
            }
            Hervorhebung {
                width: parent.width
                wrapMode: Text.Wrap
                font.pixelSize: Stil.schriftKlein
                color: Stil.haupt
                text: karte.eingeloest ? "Eingelöst am " + Schreibweise.datum(karte.eingeloest.createdAt)
                                       : Listen.gutscheinSchritte(karte.gutschein.requiredSteps)
            }
            Titel {
                visible: !karte.eingeloest && !karte.abgelaufen
                text: "Noch " + Schreibweise.zahl(Math.max(0, karte.gutschein.contingent - karte.gutschein.redeemed))
                      + " von " + Schreibweise.zahl(karte.gutschein.contingent) + " Gutscheinen"
                groesse: "klein"
                leise: true
            }
            Meldung {
                objectName: "gutscheinFrist"
                art: karte.abgelaufen ? "fehler" : "info"
                text: Listen.gutscheinFrist(karte.gutschein)
            }
        }
    }
}
