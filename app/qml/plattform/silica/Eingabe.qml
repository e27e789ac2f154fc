import QtQuick 2.6
import Sailfish.Silica 1.0

// A labelled one-line text field of the phone, a PasswordField for a password; meldung
// marks it with what is wrong with its text, until the text changes. The keyboard's enter
// key gives bestaetigt(), with which a page moves on to the next field or, on the last one
// (abschluss), sends the form; its icon says which.
// The field reaches across the page's margins, which it keeps inside, as the phone's
// fields do.
FocusScope {
    id: eingabe

    property string beschriftung: ""
    property string text: ""
    property string meldung: ""
    property string platzhalter: ""
    property bool passwort: false
    property bool zahlen: false
    property int eingabeHinweise: Qt.ImhNone
    property bool abschluss: false
    readonly property url eingabetaste: abschluss ? "image://theme/icon-m-enter-accept"
                                                  : "image://theme/icon-m-enter-next"
    signal bestaetigt()

    width: parent ? parent.width : Theme.buttonWidthLarge
    implicitHeight: feld.item ? feld.item.height : 0
    onTextChanged: meldung = ""

    Loader {
        id: feld
        x: -Theme.horizontalPageMargin
        width: parent.width + 2 * Theme.horizontalPageMargin
        focus: true
        sourceComponent: eingabe.passwort ? geheim : klar
        onLoaded: item.textChanged.connect(function () { eingabe.text = item.text })
    }

    Component {
        id: klar
        TextField {
            focus: true
            EnterKey.iconSource: eingabe.eingabetaste
            EnterKey.onClicked: eingabe.bestaetigt()
        }
    }
    Component {
        id: geheim
        PasswordField {
            focus: true
            EnterKey.iconSource: eingabe.eingabetaste
            EnterKey.onClicked: eingabe.bestaetigt()
        }
    }

    Binding { target: feld.item; property: "text"; value: eingabe.text }
    Binding { target: feld.item; property: "label"; value: eingabe.beschriftung }
    // The label shows from the start: while the field is empty as its placeholder. An
    // example (platzhalter) stands under it until something is wrong with the text.
    Binding { target: feld.item; property: "placeholderText"; value: eingabe.beschriftung }
    Binding { target: feld.item; property: "errorHighlight"; value: eingabe.meldung !== "" }
    Binding { target: feld.item; property: "description"; value: eingabe.meldung || eingabe.platzhalter }
    Binding { target: feld.item; property: "validator"; value: eingabe.zahlen ? nurZiffern : null }
    Binding {
        target: feld.item
        property: "inputMethodHints"
        value: eingabe.zahlen ? Qt.ImhDigitsOnly : eingabe.eingabeHinweise
        // A password field brings the hints of its own.
        when: !eingabe.passwort
    }

    RegExpValidator {
        id: nurZiffern
        regExp: /[0-9]*/
    }
}
