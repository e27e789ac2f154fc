import QtQuick 2.6
import "../bausteine"
import "../plattform"

// One challenge: picture, description, the user's place and the ranking, join or leave.
Seite {
    id: seite
    objectName: "challenge"
    titel: c ? c.title : "Challenge"
    leer: c === null

    property int challengeId: 0
    // Closed challenges, as the list had them, take no one any more.
    property bool abgeschlossen: false
    property var c: null
    // Over, by the list or by its last day: then it has a result and is only shown.
    readonly property bool vorbei: c !== null && (abgeschlossen || Schreibweise.vergangen(c.to))
    readonly property bool offen: c !== null && !c.challengeIsLocked && !vorbei
    readonly property bool geschafft: c !== null && c.stepGoal > 0 && c.totalSteps >= c.stepGoal

    function laden() {
        holen("challenge", { id: challengeId }, function (antwort) { seite.c = antwort })
    }

    // Joining is one tap; leaving asks first.
    function mitmachenUmschalten() {
        if (!c.hasJoined) return teilnehmen(true)
        fragen("Nicht mehr mitmachen?", "Du verlässt „" + c.title + "“. Deine Schritte zählen dann nicht mehr für diese Challenge.",
               "Verlassen", function () { seite.teilnehmen(false) }, "", true)
    }

    function teilnehmen(ja) {
        anfrage("teilnehmen", { id: challengeId, ja: ja }, function (r) {
            var neu = seite.c
            neu.hasJoined = r.teilgenommen
            seite.c = neu
            seite.hinweis = r.teilgenommen ? "Schön, dass du mitmachst!"
                                           : "Du machst bei dieser Challenge nicht mehr mit."
        })
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Karte {
        objectName: "ergebnis"
        visible: seite.vorbei
        color: seite.geschafft ? Stil.hauptHell : Stil.karte
        Titel {
            text: seite.geschafft ? "Geschafft! Das Ziel wurde erreicht." : "Vorbei – das Ziel wurde nicht erreicht."
            groesse: "gross"
        }
        Titel {
            text: seite.c ? "Ergebnis: " + Schreibweise.zahl(seite.c.totalSteps) + " von " + Schreibweise.zahl(seite.c.stepGoal)
                            + " Schritten gemeinsam"
                            + (seite.c.userRank ? ", du warst auf Platz " + Schreibweise.zahl(seite.c.userRank.position) + "." : ".")
                          : ""
            leise: true
        }
    }

    NetzBild {
        width: parent.width
        height: Stil.titelbildGross
        radius: Stil.radius
        visible: seite.c !== null && seite.c.imageUrl !== ""
        adresse: seite.c && seite.c.imageUrl ? seite.c.imageUrl : ""
        platzhalter: "⚑"
    }

    Karte {
        visible: seite.c !== null
        Titel {
            text: seite.c ? Schreibweise.zeitraum(seite.c.from, seite.c.to) : ""
            leise: true
        }
        Fortschrittsbalken {
            wert: seite.c ? seite.c.totalSteps : 0
            ziel: seite.c ? seite.c.stepGoal : 0
        }
        Kennzahlzeile {
            spalten: 2
            Kennzahl {
                width: parent.breite
                wert: seite.c ? Schreibweise.zahl(seite.c.totalSteps) : ""
                beschriftung: "Schritte gemeinsam"
            }
            Kennzahl {
                width: parent.breite
                wert: seite.c ? Schreibweise.zahl(seite.c.stepGoal) : ""
                beschriftung: "Ziel"
            }
        }
    }

    Karte {
        visible: seite.c !== null && seite.c.userRank !== null && seite.c.userRank !== undefined
        Kennzahl {
            width: parent.width
            farbe: Stil.haupt
            wert: seite.c && seite.c.userRank ? "Platz " + Schreibweise.zahl(seite.c.userRank.position) : ""
            beschriftung: seite.c && seite.c.userRank
                          ? "Dein Platz mit " + Schreibweise.zahl(seite.c.userRank.steps) + " Schritten" : ""
        }
    }

    Karte {
        visible: seite.c !== null && seite.c.descriptionHtml !== undefined
        Textblock { html: seite.c && seite.c.descriptionHtml ? seite.c.descriptionHtml : "" }
    }

    Abschnitt {
        text: "Spitze"
        visible: seite.c !== null && (seite.c.ranking || []).length > 0
    }
    Karte {
        abstand: 0
        visible: seite.c !== null && (seite.c.ranking || []).length > 0
        Repeater {
            model: seite.c ? seite.c.ranking : []
            Zeile {
                titel: modelData.position + ".  " + modelData.username
                wert: Schreibweise.zahl(modelData.steps)
                trennlinie: index < seite.c.ranking.length - 1
            }
        }
    }

    Knopf {
        objectName: "teilnehmenKnopf"
        seitenaktion: true
        width: parent.width
        visible: seite.offen
        art: seite.c && seite.c.hasJoined ? "zweit" : "haupt"
        text: seite.c && seite.c.hasJoined ? "Nicht mehr mitmachen" : "Mitmachen"
        aktiv: !seite.laedt
        onGeklickt: seite.mitmachenUmschalten()
    }
}
