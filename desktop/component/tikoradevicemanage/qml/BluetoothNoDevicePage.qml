import QtQuick

// An empty Bluetooth LE search: a hint, the help centre link and a new search.
Rectangle {
    id: root
    objectName: "noDevicePage"
    property string iconSource: ""
    property string titleText: ""
    property string beforeLinkText: ""
    property string preLinkText: ""
    property string linkText: ""
    property string afterLinkText: ""
    property string buttonText: ""
    property string helpCenterUrl: ""
    signal buttonClicked()
    signal backClicked()
    signal helpLinkClicked()

    width: 1280
    height: 770
    color: "#1D1A15"

    BackArrow { onReleased: root.backClicked() }
    Divider {}

    PageBody {
        Column {
            id: content
            anchors.centerIn: parent
            spacing: 16

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 240
                height: 162
                source: root.iconSource
                fillMode: Image.PreserveAspectFit
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.width * 0.8)
                text: root.titleText
                font.family: "Source Han Sans CN"
                font.pixelSize: 14
                font.weight: Font.Normal
                color: "#DFDEDF"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(implicitWidth, root.width * 0.8)
                text: root.beforeLinkText
                font.family: "Source Han Sans CN"
                font.pixelSize: 14
                color: "#DFDEDF"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 0
                Text {
                    text: root.preLinkText
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 14
                    color: "#DFDEDF"
                }
                Text {
                    objectName: "helpLink"
                    text: root.linkText
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 14
                    font.underline: true
                    color: linkArea.containsMouse ? "#33FFE0" : "#00E9C8"
                    MouseArea {
                        id: linkArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.helpLinkClicked()
                    }
                }
                Text {
                    text: root.afterLinkText
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 14
                    color: "#DFDEDF"
                }
            }
            Item {
                width: Math.max(content.width, button.width)
                height: 60
                Rectangle {
                    id: button
                    objectName: "rescanButton"
                    anchors.centerIn: parent
                    radius: 4
                    height: 32
                    width: Math.max(88, label.implicitWidth + 32)
                    color: buttonArea.pressed ? "#00D4B8" : (buttonArea.containsMouse ? "#33FFE0" : "#00E9C8")
                    Text {
                        id: label
                        anchors.centerIn: parent
                        text: root.buttonText
                        font.family: "Source Han Sans CN"
                        font.pixelSize: 14
                        font.weight: Font.Medium
                        color: "#121212"
                    }
                    MouseArea {
                        id: buttonArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.buttonClicked()
                    }
                }
            }
            Item { width: 1; height: 0 }
        }
    }
}
