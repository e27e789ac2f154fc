// Usage: Leerhinweis { leer: liste.length === 0; text: "Noch keine …" }: what a page's list
// says while it is empty.
import QtQuick 2.6
import "."

Titel {
    property bool leer: false

    visible: leer
    leise: true
}
