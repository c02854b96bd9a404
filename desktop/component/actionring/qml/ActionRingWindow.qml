import QtQuick
import QtQuick.Window

// The preset ring's window: transparent, frameless, above other windows.
Window {
    id: root
    width: 400
    height: 264
    color: "transparent"
    flags: Qt.FramelessWindowHint | Qt.Tool | Qt.WindowStaysOnTopHint
    visible: false

    property var items: []

    signal menuItemClicked(int index, string label)
    signal collapseEnd()

    function expand() { ring.expand() }
    function collapse() { ring.collapse() }

    onItemsChanged: ring.applyData(items)

    // A click that no item or the close button takes closes the ring.
    MouseArea {
        objectName: "background"
        anchors.fill: parent
        onClicked: ring.collapse()
    }

    ActionRing {
        id: ring
        anchors.fill: parent
        onItemClicked: function(index, label) { root.menuItemClicked(index, label) }
        onCollapseFinished: root.collapseEnd()
    }
}
