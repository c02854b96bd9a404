import QtQuick

// The clock joins the Wi-Fi: a bar that fills one point every 500 ms and then holds at 100 %.
Rectangle {
    id: root
    objectName: "connectingPage"
    property string titleText: "设备正在连接Wi-Fi路由器"
    property string tipTitle: "如果进度停留在40%，可以尝试以下步骤："
    property string tipContent: "若设备不显示配网图案，请长按开关键8秒让设备显示配网图案。"
    property string troubleshootPrefix: ""
    property string troubleshootLinkText: ""
    property string troubleshootUrl: ""
    property int progressValue: 0
    property bool isConnecting: false
    property string connectImageSource: "qrc:/tikoradevicemanage/images/connect_device.png"
    signal backClicked()

    width: 1280
    height: 770
    color: "#1D1A15"

    Timer {
        id: progressTimer
        objectName: "progressTimer"
        interval: 500
        repeat: true
        running: !root.isConnecting
        onTriggered: {
            if (root.progressValue < 100)
                root.progressValue += 1
            if (root.progressValue >= 100) {
                root.progressValue = 100
                progressTimer.stop()
            }
        }
    }

    BackArrow { onReleased: root.backClicked() }
    Divider {}

    PageBody {
        Column {
            anchors.centerIn: parent
            spacing: 0

            Item {
                width: 404
                height: 124
                Rectangle {
                    id: frame
                    anchors.fill: parent
                    radius: 12
                    color: "#000000"
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: root.connectImageSource
                        fillMode: Image.PreserveAspectCrop
                    }
                }
            }
            Item { width: 1; height: 20 }
            Text {
                objectName: "titleText"
                Accessible.role: Accessible.Heading
                Accessible.name: text
                x: 42
                width: 320
                text: root.titleText
                font.family: "Source Han Sans CN"
                font.pixelSize: 14
                font.weight: Font.Normal
                color: "#A6A6A6"
                lineHeightMode: Text.FixedHeight
                lineHeight: 20
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignHCenter
            }
            Item { width: 1; height: 16 }
            Item {
                objectName: "progressRow"
                x: (404 - width) / 2
                width: 324
                height: 32
                Rectangle {
                    id: track
                    objectName: "track"
                    x: 0
                    anchors.verticalCenter: parent.verticalCenter
                    width: 278
                    height: 4
                    radius: 8
                    color: "#171511"
                }
                Rectangle {
                    objectName: "fill"
                    x: 0
                    anchors.verticalCenter: parent.verticalCenter
                    height: 4
                    radius: 8
                    color: "#00FFE6"
                    width: 278 * root.progressValue / 100
                    Behavior on width { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                }
                Rectangle {
                    objectName: "thumb"
                    anchors.verticalCenter: parent.verticalCenter
                    width: 14
                    height: 14
                    radius: 7
                    color: "#FFFFFF"
                    x: Math.min(Math.max(0, 278 * root.progressValue / 100 - 7), 278 - 14)
                    Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
                }
                Text {
                    objectName: "percentText"
                    x: 278 + 6
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.progressValue + "%"
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 12
                    color: "#FFFFFF"
                }
            }
            Column {
                x: 25
                spacing: 0
                Text {
                    objectName: "tipTitle"
                    width: 320
                    text: root.tipTitle
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 12
                    color: "#DFDEDF"
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 22
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignJustify
                }
                Text {
                    objectName: "tipContent"
                    width: 320
                    text: root.tipContent
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 12
                    color: "#A6A6A6"
                    lineHeightMode: Text.FixedHeight
                    lineHeight: 22
                    wrapMode: Text.WordWrap
                    horizontalAlignment: Text.AlignJustify
                }
                Item { width: 1; height: 5 }
                Row {
                    Text {
                        text: root.troubleshootPrefix
                        font.family: "Source Han Sans CN"
                        font.pixelSize: 14
                        color: "#A6A6A6"
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 22
                    }
                    Text {
                        objectName: "troubleshootLink"
                        text: root.troubleshootLinkText
                        font.family: "Source Han Sans CN"
                        font.pixelSize: 14
                        color: "#A6A6A6"
                        lineHeightMode: Text.FixedHeight
                        lineHeight: 22
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: Qt.openUrlExternally(root.troubleshootUrl)
                        }
                    }
                }
            }
        }
    }
}
