import QtQuick

// The part of a page below its divider, holding one item: centred where the page has room for
// it, scrolled (with a bar at the right) where the window is smaller than the page wants.
Flickable {
    id: body
    objectName: "pageBody"
    default property alias content: holder.data
    // The room kept above and below the item where it scrolls.
    property int margin: 24
    readonly property Item item: holder.children.length > 0 ? holder.children[0] : null

    y: 59
    width: parent.width
    height: parent.height - y
    clip: true
    contentWidth: width
    contentHeight: Math.max(height, (item ? item.height : 0) + 2 * margin)
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds

    Item {
        id: holder
        width: body.width
        height: body.contentHeight
    }

    Rectangle {
        objectName: "pageScrollBar"
        parent: body
        readonly property real length: body.height * body.height / Math.max(1, body.contentHeight)
        visible: body.contentHeight > body.height + 1
        x: body.width - width - 6
        y: body.contentHeight > body.height
           ? body.contentY / (body.contentHeight - body.height) * (body.height - length) : 0
        width: 4
        height: length
        radius: 2
        color: "#404249"
    }
}
