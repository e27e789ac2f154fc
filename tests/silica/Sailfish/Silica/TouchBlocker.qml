import QtQuick 2.6

// An area that takes every touch, so that nothing below gets it.
MouseArea {
}
