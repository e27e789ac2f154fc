import QtQuick 2.6

// The edges a DockedPanel or Drawer docks at.
QtObject {
    enum Kante { Top, Bottom, Left, Right }
}
