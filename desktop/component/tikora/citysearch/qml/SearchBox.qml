import QtQuick
import QtQuick.Layouts

Rectangle {
    id: control
    height: 40
    color: "#313338"
    radius: 8
    border.width: 1
    border.color: "#404249"

    property alias searchText: searchField.text
    signal searchTextModified()

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 4

        Item {
            Layout.preferredWidth: 16
            Layout.fillHeight: true
            Image {
                anchors.centerIn: parent
                width: 16
                height: 16
                source: "qrc:/resource/images/search.svg"
            }
        }

        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: 40
            clip: true

            TextInput {
                id: searchField
                anchors.fill: parent
                font.family: "Source Han Sans CN"
                font.styleName: "Regular"
                font.weight: 400
                font.pixelSize: 14
                font.letterSpacing: 0
                color: "#ffffff"
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                text: ""
                clip: true
                onTextChanged: control.searchTextModified()
                Keys.onReturnPressed: function(event) { event.accepted = true }
                Keys.onEnterPressed: function(event) { event.accepted = true }
            }

            Text {
                anchors.fill: parent
                text: qsTr("请输入城市名称")
                font: searchField.font
                color: "#A6A6A6"
                opacity: searchField.text.length === 0 ? 1 : 0
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
            }
        }

        Item {
            Layout.preferredWidth: 16
            Layout.preferredHeight: 16
            visible: searchField.text.length > 0
            Text {
                anchors.centerIn: parent
                text: "✕"
                font.pixelSize: 16
                color: "#888888"
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: {
                    searchField.text = ""
                    control.searchTextModified()
                }
            }
        }
    }
}
