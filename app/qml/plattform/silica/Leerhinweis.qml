// Usage: Leerhinweis { leer: liste.length === 0; text: "Noch keine …" }: what a page's list
// says while it is empty.
import QtQuick 2.6
import "seite.js" as Seitenbezug

// On the phone the page's view shows it as its placeholder (Seite); here it takes no room.
Item {
    id: hinweis

    property bool leer: false
    property string text: ""

    width: 0
    height: 0
    Component.onCompleted: Seitenbezug.leerhinweisAufnehmen(hinweis)
}
