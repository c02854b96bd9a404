import QtQuick

// One preset icon of the ring.
Item {
    id: menuItem
    property int size: 36
    width: size
    height: size
    signal triggered()

    MouseArea {
        anchors.fill: parent
        onClicked: menuItem.triggered()
    }
}
