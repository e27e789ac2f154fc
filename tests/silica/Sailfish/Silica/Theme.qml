pragma Singleton
import QtQuick 2.6

// Sizes of a phone 540 pixels across (pixel ratio 1) and the colours of a dark ambience.
QtObject {
    enum ColorScheme { LightOnDark, DarkOnLight }

    readonly property real pixelRatio: 1

    readonly property int paddingSmall: 6
    readonly property int paddingMedium: 12
    readonly property int paddingLarge: 24
    readonly property int horizontalPageMargin: 24

    readonly property int fontSizeTiny: 20
    readonly property int fontSizeExtraSmall: 24
    readonly property int fontSizeSmall: 28
    readonly property int fontSizeMedium: 32
    readonly property int fontSizeLarge: 40
    readonly property int fontSizeExtraLarge: 50
    readonly property int fontSizeHuge: 64

    readonly property int itemSizeExtraSmall: 70
    readonly property int itemSizeSmall: 80
    readonly property int itemSizeMedium: 100
    readonly property int itemSizeLarge: 110
    readonly property int itemSizeExtraLarge: 135
    readonly property int itemSizeHuge: 180

    readonly property int iconSizeExtraSmall: 24
    readonly property int iconSizeSmall: 32
    readonly property int iconSizeSmallPlus: 48
    readonly property int iconSizeMedium: 64
    readonly property int iconSizeLarge: 96
    readonly property int iconSizeExtraLarge: 128
    readonly property int iconSizeLauncher: 86

    readonly property int buttonWidthSmall: 234
    readonly property int buttonWidthMedium: 292
    readonly property int buttonWidthLarge: 444

    readonly property size coverSizeSmall: Qt.size(148, 237)
    readonly property size coverSizeLarge: Qt.size(234, 374)

    readonly property string fontFamily: "Sail Sans Pro Light"
    readonly property string fontFamilyHeading: "Sail Sans Pro ExtraLight"

    readonly property color primaryColor: "#ffffff"
    readonly property color secondaryColor: "#99ffffff"
    readonly property color highlightColor: "#87c6ff"
    readonly property color secondaryHighlightColor: "#99b9dcff"
    readonly property color highlightBackgroundColor: "#3d7fbf"
    readonly property color highlightDimmerColor: "#0f2a40"
    readonly property color errorColor: "#ff4d4d"
    readonly property int colorScheme: Theme.LightOnDark

    readonly property real opacityFaint: 0.2
    readonly property real opacityLow: 0.4
    readonly property real opacityHigh: 0.6
    readonly property real opacityOverlay: 0.8

    function rgba(farbe, deckkraft) {
        var c = Qt.darker(farbe, 1)
        return Qt.rgba(c.r, c.g, c.b, deckkraft)
    }

    // The text as rich text with every case-insensitive match of pattern in the colour.
    function highlightText(text, pattern, farbe) {
        var sicher = String(text).replace(/&/g, "&amp;").replace(/</g, "&lt;")
        if (!pattern) return sicher
        var muster = String(pattern).replace(/[.*+?^${}()|[\]\\]/g, "\\$&")
        return sicher.replace(new RegExp(muster, "gi"), function (treffer) {
            return "<font color=\"" + farbe + "\">" + treffer + "</font>"
        })
    }
}
