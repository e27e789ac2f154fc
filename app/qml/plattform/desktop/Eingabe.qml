import QtQuick 2.6
import "."

// A labelled one-line text field; meldung marks it with what is wrong with its text,
// until the text changes.
Column {
    id: eingabe

    property alias beschriftung: titel.text
    property alias text: feld.text
    property string meldung: ""
    property string platzhalter: ""
    property bool passwort: false
    property bool zahlen: false
    property alias eingabeHinweise: feld.inputMethodHints
    // The last field of its form, whose enter key sends it: the phone's keyboard shows so.
    property bool abschluss: false
    // A password shows while the user asks for it (the field's "Zeigen").
    property bool klartext: false
    signal bestaetigt()

    width: parent ? parent.width : 300
    spacing: Stil.eng

    Text {
        id: titel
        color: feld.activeFocus ? Stil.haupt : Stil.textLeise
        font.pixelSize: Stil.schriftKlein
        visible: text !== ""
    }

    Rectangle {
        width: parent.width
        height: Stil.knopfhoehe
        radius: Stil.radiusMittel
        color: Stil.karte
        border.width: feld.activeFocus || eingabe.meldung !== "" ? Stil.fein : Stil.haar
        border.color: eingabe.meldung !== "" ? Stil.fehler : feld.activeFocus ? Stil.haupt : Stil.linie

        TextInput {
            id: feld
            anchors.fill: parent
            anchors.leftMargin: Stil.innen
            anchors.rightMargin: zeigen.visible ? zeigen.width : Stil.innen
            verticalAlignment: TextInput.AlignVCenter
            clip: true
            font.pixelSize: Stil.schrift
            color: Stil.text
            selectByMouse: true
            echoMode: eingabe.passwort && !eingabe.klartext ? TextInput.Password : TextInput.Normal
            inputMethodHints: eingabe.zahlen ? Qt.ImhDigitsOnly : Qt.ImhNone
            validator: eingabe.zahlen ? nurZiffern : null
            onAccepted: eingabe.bestaetigt()
            onTextChanged: eingabe.meldung = ""

            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: eingabe.platzhalter
                visible: feld.text === "" && !feld.activeFocus
                color: Stil.textLeise
                font.pixelSize: Stil.schrift
            }
        }

        Text {
            id: zeigen
            objectName: "passwortZeigen"
            anchors.right: parent.right
            height: parent.height
            visible: eingabe.passwort
            leftPadding: Stil.innen
            rightPadding: Stil.innen
            verticalAlignment: Text.AlignVCenter
            text: eingabe.klartext ? "Verbergen" : "Zeigen"
            font.pixelSize: Stil.schriftKlein
            color: Stil.haupt
            MouseArea {
                anchors.fill: parent
                onClicked: eingabe.klartext = !eingabe.klartext
            }
        }
    }

    Text {
        objectName: "eingabeMeldung"
        width: parent.width
        visible: text !== ""
        text: eingabe.meldung
        wrapMode: Text.Wrap
        font.pixelSize: Stil.schriftKlein
        color: Stil.fehler
    }

    RegExpValidator {
        id: nurZiffern
        regExp: /[0-9]*/
    }
}
