import QtQuick 2.6
import QtMultimedia 5.6
import "../bausteine"
import "../plattform"

// Redeeming a voucher: by the partner's code (typed, scanned or read from a picture), by e-mail,
// at a pickup station or by post, as the voucher allows.
Seite {
    id: seite
    objectName: "einloesen"
    titel: weg === "spende" ? "Spenden" : "Einlösen"
    aktualisierbar: false

    property var gutschein: ({})
    property var ergebnis: null
    // A code or an address typed and not redeemed yet is not left without asking.
    ungespeichert: ergebnis === null && [code, vorname, nachname, strasse, plz, ort].some(function (f) {
        return f.text !== ""
    })
    property string weg: wege[0].wert
    property var station: null
    property bool liestBild: false

    readonly property var wege: {
        var einschraenkung = gutschein.eventPickupRestriction
        if (gutschein.type === "donation") return [{ wert: "spende", text: "Spenden" }]
        if (einschraenkung === "post") return [{ wert: "post", text: "Post" }]
        if (einschraenkung === "email") return [{ wert: "email", text: "E-Mail" }]
        var alle = [{ wert: "code", text: "Vor Ort" }, { wert: "email", text: "E-Mail" }]
        if ((gutschein.pickupStations || []).length > 0) alle.push({ wert: "abholen", text: "Abholen" })
        alle.push({ wert: "post", text: "Post" })
        return alle
    }

    function werte() {
        var w = { id: gutschein.id }
        if (weg === "code") w.code = code.text
        else if (weg === "email") w.email = email.text
        else if (weg === "abholen") w.pickupStationId = station
        else if (weg === "post") w.address = {
            firstName: vorname.text, lastName: nachname.text, street: strasse.text,
            postalCode: plz.text, city: ort.text
        }
        return w
    }

    // What is still missing before the voucher can be redeemed, or "" when nothing is.
    readonly property string fehlt: {
        if (Listen.gutscheinAbgelaufen(gutschein)) return "Dieser Gutschein ist abgelaufen."
        if (weg === "code" && code.text.trim() === "") return "Gib zuerst den Code aus dem Geschäft ein."
        if (weg === "email" && email.text.trim() === "") return "Gib zuerst deine E-Mail-Adresse ein."
        if (weg === "abholen" && station === null) return "Wähle zuerst, wo du den Gutschein abholst."
        if (weg === "post" && [vorname, nachname, strasse, plz, ort].some(function (f) { return f.text.trim() === "" }))
            return "Fülle zuerst die ganze Adresse aus."
        return ""
    }

    // Redeeming cannot be taken back: ask with the voucher's name and the way it goes.
    function fragenUndEinloesen() {
        var spende = weg === "spende"
        fragen(spende ? "Jetzt spenden?" : "Jetzt einlösen?",
               "„" + (gutschein.title || "Gutschein") + "“ wird " + (spende ? "gespendet" : "eingelöst")
               + wegText() + ". " + schritteText() + "Das lässt sich nicht rückgängig machen.",
               spende ? "Spenden" : "Einlösen", einloesen)
    }

    // What the voucher needs, beside the user's own steps, as the question says it.
    function schritteText() {
        return gutschein.requiredSteps !== undefined
               ? Listen.gutscheinSchritte(gutschein.requiredSteps) + ". " + Listen.gutscheinKostet + " " : ""
    }

    // Where the voucher goes, as the question says it.
    function wegText() {
        if (weg === "code") return ", vor Ort mit dem Code " + code.text.trim()
        if (weg === "email") return " und an " + email.text.trim() + " geschickt"
        if (weg === "post")
            return " und per Post an " + vorname.text.trim() + " " + nachname.text.trim() + ", "
                   + strasse.text.trim() + ", " + plz.text.trim() + " " + ort.text.trim() + " geschickt"
        var stationen = (gutschein.pickupStations || []).filter(function (s) { return s.id === station })
        return weg === "abholen" && stationen.length > 0 ? ", zum Abholen bei " + stationen[0].name : ""
    }

    // The enter key of the last field does what the button does, once it can.
    function annehmen() {
        if (!laedt && fehlt === "") fragenUndEinloesen()
    }

    function einloesen() {
        anfrage("einloesen", werte(), function (e) {
            seite.ergebnis = e
            // The partner's own words under the code may thank already.
            seite.hinweis = seite.weg === "spende" ? "Danke für deine Spende!" : "Der Gutschein ist eingelöst."
            App.einloesungMerken(seite.gutschein, e)
        })
    }

    function bildGewaehlt(pfad) {
        fehler = ""
        liestBild = QrLeser.lesen(pfad, true)
        if (!liestBild) fehler = "Es wird noch ein anderes Bild gelesen. Bitte einen Moment warten."
        else pruefbild.source = pfad.indexOf("file://") === 0 ? pfad : "file://" + pfad
    }

    function codeGelesen(text) {
        if (!liestBild) return
        liestBild = false
        if (text === "") return ohneCode()
        codeUebernehmen(text)
        pruefbild.source = ""
    }

    // A QR code may hold a web address instead of a code (a shop's page, an advert): that
    // is no code to redeem, and it does not go into the field.
    function codeUebernehmen(text) {
        if (/^\s*([a-z][a-z0-9+.-]*:\/\/|www\.)/i.test(text)) {
            fehler = "Dieser QR-Code enthält eine Internetadresse, keinen Code zum Einlösen. "
                     + "Frag im Geschäft nach dem Code für den Gutschein."
            return
        }
        fehler = ""
        code.text = text.trim()
    }

    // No code: a picture that cannot be read at all is told apart from one without a code.
    function ohneCode() {
        if (pruefbild.status === Image.Loading) {
            pruefbild.statusChanged.connect(ohneCodeGeprueft)
            return
        }
        fehler = pruefbild.status === Image.Error ? "Das Bild kann nicht gelesen werden."
                                                  : "In diesem Bild wurde kein QR-Code gefunden."
        pruefbild.source = ""
    }

    function ohneCodeGeprueft() {
        pruefbild.statusChanged.disconnect(ohneCodeGeprueft)
        ohneCode()
    }

    // The chosen picture decoded once more at a tiny size: whether it can be read at all.
    Image {
        id: pruefbild
        visible: false
        asynchronous: true
        cache: false
        sourceSize.width: Stil.fein
        sourceSize.height: Stil.fein
    }

    Component.onCompleted: QrLeser.fertig.connect(codeGelesen)
    Component.onDestruction: QrLeser.fertig.disconnect(codeGelesen)

    Titel {
        text: gutschein.title || ""
        groesse: "titel"
    }

    CodeKarte {
        visible: seite.ergebnis !== null
        einloesung: seite.ergebnis || {}
        gutschein: seite.gutschein
    }
    Knopf {
        width: parent.width
        visible: seite.ergebnis !== null
        text: "Zu den Gutscheinen"
        onGeklickt: { App.zurueck(); App.zurueck() }
    }

    Column {
        width: parent.width
        spacing: Stil.abstand
        visible: seite.ergebnis === null

        Auswahl {
            beschriftung: "Einlösen per"
            visible: seite.wege.length > 1
            optionen: seite.wege
            wert: seite.weg
            onGewaehlt: seite.weg = wert
        }

        Karte {
            visible: seite.weg === "code"
            Titel {
                // Nothing here to show the shop before the code: the user names the voucher.
                text: "Sag im Geschäft, dass du " + (gutschein.title ? "„" + gutschein.title + "“" : "diesen Gutschein")
                      + " einlösen möchtest. Dort bekommst du einen Code – zum Eintippen oder als QR-Code zum Fotografieren."
                leise: true
            }
            Eingabe {
                id: code
                objectName: "codeFeld"
                beschriftung: "Code"
                eingabeHinweise: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                abschluss: true
                onBestaetigt: seite.annehmen()
            }
            Knopf {
                objectName: "scanKnopf"
                width: parent.width
                visible: QtMultimedia.availableCameras.length > 0
                text: "Code scannen"
                onGeklickt: App.oeffnen("Kamera", { gelesen: seite.codeUebernehmen })
            }
            Knopf {
                objectName: "bildKnopf"
                width: parent.width
                art: "zweit"
                text: seite.liestBild ? "Das Bild wird gelesen …" : "Code aus einem Bild lesen"
                aktiv: !seite.liestBild
                onGeklickt: bildquelle.waehlen(seite.bildGewaehlt)
            }
            Bildquelle { id: bildquelle }
        }

        Karte {
            visible: seite.weg === "email"
            Titel {
                text: "Wir schicken dir den Gutschein per E-Mail."
                leise: true
            }
            Eingabe {
                id: email
                objectName: "einloesenEmail"
                beschriftung: "E-Mail"
                text: App.nutzer && App.nutzer.email ? App.nutzer.email : ""
                eingabeHinweise: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
                abschluss: true
                onBestaetigt: seite.annehmen()
            }
        }

        Karte {
            visible: seite.weg === "abholen"
            abstand: 0
            Titel {
                text: "Wo möchtest du den Gutschein abholen?"
                leise: true
                bottomPadding: Stil.klein
            }
            Repeater {
                model: seite.gutschein.pickupStations || []
                Zeile {
                    titel: modelData.name
                    untertitel: modelData.address ? modelData.address.street + ", " + modelData.address.zip
                                                    + " " + modelData.address.city : ""
                    hervorgehoben: modelData.id === seite.station
                    klickbar: true
                    onGeklickt: seite.station = modelData.id
                }
            }
        }

        Karte {
            visible: seite.weg === "post"
            Titel {
                text: "Wir schicken dir den Gutschein mit der Post."
                leise: true
            }
            // The enter key moves on through the address.
            Eingabe {
                id: vorname
                objectName: "postVorname"
                beschriftung: "Vorname"
                onBestaetigt: nachname.forceActiveFocus()
            }
            Eingabe {
                id: nachname
                objectName: "postNachname"
                beschriftung: "Nachname"
                onBestaetigt: strasse.forceActiveFocus()
            }
            Eingabe {
                id: strasse
                objectName: "postStrasse"
                beschriftung: "Straße und Hausnummer"
                onBestaetigt: plz.forceActiveFocus()
            }
            Row {
                width: parent.width
                spacing: Stil.abstand
                Eingabe {
                    id: plz
                    objectName: "postPlz"
                    width: Stil.codefeldbreite
                    beschriftung: "PLZ"
                    zahlen: true
                    onBestaetigt: ort.forceActiveFocus()
                }
                Eingabe {
                    id: ort
                    objectName: "postOrt"
                    width: parent.width - plz.width - Stil.abstand
                    beschriftung: "Ort"
                    abschluss: true
                    onBestaetigt: seite.annehmen()
                }
            }
        }

        Titel {
            visible: seite.weg === "spende"
            text: "Deine Schritte machen diese Spende möglich. Danke!"
            leise: true
        }

        Knopf {
            objectName: "jetztEinloesen"
            width: parent.width
            text: seite.weg === "spende" ? "Jetzt spenden" : "Jetzt einlösen"
            aktiv: !seite.laedt && seite.fehlt === ""
            onGeklickt: seite.fragenUndEinloesen()
        }
        Titel {
            objectName: "einloesenFehlt"
            visible: text !== ""
            text: seite.fehlt
            horizontalAlignment: Text.AlignHCenter
            groesse: "klein"
            leise: true
        }
    }
}
