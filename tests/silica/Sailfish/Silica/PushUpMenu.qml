import QtQuick 2.6

// The pulley menu below a SilicaFlickable's or SilicaListView's content.
Zugmenue {
    id: menue

    y: flickable ? Math.max(flickable.contentHeight, flickable.height) : 0
    Component.onCompleted: if (flickable) flickable.pushUpMenu = menue

    Zuganzeige {
        menu: menue
        unten: true
    }
}
