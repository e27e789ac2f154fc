import QtQuick 2.6
import "../bausteine"

// The step history as the backend has it, by days, weeks, months or years.
Seite {
    id: seite
    objectName: "verlauf"
    titel: "Verlauf"
    leer: werte === null

    property string gruppierung: "DAY"
    property var werte: null

    readonly property var zeitraum: ({
        DAY: { zurueck: function (d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() - 13) },
               format: "d.", titel: "Die letzten 14 Tage" },
        WEEK: { zurueck: function (d) { return new Date(d.getFullYear(), d.getMonth(), d.getDate() - 7 * 11 - (d.getDay() + 6) % 7) },
                format: "d.M.", titel: "Die letzten 12 Wochen" },
        MONTH: { zurueck: function (d) { return new Date(d.getFullYear(), d.getMonth() - 11, 1) },
                 format: "MMM", titel: "Die letzten 12 Monate" },
        YEAR: { zurueck: function (d) { return new Date(d.getFullYear() - 4, 0, 1) },
                format: "yyyy", titel: "Die letzten 5 Jahre" }
    })

    function laden() {
        var heute = new Date()
        var von = zeitraum[gruppierung].zurueck(heute)
        anfrage("gesundheit", { von: Stil.isoDatum(von), bis: Stil.isoDatum(heute), gruppierung: gruppierung },
                function (antwort) {
            seite.werte = Array.isArray(antwort) ? antwort : []
        })
    }

    function balken(liste) {
        var ergebnis = []
        for (var i = 0; i < (liste || []).length; ++i) {
            var e = liste[i]
            var tag = e.from || e.date || e.until
            ergebnis.push({ wert: e.steps || 0, hervorgehoben: i === liste.length - 1,
                            beschriftung: Stil.datum(tag, zeitraum[gruppierung].format) })
        }
        return ergebnis
    }

    function summe(liste, feld) {
        var n = 0
        for (var i = 0; i < (liste || []).length; ++i) n += liste[i][feld] || 0
        return n
    }

    Component.onCompleted: laden()

    Auswahl {
        optionen: Listen.zeitraeume
        wert: seite.gruppierung
        onGewaehlt: {
            seite.gruppierung = wert
            seite.werte = null
            seite.laden()
        }
    }

    Abschnitt { text: seite.zeitraum[seite.gruppierung].titel }
    Karte {
        visible: seite.werte !== null
        Balkendiagramm {
            balken: seite.balken(seite.werte)
            beschriftungAlle: seite.gruppierung === "DAY" ? 2 : (seite.gruppierung === "YEAR" ? 1 : 3)
        }
        Row {
            width: parent.width
            Kennzahl {
                width: parent.width / 3
                wert: Stil.zahl(seite.summe(seite.werte, "steps"))
                beschriftung: "Schritte"
            }
            Kennzahl {
                width: parent.width / 3
                wert: Stil.km(seite.summe(seite.werte, "distance"))
                beschriftung: "Strecke"
            }
            Kennzahl {
                width: parent.width / 3
                wert: Stil.zahl(seite.werte && seite.werte.length
                                ? seite.summe(seite.werte, "steps") / seite.werte.length : 0)
                beschriftung: "im Schnitt"
            }
        }
    }
}
