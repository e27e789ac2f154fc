import QtQuick 2.6

Rectangle {
    width: 540
    height: 960
    color: "#17735a"
}
