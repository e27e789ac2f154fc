import QtQuick 2.6

// An entry of a pulley or context menu. A test triggers it as a tap does, by emitting
// clicked: its menu closes (a context menu reports activated first) and delayedClick
// follows.
Label {
    id: eintrag

    readonly property bool down: maus.pressed

    signal clicked
    signal earlyClick
    signal delayedClick

    width: parent ? parent.width : implicitWidth
    height: Theme.itemSizeExtraSmall
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: down ? Theme.highlightColor : Theme.primaryColor

    onClicked: {
        intern.menueMelden()
        spaeter.start()
    }

    MouseArea {
        id: maus
        anchors.fill: eintrag
        onClicked: {
            eintrag.earlyClick()
            eintrag.clicked()
        }
    }

    Timer {
        id: spaeter
        interval: 0
        onTriggered: eintrag.delayedClick()
    }

    QtObject {
        id: intern

        function menueMelden() {
            var menue = eintrag.parent
            if (!menue || typeof menue.close !== "function") return
            if (menue.closeOnActivation !== undefined) {
                var eintraege = Array.prototype.filter.call(menue.children, function (c) {
                    return c.earlyClick !== undefined
                })
                menue.activated(eintraege.indexOf(eintrag))
                if (!menue.closeOnActivation) return
            }
            menue.close()
        }
    }
}
