import QtQuick 2.6
import Sailfish.Silica 1.0

// Input as the sign-in and settings pages have it.
Page {
    objectName: "formular"

    property int gesendet: 0

    Column {
        width: parent.width

        TextField {
            objectName: "email"
            label: "E-Mail"
            EnterKey.iconSource: "image://theme/icon-m-enter-next"
            EnterKey.onClicked: passwort.focus = true
        }
        PasswordField {
            id: passwort
            objectName: "passwort"
            EnterKey.enabled: text !== ""
            EnterKey.onClicked: ++gesendet
        }
        ComboBox {
            objectName: "auswahl"
            label: "Empfindlichkeit"
            menu: ContextMenu {
                MenuItem { text: "niedrig" }
                MenuItem { text: "mittel" }
                MenuItem { text: "hoch" }
            }
        }
        TextSwitch {
            objectName: "schalter"
            text: "Zählen"
        }
        Slider {
            objectName: "regler"
            minimumValue: 40
            maximumValue: 100
            stepSize: 5
            value: 70
        }
        RemorsePopup {
            objectName: "reue"
        }
    }
}
