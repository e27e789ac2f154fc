pragma Singleton
import QtQuick 2.6

// The phone's screen: 540 × 960 pixels, a small screen without cut-outs.
QtObject {
    enum SizeCategory { Small, Medium, Large, ExtraLarge }

    readonly property int width: 540
    readonly property int height: 960
    readonly property int sizeCategory: Screen.Medium
    readonly property bool hasCutouts: false
}
