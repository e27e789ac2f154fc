import QtQuick 2.6

// The title at the top of a page, with an optional description under it.
Item {
    id: kopf

    property string title
    property string description
    readonly property alias extraContent: zusatz
    property Item page: null
    property color titleColor: Theme.highlightColor
    property int wrapMode: Text.NoWrap

    width: parent ? parent.width : 0
    height: Math.max(Theme.itemSizeLarge, spalte.height + 2 * Theme.paddingMedium)

    Item {
        id: zusatz
        anchors.fill: kopf
    }

    Column {
        id: spalte
        anchors.verticalCenter: kopf.verticalCenter
        x: Theme.horizontalPageMargin
        width: parent.width - 2 * x

        Label {
            width: parent.width
            text: kopf.title
            wrapMode: kopf.wrapMode
            horizontalAlignment: Text.AlignRight
            color: kopf.titleColor
            font.pixelSize: Theme.fontSizeLarge
        }

        Label {
            width: parent.width
            visible: text !== ""
            text: kopf.description
            horizontalAlignment: Text.AlignRight
            color: Theme.secondaryHighlightColor
            font.pixelSize: Theme.fontSizeSmall
        }
    }
}
