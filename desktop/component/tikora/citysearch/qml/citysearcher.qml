import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Controls.Material

// The Qt Quick form of the city picker. Stored with the application, not shown: whoever loads it
// supplies citySearchModel (searchText, selectedIndex and the city roles).
Window {
    id: window
    visible: true
    title: qsTr("城市搜索")
    width: 357
    height: 352
    color: "transparent"
    flags: Qt.Popup | Qt.FramelessWindowHint | Qt.NoDropShadowWindowHint
    modality: Qt.NonModal

    Rectangle {
        anchors.fill: parent
        color: "#18191B"
        radius: 12
        antialiasing: true
        border.width: 1
        border.color: "#4F5058"

        ColumnLayout {
            id: column
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12

            Rectangle {
                id: titleBar
                Layout.fillWidth: true
                Layout.preferredHeight: 48
                color: "transparent"

                MouseArea {
                    anchors.fill: parent
                    property point pressPoint
                    onPressed: function(mouse) { pressPoint = Qt.point(mouse.x, mouse.y) }
                    onPositionChanged: function(mouse) {
                        window.x += mouse.x - pressPoint.x
                        window.y += mouse.y - pressPoint.y
                    }
                }

                RowLayout {
                    anchors.fill: parent
                    Label {
                        text: qsTr("城市搜索")
                        font.family: "Source Han Sans CN"
                        font.styleName: "Medium"
                        font.weight: 500
                        font.pixelSize: 14
                        font.letterSpacing: 0
                        color: "#ffffff"
                        Layout.alignment: Qt.AlignLeft | Qt.AlignVCenter
                    }
                    Item { Layout.fillWidth: true }
                    Rectangle {
                        width: 16
                        height: 16
                        radius: 16
                        color: closeButton.containsMouse ? "#ff5252" : "transparent"
                        Text {
                            anchors.centerIn: parent
                            text: "✕"
                            font.pixelSize: 16
                            color: "#A6A6A6"
                        }
                        MouseArea {
                            id: closeButton
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: window.hide()
                        }
                    }
                }

                Rectangle {
                    anchors.left: parent.left
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    height: 1
                    color: "#3d3d3d"
                }
            }

            Rectangle {
                Layout.fillWidth: true
                height: 1
                color: "#3d3d3d"
                anchors.bottom: column.top
            }

            SearchBox {
                id: searchBox
                Layout.fillWidth: true
                onSearchTextModified: {
                    citySearchModel.searchText = searchBox.searchText
                    resultList.isSearch = searchBox.searchText.length > 0
                }
            }

            SearchResultList {
                id: resultList
                Layout.fillWidth: true
                Layout.fillHeight: true
            }
        }
    }
}
