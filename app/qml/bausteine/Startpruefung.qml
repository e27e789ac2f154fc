import QtQuick 2.6
import "."
import "fehlerarten.js" as Fehlerarten

// What the app asks the service first: whether someone is signed in. Then the first page
// opens, the steps, with or without an account (the phone counts without one too); a
// failure gives its sentence to gescheitert.
Item {
    id: pruefung
    visible: false

    signal gescheitert(string satz)

    function pruefen() {
        anfragen.senden("status", {}, function (s) {
            App.angemeldet = s.angemeldet === true
            App.email = App.angemeldet && s.email ? s.email : ""
            if (App.angemeldet) App.nutzerLaden()
            App.neu("Haupt")
        }, function (text) { pruefung.gescheitert(Fehlerarten.einordnen(text).satz) })
    }

    Anfragen { id: anfragen }
}
