import QtQuick

// The pages' back arrow: a release after a press counts wherever the pointer then is.
Image {
    id: arrow
    objectName: "backArrow"
    signal released()

    x: 16
    y: 19
    width: 20
    height: 20
    source: "qrc:/tikoradevicemanage/images/arrow_left.png"
    state: area.pressed ? "pressed" : (area.containsMouse ? "hovered" : "")

    states: [
        State { name: "hovered"; PropertyChanges { target: arrow; opacity: 0.7 } },
        State { name: "pressed"; PropertyChanges { target: arrow; opacity: 0.5 } }
    ]
    transitions: [
        Transition { from: ""; to: "hovered"; NumberAnimation { property: "opacity"; duration: 100 } },
        Transition { from: "hovered"; to: ""; NumberAnimation { property: "opacity"; duration: 100 } },
        Transition { from: "hovered"; to: "pressed"; NumberAnimation { property: "opacity"; duration: 50 } },
        Transition { from: "pressed"; to: "hovered"; NumberAnimation { property: "opacity"; duration: 50 } }
    ]

    MouseArea {
        id: area
        objectName: "backArea"
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onReleased: arrow.released()
    }
}
