import QtQuick 2.6
import "../plattform"

// Figures side by side (Kennzahl): each takes breite, an equal share of the row less the
// gaps between them, so that two long figures never run together.
Row {
    // How many figures share the row.
    property int spalten: 3
    readonly property real breite: (width - (spalten - 1) * spacing) / spalten

    width: parent ? parent.width : 0
    spacing: Stil.luft
}
