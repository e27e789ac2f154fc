import QtQuick 2.6

QtObject {
    enum Mode { None, Fade, Elide }
}
