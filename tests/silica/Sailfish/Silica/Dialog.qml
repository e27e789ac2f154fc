import QtQuick 2.6

// A page the user accepts (going on, to acceptDestination if set) or rejects (back). As
// on the phone, done() and then accepted() or rejected() come at the start of the
// navigation, with the dialog still on the stack and the stack busy: a push from those
// handlers is ignored. acceptDestination is pushed or replaced in the same step.
Page {
    id: dialog

    property bool canAccept: true
    property var acceptDestination
    property int acceptDestinationAction: PageStackAction.Push
    readonly property bool acceptPending: false
    readonly property int result: intern.ergebnis

    signal accepted
    signal rejected
    signal opened
    signal done
    signal acceptBlocked

    function open() {
        return pageStack.push(dialog)
    }

    function accept() {
        if (!canAccept) {
            acceptBlocked()
            return
        }
        intern.ergebnis = DialogResult.Accepted
        if (acceptDestination) intern.weiter()
        else intern.zurueck()
        done()
        accepted()
    }

    function reject() {
        intern.ergebnis = DialogResult.Rejected
        intern.zurueck()
        done()
        rejected()
    }

    function close() {
        intern.zurueck()
    }

    onStatusChanged: if (status === PageStatus.Active) opened()

    QtObject {
        id: intern

        property int ergebnis: DialogResult.None
        readonly property Item stapel: dialog.parent && dialog.parent.stapel ? dialog.parent.stapel
                                                                             : null

        // A transition that still runs (the dialog just pushed) ends first, as the phone
        // holds the accept until the dialog is in place.
        function zurueck() {
            if (!stapel) return
            stapel.completeAnimation()
            stapel.pop(stapel.previousPage(dialog))
        }

        function weiter() {
            stapel.completeAnimation()
            if (dialog.acceptDestinationAction === PageStackAction.Replace)
                stapel.replace(dialog.acceptDestination)
            else if (dialog.acceptDestinationAction === PageStackAction.Pop)
                stapel.pop(dialog.acceptDestination)
            else stapel.push(dialog.acceptDestination)
        }
    }
}
