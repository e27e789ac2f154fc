import QtQuick 2.6
import "../bausteine"
import "../plattform"

// The user and everything that is not one of the main tabs.
Seite {
    id: seite
    objectName: "mehr"
    titel: "Mehr"
    zurueckMoeglich: false

    readonly property var n: App.nutzer
    // Offline the profile is not loaded, but the sign-in's e-mail address is known here.
    readonly property string email: n && n.email ? n.email : App.email

    // Days of the last two weeks (those an upload sends) whose steps have not all reached
    // the server: said before signing out, since without an account nothing uploads them.
    property int nichtHochgeladen: 0

    // App keeps the user of every "nutzer" reply.
    function laden() { holen("nutzer", {}, function () {}) }

    function lokalLesen() {
        lokal.senden("lokal", {}, function (l) { seite.nichtHochgeladen = seite.offeneTage(l) })
    }

    // An upload sends the last 14 days of the campaign's calendar (l.heute); the journal's
    // days are the phone's, and the phone's today still counts.
    function offeneTage(l) {
        var gesendet = l.sync && l.sync.gesendet ? l.sync.gesendet : {}
        var heute = Schreibweise.alsDatum(l.heute)
        var ab = Schreibweise.isoDatum(new Date(heute.getFullYear(), heute.getMonth(), heute.getDate() - 13))
        var telefonHeute = Schreibweise.isoDatum(new Date())
        var n = 0
        for (var tag in l.tage)
            if (tag >= ab && tag < telefonHeute && l.tage[tag] > (gesendet[tag] || 0)) n += 1
        return n
    }

    Component.onCompleted: {
        if (n === null) laden()
        lokalLesen()
    }
    onAktualisieren: laden()
    // Uploads happen elsewhere (the upload page, every hour): read again on each return.
    onVorneChanged: if (vorne) lokalLesen()

    Anfragen { id: lokal }

    Karte {
        Item {
            width: parent.width
            // Offline a note takes the place of the district: it may need more lines.
            height: Math.max(Stil.avatar, angaben.height)
            Rectangle {
                id: zeichen
                width: Stil.avatar
                height: Stil.avatar
                radius: width / 2
                color: Stil.haupt
                Hervorhebung {
                    anchors.centerIn: parent
                    text: (seite.n && seite.n.username ? seite.n.username : seite.email).charAt(0).toUpperCase()
                    font.pixelSize: Stil.schriftAvatar
                    color: Stil.aufHaupt
                }
            }
            Column {
                id: angaben
                anchors.left: zeichen.right
                anchors.leftMargin: Stil.abstand
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                Titel {
                    // The menu below works offline, so a failed load only marks this card.
                    text: seite.n ? seite.n.username || "Ohne Namen" : seite.email || "…"
                    groesse: "gross"
                    elide: Text.ElideRight
                    wrapMode: Text.NoWrap
                }
                Titel {
                    objectName: "profilOffline"
                    visible: !seite.n && seite.ladefehler !== ""
                    text: "Profil und Zahlen kommen, sobald die App die Kampagne erreicht."
                    groesse: "klein"
                    leise: true
                }
                Titel {
                    visible: !!seite.n
                    text: seite.n ? (seite.n.email || "") + " · " + Listen.bezirkName(seite.n.territory) : ""
                    groesse: "klein"
                    leise: true
                }
            }
        }
        Kennzahlzeile {
            Kennzahl {
                width: parent.breite
                wert: seite.n ? Schreibweise.zahl(seite.n.steps) : "–"
                beschriftung: "Schritte gesamt"
            }
            Kennzahl {
                width: parent.breite
                wert: seite.n ? Schreibweise.km(seite.n.distance) : "–"
                beschriftung: "Strecke gesamt"
            }
            Item {
                objectName: "punkte"
                width: parent.breite
                height: punkte.implicitHeight
                Kennzahl {
                    id: punkte
                    width: parent.width
                    wert: seite.n ? Schreibweise.zahl(seite.n.points) : "–"
                    beschriftung: "Punkte (?)"
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: seite.melden("Punkte schreibt dir die Kampagne für deine Schritte und Challenges gut. Gutscheine gibt es ab einer Zahl gesammelter Schritte; Einlösen verbraucht weder Schritte noch Punkte.")
                }
            }
        }
    }

    Karte {
        abstand: 0
        Repeater {
            model: [
                { seite: "Profil", titel: "Profil und Tagesziel", untertitel: "Name, Bezirk, Newsletter" },
                { seite: "Verlauf", titel: "Verlauf", untertitel: "Deine Schritte nach Tagen, Wochen, Monaten" },
                { seite: "Rueckblick", titel: "Jahresrückblick", untertitel: "Dein Jahr in Zahlen" },
                { seite: "Hochladen", titel: "Hochladen", untertitel: "Was schon am Server ist" },
                { seite: "Einstellungen", titel: "Einstellungen", untertitel: "Zählen, Sensor, Schrittlänge" },
                { seite: "Feedback", titel: "Feedback", untertitel: "Sag uns, wie dir die App gefällt" }
            ]
            Zeile {
                objectName: "mehr_" + modelData.seite
                titel: modelData.titel
                untertitel: modelData.untertitel
                pfeil: true
                onGeklickt: App.oeffnen(modelData.seite)
            }
        }
        // Signed out, the app goes on as without an account: the steps stay.
        Zeile {
            objectName: "abmelden"
            titel: "Abmelden"
            untertitel: seite.nichtHochgeladen === 0 ? ""
                        : "Schritte von " + (seite.nichtHochgeladen === 1 ? "einem Tag" : seite.nichtHochgeladen
                                                                                             + " Tagen")
                          + " noch nicht hochgeladen"
            klickbar: true
            trennlinie: false
            onGeklickt: seite.aufschieben("Du wirst abgemeldet.", App.abmelden)
        }
    }

    Titel {
        text: "Gassenhupf " + appVersion
        horizontalAlignment: Text.AlignHCenter
        groesse: "klein"
        leise: true
    }
}
