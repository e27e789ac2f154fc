import QtQuick 2.6

// One line of editable text. Return or Enter in the field emits the attached
// EnterKey.clicked, as the phone keyboard's enter key does (see erweiterung/enterkey.h).
FocusScope {
    id: feld

    property alias text: eingabe.text
    property string label
    property string placeholderText
    property string description
    property bool errorHighlight: false
    readonly property alias acceptableInput: eingabe.acceptableInput
    property alias validator: eingabe.validator
    property alias echoMode: eingabe.echoMode
    property alias inputMethodHints: eingabe.inputMethodHints
    property bool labelVisible: true
    property alias readOnly: eingabe.readOnly
    property bool softwareInputPanelEnabled: true
    property Item leftItem: null
    property Item rightItem: null
    property alias color: eingabe.color
    property alias font: eingabe.font
    property alias horizontalAlignment: eingabe.horizontalAlignment
    property alias cursorPosition: eingabe.cursorPosition
    readonly property alias selectedText: eingabe.selectedText

    signal clicked(var mouse)
    signal pressAndHold(var mouse)

    function selectAll() { eingabe.selectAll() }
    function deselect() { eingabe.deselect() }
    function select(start, end) { eingabe.select(start, end) }
    function copy() { eingabe.copy() }
    function cut() { eingabe.cut() }
    function paste() { eingabe.paste() }

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.buttonWidthLarge
    implicitHeight: Theme.itemSizeMedium

    TextInput {
        id: eingabe
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * Theme.horizontalPageMargin
        height: parent.height / 2
        focus: true
        color: feld.errorHighlight ? Theme.errorColor : Theme.primaryColor
        font.pixelSize: Theme.fontSizeMedium
    }

    Label {
        anchors.top: eingabe.bottom
        x: eingabe.x
        text: feld.text === "" ? feld.placeholderText : feld.label
        visible: feld.labelVisible || feld.text === ""
        color: Theme.secondaryColor
        font.pixelSize: Theme.fontSizeSmall
    }

    MouseArea {
        anchors.fill: feld
        onClicked: {
            eingabe.forceActiveFocus()
            feld.clicked(mouse)
        }
        onPressAndHold: feld.pressAndHold(mouse)
    }
}
