import QtQuick 2.6

// The areas are the tabs at the bottom of the desktop's window: the first page needs no
// way to them of its own.
Item {
    height: 0
    visible: false
}
