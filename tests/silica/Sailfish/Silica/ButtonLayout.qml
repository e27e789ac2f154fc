import QtQuick 2.6

// Buttons laid out in rows.
Item {
    property real preferredWidth: Theme.buttonWidthSmall
    property real rowSpacing: Theme.paddingMedium
    property real columnSpacing: Theme.paddingMedium
}
