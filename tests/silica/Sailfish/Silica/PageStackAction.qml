import QtQuick 2.6

// How a page stack operation runs, and what Dialog.acceptDestinationAction does.
QtObject {
    enum Action { Animated, Immediate, Push, Pop, Replace }
}
