import QtQuick 2.6
import Sailfish.Silica 1.0
import "."

// Text in the app's sizes. groesse: "klein", "normal", "gross", "titel", "riesig"; the
// larger ones in the highlight colour, as the phone sets headings.
Label {
    property string groesse: "normal"
    property bool leise: false

    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    color: leise ? Stil.textLeise : groesse === "normal" || groesse === "klein" ? Stil.text : Stil.haupt
    font.pixelSize: groesse === "klein" ? Stil.schriftKlein
                  : groesse === "gross" ? Stil.schriftGross
                  : groesse === "titel" ? Stil.schriftTitel
                  : groesse === "riesig" ? Stil.schriftRiesig : Stil.schrift
}
