import QtQuick 2.6

// A page the user accepts (going on, to acceptDestination if set) or rejects (back).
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
        accepted()
        if (acceptDestination) intern.weiter()
        else intern.zurueck()
        done()
    }

    function reject() {
        intern.ergebnis = DialogResult.Rejected
        rejected()
        intern.zurueck()
        done()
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

        function zurueck() {
            if (stapel) stapel.pop(stapel.previousPage(dialog))
        }

        function weiter() {
            if (dialog.acceptDestinationAction === PageStackAction.Replace)
                stapel.replace(dialog.acceptDestination)
            else if (dialog.acceptDestinationAction === PageStackAction.Pop)
                stapel.pop(dialog.acceptDestination)
            else stapel.push(dialog.acceptDestination)
        }
    }
}
