import QtQuick 2.6
import "."

// Text in the app's sizes. groesse: "klein", "normal", "gross", "titel", "riesig".
Text {
    property string groesse: "normal"
    property bool leise: false

    width: parent ? parent.width : implicitWidth
    wrapMode: Text.Wrap
    color: leise ? Stil.textLeise : Stil.text
    font.pixelSize: groesse === "klein" ? Stil.schriftKlein
                  : groesse === "gross" ? Stil.schriftGross
                  : groesse === "titel" ? Stil.schriftTitel
                  : groesse === "riesig" ? Stil.schriftRiesig : Stil.schrift
    font.bold: groesse === "gross" || groesse === "titel" || groesse === "riesig"
}
