import QtQuick 2.6
import Sailfish.Silica 1.0

// A labelled text field of several lines, across the page's margins like the phone's.
Item {
    property alias beschriftung: feld.label
    property alias text: feld.text

    width: parent ? parent.width : Theme.buttonWidthLarge
    implicitHeight: feld.height

    TextArea {
        id: feld
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        placeholderText: label
    }
}
