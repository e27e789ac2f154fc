import QtQuick 2.6

// A labelled choice from a longer list: on the phone the same combo box as Auswahl.
Auswahl {
    // Silica's combo box has no error mark: on the phone the message below the field says it.
    property bool fehlerhaft: false
}
