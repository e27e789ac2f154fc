import QtQuick 2.6

// Text in the theme's colour and size.
Text {
    property int truncationMode: TruncationMode.None

    color: Theme.primaryColor
    font.pixelSize: Theme.fontSizeMedium
    elide: truncationMode === TruncationMode.None ? Text.ElideNone : Text.ElideRight
}
