pragma Singleton
import QtQuick 2.6

// What was typed into a form that was left without sending it, for the next time the form
// opens: on the phone, back leaves a dialog page without asking.
QtObject {
    // The feedback's stars and text ({ sterne, text }), or null.
    property var feedback: null
}
