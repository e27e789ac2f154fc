import QtQuick 2.6

// The remorse over a list item: execute(item, text, callback, timeout).
Reue {
}
