import QtQuick 2.6

// PageStatus.Inactive ... PageStatus.Deactivating, the values of Page.status.
QtObject {
    enum Status { Inactive, Activating, Active, Deactivating }
}
