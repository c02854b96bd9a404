import QtQuick
import Qt5Compat.GraphicalEffects
import SvgImage 1.0

// Eight round preset icons that fly out from the centre to a ring, a name bubble after a second's
// rest on an icon, and a close button in the middle.
Item {
    id: ring
    objectName: "actionRing"

    property real radius: 0
    property real targetRadius: 74
    property bool expanded: false
    property int expandDuration: 260
    property int collapseDuration: 180

    signal itemClicked(int index, string label)
    signal collapseFinished()

    function applyData(arr) {
        if (!arr || arr.length === 0)
            return
        for (var i = 0; i < Math.min(arr.length, 8); ++i) {
            itemsModel.setProperty(i, "label", arr[i].label ? arr[i].label : "")
            itemsModel.setProperty(i, "text", arr[i].text ? arr[i].text : "")
        }
    }
    function expand() {
        if (expanded)
            return
        expanded = true
        radiusAnimation.stop()
        radiusAnimation.to = targetRadius
        radiusAnimation.duration = expandDuration
        radiusAnimation.easing.type = Easing.OutCubic
        radiusAnimation.start()
    }
    function collapse() {
        if (!expanded)
            return
        expanded = false
        radiusAnimation.stop()
        radiusAnimation.to = 0
        radiusAnimation.duration = collapseDuration
        radiusAnimation.easing.type = Easing.InCubic
        radiusAnimation.start()
    }
    function toggle() {
        if (expanded)
            collapse()
        else
            expand()
    }

    NumberAnimation {
        id: radiusAnimation
        target: ring
        property: "radius"
        onFinished: {
            if (!ring.expanded)
                collapseTimer.restart()
        }
    }
    Timer {
        id: collapseTimer
        interval: 200
        repeat: false
        onTriggered: ring.collapseFinished()
    }

    ListModel {
        id: itemsModel
        ListElement { angle: -90; label: ""; text: "" }
        ListElement { angle: -45; label: ""; text: "" }
        ListElement { angle: 0; label: ""; text: "" }
        ListElement { angle: 45; label: ""; text: "" }
        ListElement { angle: 90; label: ""; text: "" }
        ListElement { angle: 135; label: ""; text: "" }
        ListElement { angle: 180; label: ""; text: "" }
        ListElement { angle: 225; label: ""; text: "" }
    }

    Repeater {
        model: itemsModel
        delegate: MenuItem {
            id: item
            objectName: "ringItem" + index
            size: 36
            readonly property real a: model.angle * Math.PI / 180
            readonly property int normalised: ((model.angle % 360) + 360) % 360
            property bool hovered: false
            x: ring.width / 2 + ring.radius * Math.cos(a) - 18
            y: ring.height / 2 + ring.radius * Math.sin(a) - 18
            opacity: ring.radius > 0 ? 1 : 0
            scale: ring.radius > 0 ? 1 : 0.5
            Behavior on opacity { NumberAnimation { duration: 200 } }
            Behavior on scale { NumberAnimation { duration: 220; easing.type: Easing.OutCubic } }
            onTriggered: ring.itemClicked(index, model.text)

            Rectangle {
                id: face
                anchors.fill: parent
                radius: 18
                clip: true
                border.width: 0
                color: hoverArea.containsMouse ? "#88000000" : "#66DFDFDF"
            }
            Image {
                id: picture
                anchors.fill: parent
                source: model.label
                fillMode: Image.Tile
                sourceSize: Qt.size(36, 36)
                visible: false
            }
            Rectangle {
                id: circleMask
                anchors.fill: parent
                radius: 18
                visible: false
            }
            OpacityMask {
                anchors.fill: parent
                source: picture
                maskSource: circleMask
            }

            MouseArea {
                id: hoverArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
                onEntered: bubbleTimer.restart()
                onExited: {
                    bubbleTimer.stop()
                    item.hovered = false
                }
            }
            Timer {
                id: bubbleTimer
                interval: 1000
                repeat: false
                onTriggered: item.hovered = true
            }

            RoundRect {
                objectName: "bubble"
                width: 104
                height: 28
                color: "#E5DFDFDF"
                visible: ring.radius > 0 && item.hovered && model.text !== ""
                opacity: ring.radius > 0 && item.hovered ? 1 : 0
                x: item.normalised === 270 || item.normalised === 315 ? 36
                 : item.normalised === 0 ? 40
                 : item.normalised === 45 || item.normalised === 90 ? 36
                 : item.normalised === 135 ? -104
                 : item.normalised === 180 ? -108 : -104
                y: item.normalised === 270 || item.normalised === 315 ? -28
                 : item.normalised === 0 || item.normalised === 180 ? 4
                 : item.normalised === 225 ? -28 : 36
                radiusTopLeft: item.normalised === 45 || item.normalised === 90 ? 0 : 8
                radiusTopRight: item.normalised === 135 ? 0 : 8
                radiusBottomLeft: item.normalised === 270 || item.normalised === 315 ? 0 : 8
                radiusBottomRight: item.normalised === 225 ? 0 : 8

                TwoLineElideLabel {
                    anchors.fill: parent
                    anchors.leftMargin: 6
                    anchors.rightMargin: 6
                    anchors.topMargin: 4
                    anchors.bottomMargin: 4
                    color: "#1E1F22"
                    pixelSize: 8
                    bold: false
                    text: model.text
                }
            }
        }
    }

    // The close button in the middle.
    Item {
        objectName: "closeButton"
        width: 24
        height: 24
        x: ring.width / 2 - 12
        y: ring.height / 2 - 12
        MouseArea {
            id: closeArea
            anchors.fill: parent
            hoverEnabled: true
            onClicked: ring.toggle()
        }
        SvgImage {
            anchors.fill: parent
            source: closeArea.containsMouse ? "qrc:/resource/close_selected.svg" : "qrc:/resource/close.svg"
        }
    }
}
