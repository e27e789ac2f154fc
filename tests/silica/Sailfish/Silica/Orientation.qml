import QtQuick 2.6

// The orientations a page or window allows and shows.
QtObject {
    enum Value {
        Portrait = 1,
        Landscape = 2,
        PortraitInverted = 4,
        LandscapeInverted = 8,
        PortraitMask = 5,
        LandscapeMask = 10,
        All = 15
    }
}
