import QtQuick 2.0
import QtQuick.Layouts 1.12
import Tikora 1.0

// The clock's picture with its display: the live canvas, or a still or animated picture in its
// place, and a veil above everything while the clock is offline.
Rectangle {
    id: root
    width: 524
    height: 208
    color: "#1E1F22"
    Layout.alignment: Qt.AlignVCenter

    property alias canvas: tikoraCanvas
    property bool offline: false

    Image {
        anchors.fill: parent
        source: "../images/tikoradevice.png"
        fillMode: Image.PreserveAspectFit
    }

    TikoraCanvas {
        id: tikoraCanvas
        objectName: "tikoraCanvas"
        x: 20
        y: 38
        width: 488
        height: 150
    }

    Image {
        id: staticOverlay
        objectName: "staticOverlay"
        x: 20
        y: 38
        width: 488
        height: 150
        fillMode: Image.PreserveAspectFit
        visible: false
    }

    AnimatedImage {
        id: gifOverlay
        objectName: "gifOverlay"
        x: 20
        y: 38
        width: 488
        height: 150
        fillMode: Image.PreserveAspectFit
        visible: false
        playing: false
        horizontalAlignment: Image.AlignHCenter
        verticalAlignment: Image.AlignVCenter
    }

    Rectangle {
        objectName: "offlineVeil"
        anchors.fill: parent
        color: root.color
        opacity: 0.4
        visible: root.offline
    }

    function setSceneBackgroundColor(color) { tikoraCanvas.setSceneBackgroundColor(color) }
    function setLayerText(index, text) { tikoraCanvas.setLayerText(index, text) }
    function setLayerColor(index, color) { tikoraCanvas.setLayerColor(index, color) }
    function setLayerBackgroundColor(index, color) { tikoraCanvas.setLayerBackgroundColor(index, color) }
    function setLayerMarquee(index, enabled) { tikoraCanvas.setLayerMarquee(index, enabled) }
    function setLayerMarqueeMode(index, mode) { tikoraCanvas.setLayerMarqueeMode(index, mode) }
    function setLayerGravity(index, gravity) { tikoraCanvas.setLayerGravity(index, gravity) }
    function setLayerFontType(index, type) { tikoraCanvas.setLayerFontType(index, type) }
    function setIconVisible(visible) { tikoraCanvas.setIconVisible(visible) }
    function setLayerIcon(index, path) { tikoraCanvas.setLayerIcon(index, path) }
    function showCurrentTime(enabled) { tikoraCanvas.showCurrentTime(enabled) }

    // The type is not consulted: the path alone says what to show.
    function setAppType(type, imagePath) {
        var path = imagePath ? String(imagePath) : ""
        if (path.length > 0) {
            var lower = path.toLowerCase()
            if (lower.indexOf("data:image/gif") === 0 || lower.indexOf(".gif") !== -1) {
                gifOverlay.source = path
                gifOverlay.playing = true
                gifOverlay.visible = true
                staticOverlay.visible = false
            } else {
                staticOverlay.source = path
                staticOverlay.visible = true
                gifOverlay.playing = false
                gifOverlay.visible = false
            }
            tikoraCanvas.visible = false
        } else {
            staticOverlay.visible = false
            gifOverlay.visible = false
            staticOverlay.source = ""
            gifOverlay.source = ""
            gifOverlay.playing = false
            tikoraCanvas.visible = true
        }
    }

    function clearOverlay() {
        staticOverlay.source = ""
        gifOverlay.source = ""
    }
}
