import QtQuick 2.6

// A text whose links open when tapped.
Label {
    property string plainText
    text: plainText
}
