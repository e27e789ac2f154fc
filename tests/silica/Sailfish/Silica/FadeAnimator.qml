import QtQuick 2.6

// The theme's fade of opacity, on the render thread.
OpacityAnimator {
    duration: 200
}
