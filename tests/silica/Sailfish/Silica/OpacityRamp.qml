import QtQuick 2.6

// The directions of OpacityRampEffect.
QtObject {
    enum Richtung { LeftToRight, RightToLeft, TopToBottom, BottomToTop }
}
