import QtQuick 2.6
import "../bausteine"

// Where the picture of a code comes from: on a desktop the app's own folder browser
// (BildWahl), which hands the path of the chosen picture to gewaehlt.
Item {
    visible: false

    function waehlen(gewaehlt) { App.oeffnen("BildWahl", { gewaehlt: gewaehlt }) }
}
