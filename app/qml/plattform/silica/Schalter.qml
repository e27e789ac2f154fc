import QtQuick 2.6
import Sailfish.Silica 1.0

// An on/off switch with a title and an optional description: the phone's text switch. It
// shows what the page keeps (an); a tap asks for the change (umgeschaltet).
Item {
    id: schalter

    property alias text: knipser.text
    property alias beschreibung: knipser.description
    property bool an: false
    property bool aktiv: true
    signal umgeschaltet(bool an)

    width: parent ? parent.width : Theme.buttonWidthLarge
    implicitHeight: knipser.height

    TextSwitch {
        id: knipser
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        checked: schalter.an
        automaticCheck: false
        enabled: schalter.aktiv
        onClicked: schalter.umgeschaltet(!schalter.an)
    }
}
