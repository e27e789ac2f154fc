import QtQuick 2.6
import Sailfish.Silica 1.0
import "../bausteine"

// A number between von and bis in steps of schritt, on the phone's slider; geaendert(wert)
// once the user lets go of it at a new value.
Item {
    id: wahl

    property real wert: 0
    property real von: 0
    property real bis: 100
    property real schritt: 1
    property int stellen: 0
    property string einheit: ""
    // What the number is, under the slider's track.
    property string beschriftung: ""
    signal geaendert(real wert)

    function setzen(neu) {
        neu = Number(Math.min(bis, Math.max(von, neu)).toFixed(stellen))
        if (neu !== wert) geaendert(neu)
    }

    width: parent ? parent.width : Theme.buttonWidthLarge
    implicitHeight: regler.height
    // The slider follows the page's value; what the user moved it to stays until then. No
    // binding on its value: the slider assigns it itself while the finger moves it, which
    // would end the binding.
    onWertChanged: regler.value = wert
    Component.onCompleted: regler.value = wert

    Slider {
        id: regler
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        minimumValue: wahl.von
        maximumValue: wahl.bis
        stepSize: wahl.schritt
        label: wahl.beschriftung
        valueText: Number(value).toLocaleString(Schreibweise.deutsch, "f", wahl.stellen)
                   + (wahl.einheit ? " " + wahl.einheit : "")
        onDownChanged: if (!down) wahl.setzen(value)
    }
}
