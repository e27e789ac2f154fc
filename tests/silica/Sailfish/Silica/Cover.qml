import QtQuick 2.6

// The app's cover on the home screen. Its status comes from the window's cover holder:
// Active while the app is in the background (ApplicationWindow.deactivate()).
Item {
    enum Status { Inactive, Activating, Active, Deactivating }
    enum Size { Small, Large }

    readonly property int status: parent && parent.zustand !== undefined ? parent.zustand
                                                                          : Cover.Inactive
    property int size: Cover.Large
    property bool transparent: false
    property bool allowResize: false

    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
}
