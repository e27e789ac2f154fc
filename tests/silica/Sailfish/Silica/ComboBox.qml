import QtQuick 2.6
import QtQuick.Window 2.2
import "erzeugung.js" as Erzeugung

// A choice among the MenuItems of its menu (a ContextMenu); value is the chosen item's text.
// Like the phone's combo box it assigns currentIndex and currentItem itself: when the
// menu's items arrive, when one is picked and when it re-reads the current item. Such an
// assignment ends a binding the app put on currentIndex (a Binding element survives it).
// A click opens the menu in place, unless more entries are visible than fit: more than
// five, or any number on a landscape page while the keyboard is open. Then a list page
// (objectName "comboBoxListe", its rows "comboBoxEintrag" with the entry's text) is pushed
// on the page stack; a click on a row picks that entry and pops the page.
Item {
    id: auswahl

    property string label
    property string value: currentItem ? currentItem.text : ""
    property string description
    property Item menu: null
    property int currentIndex: 0
    property Item currentItem: null
    property bool automaticSelection: true

    width: parent ? parent.width : implicitWidth
    implicitWidth: Theme.buttonWidthLarge
    implicitHeight: Theme.itemSizeSmall

    onMenuChanged: if (intern.fertig) intern.einlesen()
    onCurrentIndexChanged: intern.nachlesen()

    Label {
        x: Theme.horizontalPageMargin
        anchors.verticalCenter: auswahl.verticalCenter
        text: auswahl.label + "  " + auswahl.value
    }

    MouseArea {
        anchors.fill: auswahl
        onClicked: intern.oeffnen()
    }

    Connections {
        target: auswahl.menu
        function onActivated(index) {
            if (auswahl.automaticSelection) intern.waehlen(index)
        }
        function onChildrenChanged() {
            intern.einlesen()
        }
    }

    Component {
        id: listenseite
        Page {
            property var eintraege

            objectName: "comboBoxListe"

            SilicaListView {
                anchors.fill: parent
                model: eintraege
                header: PageHeader {
                    title: auswahl.label
                }
                delegate: BackgroundItem {
                    readonly property string text: modelData.text

                    objectName: "comboBoxEintrag"
                    onClicked: intern.aufSeiteGewaehlt(modelData)

                    Label {
                        x: Theme.horizontalPageMargin
                        anchors.verticalCenter: parent.verticalCenter
                        text: modelData.text
                    }
                }
            }
        }
    }

    QtObject {
        id: intern

        property bool fertig: false

        function eintraege() {
            if (!auswahl.menu) return []
            return Array.prototype.filter.call(auswahl.menu.children, function (c) {
                return c.earlyClick !== undefined
            })
        }

        // The menu's items arrived: the current item keeps its place, else the index
        // chooses.
        function einlesen() {
            var liste = eintraege()
            var i = auswahl.currentItem ? liste.indexOf(auswahl.currentItem) : -1
            if (i < 0) i = auswahl.currentIndex
            auswahl.currentIndex = i
            auswahl.currentItem = i >= 0 && i < liste.length ? liste[i] : null
        }

        function waehlen(index) {
            auswahl.currentIndex = index
            nachlesen()
        }

        function nachlesen() {
            var liste = eintraege()
            var i = auswahl.currentIndex
            auswahl.currentItem = i >= 0 && i < liste.length ? liste[i] : null
        }

        // Whether the page is in landscape and the keyboard is open (a text input has the
        // focus, as the phone opens its keyboard for it).
        function querMitTastatur() {
            var seite = Erzeugung.seite(auswahl)
            var fokus = auswahl.Window.activeFocusItem
            return !!seite && seite.isLandscape && !!fokus && fokus.cursorPosition !== undefined
                   && !fokus.readOnly
        }

        function oeffnen() {
            if (!auswahl.menu) return
            auswahl.menu.open(auswahl)
            var sichtbar = eintraege().filter(function (e) { return e.visible })
            if (sichtbar.length <= (querMitTastatur() ? 0 : 5)) return
            auswahl.menu.close()
            pageStack.push(listenseite, { eintraege: sichtbar })
        }

        function aufSeiteGewaehlt(eintrag) {
            eintrag.clicked()
            pageStack.pop()
        }
    }

    Component.onCompleted: {
        intern.einlesen()
        intern.fertig = true
    }
}
