import QtQuick 2.6
import "../bausteine"
import "../plattform"

// A year in numbers: steps, distance as a journey, goals, best and quietest days.
Seite {
    id: seite
    objectName: "rueckblick"
    titel: "Jahresrückblick"
    leer: r === null

    readonly property int diesesJahr: new Date().getFullYear()
    // In January the year to look back on is the one just ended: the new one has barely begun.
    property int jahr: new Date().getMonth() === 0 ? diesesJahr - 1 : diesesJahr
    property var r: null

    function laden() {
        holen("rueckblick", { jahr: jahr }, function (antwort) { seite.r = antwort.review || null })
    }

    // The three days of a mostSteps or leastSteps object.
    function tage(drei) {
        var liste = []
        for (var i = 1; drei && i <= 3; ++i)
            if (drei["date" + i]) liste.push({ datum: drei["date" + i], schritte: drei["steps" + i] })
        return liste
    }

    Component.onCompleted: laden()
    onAktualisieren: laden()

    Auswahl {
        beschriftung: "Jahr"
        optionen: [
            { wert: seite.diesesJahr - 2, text: String(seite.diesesJahr - 2) },
            { wert: seite.diesesJahr - 1, text: String(seite.diesesJahr - 1) },
            { wert: seite.diesesJahr, text: String(seite.diesesJahr) }
        ]
        wert: seite.jahr
        onGewaehlt: {
            seite.jahr = wert
            seite.r = null
            seite.laden()
        }
    }

    Karte {
        visible: seite.r !== null
        color: Stil.haupt
        border.color: Stil.haupt
        Hervorhebung {
            width: parent.width
            text: seite.r ? Schreibweise.zahl(seite.r.totalStepsForYear) : ""
            font.pixelSize: Stil.schriftRiesig
            color: Stil.aufHaupt
        }
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: seite.r ? "Schritte im Jahr " + seite.jahr + " – das sind " + Schreibweise.km(seite.r.totalDistanceForYear) + "." : ""
            font.pixelSize: Stil.schrift
            color: Stil.aufHauptLeise
        }
        Hervorhebung {
            width: parent.width
            wrapMode: Text.Wrap
            visible: seite.r !== null && seite.r.toCityName !== undefined
            text: seite.r ? "Damit bist du von " + seite.r.fromCityName + " bis " + seite.r.toCityName
                            + " gekommen. Noch " + Schreibweise.km(seite.r.nextGoalCityDistance) + " bis "
                            + seite.r.nextGoalCityName + "!" : ""
            font.pixelSize: Stil.schrift
            color: Stil.aufHaupt
        }
    }

    Karte {
        visible: seite.r !== null
        Grid {
            width: parent.width
            columns: 2
            rowSpacing: Stil.abstand
            columnSpacing: Stil.luft
            Repeater {
                model: seite.r ? [
                    { wert: Schreibweise.zahl(seite.r.dailyTargetReached), text: "Tage mit erreichtem Ziel von " + Schreibweise.zahl(seite.r.dailyTarget) },
                    { wert: Schreibweise.zahl(seite.r.daysWithZeroSteps), text: "Tage ohne Schritte" },
                    { wert: Schreibweise.zahl(seite.r.numberOfChallenges), text: "Challenges" },
                    { wert: Schreibweise.zahl(seite.r.numberOfVouchers), text: "Gutscheine" }
                ] : []
                Kennzahl {
                    width: (parent.width - parent.columnSpacing) / 2
                    wert: modelData.wert
                    beschriftung: modelData.text
                }
            }
        }
    }

    Repeater {
        model: [
            { schluessel: "mostSteps", titel: "Deine stärksten Tage" },
            { schluessel: "leastSteps", titel: "Deine ruhigsten Tage" }
        ]
        Column {
            width: parent.width
            spacing: Stil.abstand / 2
            visible: seite.r !== null
            Abschnitt { text: modelData.titel }
            Karte {
                abstand: 0
                Repeater {
                    model: seite.r ? seite.tage(seite.r[modelData.schluessel]) : []
                    Zeile {
                        titel: Schreibweise.datum(modelData.datum, "dddd, d. MMMM")
                        wert: Schreibweise.zahl(modelData.schritte)
                        trennlinie: index < 2
                    }
                }
            }
        }
    }
}
