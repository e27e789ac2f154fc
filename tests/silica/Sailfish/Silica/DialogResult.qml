import QtQuick 2.6

// The values of Dialog.result.
QtObject {
    enum Result { None, Accepted, Rejected }
}
