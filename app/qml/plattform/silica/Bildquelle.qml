import QtQuick 2.6
import Sailfish.Silica 1.0
import Sailfish.Pickers 1.0

// Where the picture of a code comes from: the phone's own image picker, which hands the
// path of the chosen picture to gewaehlt and closes by itself.
Item {
    id: quelle

    property var gewaehlt: null

    function waehlen(rueckruf) {
        gewaehlt = rueckruf
        pageStack.push(waehler)
    }

    visible: false

    Component {
        id: waehler
        ImagePickerPage {
            onSelectedContentPropertiesChanged: {
                var pfad = selectedContentProperties.filePath
                if (pfad && quelle.gewaehlt) quelle.gewaehlt(pfad)
            }
        }
    }
}
