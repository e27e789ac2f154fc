import QtQuick 2.6

// Holds one page on the stack, or the window's cover, and tells it its status: Page and
// Cover read zustand from their parent, a page also the window's orientation through
// fenster. Internal to the stand-in.
Item {
    property int zustand: PageStatus.Inactive
    property Item seite: null
    property bool eigen: false
    property Item vorherigerElter: null
    // The page pushed with pushAttached, and for such a page the entry it hangs on.
    property Item angehaengt: null
    property Item besitzer: null
    property Item stapel: null
    readonly property Item fenster: stapel ? stapel.parent : null

    visible: false
}
