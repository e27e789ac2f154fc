import QtQuick 2.6
import Sailfish.Silica 1.0

// Heading over a group of content: the phone's section header, within the page's margins.
SectionHeader {
    x: 0
    width: parent ? parent.width : implicitWidth
}
