import QtQuick 2.6

// The values of Page.navigationStyle.
QtObject {
    enum Style { Horizontal, Vertical }
}
