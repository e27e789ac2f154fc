import QtQuick 2.6
import QtTest 1.0
import "../../qml/bausteine/fehlerarten.js" as Fehlerarten

// The plain sentence and the small print for the failure texts the service and the app
// produce, one row per way a text begins.
TestCase {
    name: "Fehlerarten"

    function test_einordnen_data() {
        return [
            { tag: "kein Netz", text: "Keine Verbindung: der Server ist nicht erreichbar (kein Netz?).",
              art: "verbindung", detail: "Keine Verbindung: der Server ist nicht erreichbar (kein Netz?)." },
            { tag: "Verbindung abgelehnt", text: "Netzwerkfehler: Failed to connect to 127.0.0.1 port 1",
              art: "verbindung", detail: "Netzwerkfehler: Failed to connect to 127.0.0.1 port 1" },
            { tag: "Antwort abgebrochen", text: "Antwort abgebrochen: Connection reset",
              art: "verbindung", detail: "Antwort abgebrochen: Connection reset" },
            { tag: "Zeitüberschreitung", text: "Zeitüberschreitung: der Server antwortet nicht.",
              art: "zeit", detail: "Zeitüberschreitung: der Server antwortet nicht." },
            // Stopping to wait is the user's own step, not a silent server.
            { tag: "Warten abgebrochen", text: Fehlerarten.abgebrochen, art: "abgebrochen", detail: "" },
            { tag: "Senden nicht abgewartet", text: Fehlerarten.unterwegs, art: "unterwegs", detail: "" },
            { tag: "HTTP 500", text: "Der Server von Gassenhupf hat ein Problem. (Datenbank weg)",
              art: "server", detail: "Der Server von Gassenhupf hat ein Problem. (Datenbank weg)" },
            { tag: "HTTP 302", text: "Fehler vom Server (HTTP 302).", art: "server",
              detail: "Fehler vom Server (HTTP 302)." },
            { tag: "HTTP 400", text: "Fehler vom Server (HTTP 400). (steps must be positive)",
              art: "abgelehnt", satz: "Der Server hat die Anfrage nicht angenommen.",
              detail: "Fehler vom Server (HTTP 400). (steps must be positive)" },
            { tag: "abgemeldet", text: "ABGEMELDET: Bitte zuerst anmelden.", art: "abgemeldet",
              detail: "Bitte zuerst anmelden." },
            { tag: "Netzdienst beendet", text: "Der Netzdienst wurde unerwartet beendet.", art: "app",
              detail: "Der Netzdienst wurde unerwartet beendet." },
            { tag: "eigener Satz", text: "E-Mail oder Passwort stimmt nicht.", art: "abgelehnt",
              satz: "E-Mail oder Passwort stimmt nicht.", detail: "" },
            { tag: "Satz mit Klammer", text: "Nicht gefunden. (Challenge not found)", art: "abgelehnt",
              satz: "Nicht gefunden.", detail: "Challenge not found" },
            { tag: "Klammer im Satz", text: "Das Passwort ist zu schwach (mindestens 6 Zeichen).",
              art: "abgelehnt", satz: "Das Passwort ist zu schwach (mindestens 6 Zeichen).", detail: "" },
            { tag: "Systemfehler", text: "Einstellungen nicht gespeichert: Permission denied",
              art: "abgelehnt", satz: "Einstellungen nicht gespeichert.", detail: "Permission denied" },
            { tag: "Aufzählung", text: "Bitte noch ausfüllen: E-Mail, Passwort.", art: "abgelehnt",
              satz: "Bitte noch ausfüllen: E-Mail, Passwort.", detail: "" },
            { tag: "leer", text: "", art: "", satz: "", detail: "" }
        ]
    }

    function test_einordnen(zeile) {
        var f = Fehlerarten.einordnen(zeile.text)
        compare(f.art, zeile.art)
        compare(f.satz, zeile.satz !== undefined ? zeile.satz : Fehlerarten.saetze[zeile.art])
        compare(f.detail, zeile.detail)
    }
}
