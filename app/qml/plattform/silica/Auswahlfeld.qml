import QtQuick 2.6

// A labelled choice from a longer list: on the phone the same combo box as Auswahl.
Auswahl {
}
