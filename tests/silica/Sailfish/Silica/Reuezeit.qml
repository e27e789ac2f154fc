import QtQuick 2.6

// The countdown of a remorse: runs the callback when it runs out, unless cancelled first.
Timer {
    id: zeit

    property var rueckruf: null

    signal ausgefuehrt
    signal abgebrochen

    // A new remorse while one is pending replaces its callback: the first never runs.
    function starten(neuerRueckruf, dauer) {
        rueckruf = neuerRueckruf
        interval = dauer > 0 ? dauer : 4000
        restart()
    }

    function ausfuehren() {
        stop()
        var r = rueckruf
        rueckruf = null
        if (r) r()
        ausgefuehrt()
    }

    function abbrechen() {
        if (!running) return
        stop()
        rueckruf = null
        abgebrochen()
    }

    onTriggered: ausfuehren()
}
