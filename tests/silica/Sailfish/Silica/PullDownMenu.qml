import QtQuick 2.6

// The pulley menu above a SilicaFlickable's or SilicaListView's content.
Zugmenue {
    id: menue

    y: -height
    Component.onCompleted: if (flickable) flickable.pullDownMenu = menue

    Zuganzeige {
        menu: menue
    }
}
