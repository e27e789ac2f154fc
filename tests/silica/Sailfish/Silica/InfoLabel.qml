import QtQuick 2.6

// A large centred text that explains an empty or waiting view.
Label {
    x: Theme.horizontalPageMargin
    width: parent ? parent.width - 2 * x : implicitWidth
    wrapMode: Text.Wrap
    horizontalAlignment: Text.AlignHCenter
    color: Theme.highlightColor
    font.pixelSize: Theme.fontSizeExtraLarge
}
