import QtQuick 2.6
import Sailfish.Silica 1.0

Page {
    objectName: "zwei"

    property string titel

    PageHeader {
        title: titel
        description: "Tiefe " + pageStack.depth
    }
}
