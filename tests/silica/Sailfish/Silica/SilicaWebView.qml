import QtQuick 2.6

// A web view with the phone's pulley menus; shows no page here.
Flickable {
    property url url
    property Item pullDownMenu: null
    property Item pushUpMenu: null
    property bool quickScroll: true
}
