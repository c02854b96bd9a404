import QtQuick

// A 14-pixel link text of the onboarding pages.
Text {
    id: link
    signal clicked()
    font.family: "Source Han Sans CN"
    font.pixelSize: 14
    color: area.containsMouse ? "#33FFE0" : "#00E9C8"
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: link.clicked()
    }
}
