import QtQuick 2.6

// Several lines of editable text; a tap on it focuses it.
FocusScope {
    id: feld

    property alias text: eingabe.text
    property string label
    property string placeholderText
    property string description
    property alias readOnly: eingabe.readOnly

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.buttonWidthLarge
    implicitHeight: Math.max(Theme.itemSizeLarge, eingabe.contentHeight + Theme.itemSizeExtraSmall)

    TextEdit {
        id: eingabe
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * Theme.horizontalPageMargin
        focus: true
        wrapMode: TextEdit.Wrap
        color: Theme.primaryColor
        font.pixelSize: Theme.fontSizeMedium
    }

    Label {
        anchors.bottom: feld.bottom
        x: eingabe.x
        text: feld.text === "" ? feld.placeholderText : feld.label
        color: Theme.secondaryColor
        font.pixelSize: Theme.fontSizeSmall
    }

    // A tap anywhere on the area starts the typing, as on the phone.
    MouseArea {
        anchors.fill: feld
        onClicked: eingabe.forceActiveFocus()
    }
}
