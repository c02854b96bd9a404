import QtQuick

// The 1-pixel line across a page, 19 pixels below the back arrow.
Rectangle {
    objectName: "divider"
    x: 0
    y: 19 + 20 + 19
    width: parent.width
    height: 1
    color: "#000000"
}
