import QtQuick 2.6
import Sailfish.Silica 1.0
import "."
import "seite.js" as Seitenbezug

// A button of the phone; art "gefahr" warns in the error colour, the others look alike.
// A seitenaktion is the page's own action: it goes into the page's pulley instead. A
// formularaktion sends the page's form, which the dialog's header does on the phone: it
// does not show.
Item {
    id: knopf

    property alias text: flaeche.text
    property string art: "haupt"
    property bool aktiv: true
    property bool seitenaktion: false
    property bool formularaktion: false
    // The colour of its text.
    property alias color: flaeche.color
    signal geklickt()

    // As the phone lays out a button on its own: across the column, the button centred in
    // it, as wide as the widest of its kind or as its text needs, never wider than the
    // column.
    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.buttonWidthLarge
    implicitHeight: seitenaktion ? 0 : flaeche.height
    visible: !formularaktion

    TextMetrics {
        id: textbreite
        font.pixelSize: Theme.fontSizeMedium
        text: knopf.text
    }

    Button {
        id: flaeche
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(knopf.width, Math.max(Theme.buttonWidthLarge,
                                              textbreite.advanceWidth + 2 * Theme.paddingLarge))
        visible: !knopf.seitenaktion
        enabled: knopf.aktiv
        color: knopf.art === "gefahr" ? Stil.fehler : Stil.text
        onClicked: knopf.geklickt()
    }

    Component.onCompleted: if (seitenaktion) Seitenbezug.aktionAufnehmen(knopf)
}
