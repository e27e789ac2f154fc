pragma Singleton
import QtQuick 2.6

// An app's own singleton under a name that Sailfish.Silica also exports.
QtObject {
    function zahl(wert) {
        return String(wert)
    }
}
