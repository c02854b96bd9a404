import QtQuick

// The clocks a Bluetooth LE search found, as many cards a row as the width holds (three at most).
Rectangle {
    id: root
    objectName: "deviceListPage"
    property string selectedDeviceSn: ""
    property string titleText: "连接"
    property var deviceList: []
    // Cards a row: three where the page has its full width, fewer on a narrower window.
    readonly property int columns: Math.max(1, Math.min(3, Math.floor((width - 50) / (380 + 30))))
    signal backClicked()
    signal connectDevice(string sn, string name)

    width: 1280
    height: 770
    color: "#1D1A15"

    function setDevices(devices) {
        console.log("setDevices called with", devices.length, "devices")
        deviceList = devices
        for (var i = 0; i < devices.length; ++i)
            console.log("  device", i, "- SN:", cardSn(devices[i]), "名称:", cardName(devices[i]))
        selectedDeviceSn = ""
        flick.contentY = 0
    }
    function cardName(entry) {
        return entry && entry.name ? entry.name : "Unknown Device"
    }
    function cardSn(entry) {
        return entry && entry.sn !== undefined ? entry.sn : ""
    }
    function rowsOf(list, columns) {
        var rows = []
        for (var i = 0; i < list.length; i += columns)
            rows.push(list.slice(i, i + columns))
        return rows
    }

    onDeviceListChanged: {
        selectedDeviceSn = ""
        flick.contentY = 0
    }

    BackArrow { onReleased: root.backClicked() }
    Rectangle {
        objectName: "divider"
        y: 58
        width: parent.width
        height: 1
        color: "#333333"
    }

    Flickable {
        id: flick
        objectName: "deviceFlick"
        y: 59 + 44
        width: parent.width
        height: parent.height - y
        clip: true
        contentHeight: cards.height
        flickableDirection: Flickable.VerticalFlick
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: cards
            objectName: "cardColumn"
            spacing: 30
            width: flick.width

            Repeater {
                model: root.rowsOf(root.deviceList, root.columns)
                Row {
                    x: Math.max(0, (flick.width - root.columns * 380 - (root.columns - 1) * 30) / 2)
                    height: 262
                    spacing: 30
                    Repeater {
                        model: modelData
                        Rectangle {
                            id: card
                            objectName: "deviceCard"
                            readonly property string sn: root.cardSn(modelData)
                            readonly property string name: root.cardName(modelData)
                            readonly property bool selected: root.selectedDeviceSn !== "" && root.selectedDeviceSn === sn
                            width: 380
                            height: 262
                            radius: 8
                            border.width: 1
                            border.color: selected || cardArea.containsMouse ? "#00ffe6" : "#4d4d4d"
                            color: selected ? "#3e4044" : "transparent"

                            MouseArea {
                                id: cardArea
                                anchors.fill: parent
                                hoverEnabled: true
                                cursorShape: Qt.PointingHandCursor
                                onClicked: {
                                    root.selectedDeviceSn = card.sn
                                    console.log("设备被选中 - SN:", card.sn, "名称:", card.name)
                                }
                            }
                            Rectangle {
                                x: 1
                                y: 1
                                width: parent.width - 2
                                height: 40
                                radius: 7
                                color: "#26282B"
                                Rectangle {
                                    anchors.bottom: parent.bottom
                                    width: parent.width
                                    height: 8
                                    color: parent.color
                                }
                                Text {
                                    Accessible.role: Accessible.Heading
                                    Accessible.name: text
                                    anchors.centerIn: parent
                                    text: card.name
                                    font.family: "Source Han Sans CN"
                                    font.pixelSize: 14
                                    font.weight: Font.Medium
                                    color: "#FFFFFF"
                                }
                            }
                            Image {
                                x: 54
                                y: 64
                                width: 268
                                height: 106
                                source: "qrc:/tikoradevicemanage/images/tikora.png"
                                fillMode: Image.PreserveAspectFit
                                onStatusChanged: if (status === Image.Error) console.log("设备图标加载失败:", source)
                            }
                            Rectangle {
                                objectName: "connectButton"
                                Accessible.role: Accessible.Button
                                Accessible.name: root.titleText
                                Accessible.onPressAction: root.connectDevice(card.sn, card.name)
                                x: 60
                                y: 206
                                width: 260
                                height: 32
                                radius: 88
                                border.width: 1
                                border.color: "#00FFE6"
                                color: card.selected ? "#00ffe6" : (buttonArea.containsMouse ? Qt.rgba(0, 1, 0.9, 0.1) : "transparent")
                                Text {
                                    anchors.centerIn: parent
                                    text: root.titleText
                                    font.family: "Source Han Sans CN"
                                    font.pixelSize: 14
                                    color: card.selected ? "#1E1F21" : (buttonArea.containsMouse ? "#FFFFFF" : "#00FFE6")
                                }
                                MouseArea {
                                    id: buttonArea
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        console.log("连接按钮被点击 - SN:", card.sn, "名称:", card.name)
                                        root.connectDevice(card.sn, card.name)
                                    }
                                }
                            }
                        }
                    }
                }
            }
            Item { width: 1; height: 30 }
        }
    }

    Timer {
        interval: 500
        running: true
        onTriggered: console.log("Flickable height:", flick.height, "Content height:", flick.contentHeight,
                                 "Can scroll:", flick.contentHeight > flick.height)
    }
}
