import QtQuick

// A notice of the desk clock onboarding: picture, title, description and an optional button.
Rectangle {
    id: root
    objectName: "guidePage"
    property string iconSource: ""
    property string title: ""
    property string description: ""
    property string buttonText: ""
    signal buttonClicked()
    signal backClicked()

    width: 1280
    height: 770
    color: "#1D1A15"
    border.width: 0
    radius: 0

    BackArrow { onReleased: root.backClicked() }
    Divider {}

    Column {
        id: content
        anchors.centerIn: parent
        spacing: 16

        Item {
            objectName: "picture"
            width: 240
            height: 162
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property bool animated: root.iconSource.toLowerCase().endsWith(".gif")
            AnimatedImage {
                anchors.fill: parent
                visible: parent.animated
                source: parent.animated ? root.iconSource : ""
                fillMode: Image.PreserveAspectFit
                playing: true
            }
            Image {
                anchors.fill: parent
                visible: !parent.animated
                source: parent.animated ? "" : root.iconSource
                fillMode: Image.PreserveAspectFit
            }
        }
        Text {
            objectName: "titleText"
            Accessible.role: Accessible.Heading
            Accessible.name: text
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width * 0.8)
            text: root.title
            font.family: "Source Han Sans CN"
            font.pixelSize: 14
            font.weight: Font.Normal
            color: "#DFDEDF"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
        Text {
            objectName: "descriptionText"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(implicitWidth, root.width * 0.8)
            text: root.description
            font.family: "Source Han Sans CN"
            font.pixelSize: 14
            color: "#DFDEDF"
            horizontalAlignment: Text.AlignLeft
            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
        }
        Item {
            objectName: "buttonRow"
            visible: root.buttonText !== ""
            width: content.width
            height: visible ? 60 : 0
            Rectangle {
                id: button
                objectName: "actionButton"
                Accessible.role: Accessible.Button
                Accessible.name: root.buttonText
                Accessible.onPressAction: root.buttonClicked()
                anchors.centerIn: parent
                radius: 4
                height: 32
                width: Math.max(88, label.implicitWidth + 32)
                color: buttonArea.containsMouse ? "#33FFE0" : "#00E9C8"
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: root.buttonText
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 14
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
        Item {
            objectName: "filler"
            visible: root.buttonText === ""
            width: 1
            height: 0
        }
    }
}
