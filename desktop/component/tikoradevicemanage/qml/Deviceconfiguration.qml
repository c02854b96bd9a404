import QtQuick

// How to prepare the clock for Wi-Fi set-up, and the button that goes on to the network scan.
Rectangle {
    id: root
    objectName: "networkGuidePage"
    property string step1: ""
    property string step2: ""
    property string notes: ""
    property string buttonText: ""
    property int maxTextWidth: 420
    signal backClicked()
    signal buttonClicked()

    width: 1280
    height: 770
    color: "#1D1A15"

    BackArrow { onReleased: root.backClicked() }
    Divider {}

    PageBody {
        Column {
            anchors.centerIn: parent
            spacing: 16

            Text {
                width: Math.min(implicitWidth, root.maxTextWidth)
                text: root.step1
                font.family: "Source Han Sans CN"
                font.pixelSize: 14
                color: "#DFDEDF"
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Image {
                width: 420
                height: 160
                source: "qrc:/tikoradevicemanage/images/device_state.png"
                fillMode: Image.PreserveAspectFit
            }
            Text {
                width: Math.min(implicitWidth, root.maxTextWidth)
                text: root.step2
                font.family: "Source Han Sans CN"
                font.pixelSize: 14
                color: "#DFDEDF"
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 420
                height: 144
                source: "qrc:/tikoradevicemanage/images/wifiing.png"
                fillMode: Image.PreserveAspectFit
            }
            Text {
                width: Math.min(implicitWidth, root.maxTextWidth)
                text: root.notes
                font.family: "Source Han Sans CN"
                font.pixelSize: 14
                color: "#DFDEDF"
                horizontalAlignment: Text.AlignLeft
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
            }
            Rectangle {
                objectName: "confirmButton"
                Accessible.role: Accessible.Button
                Accessible.name: root.buttonText
                Accessible.onPressAction: root.buttonClicked()
                anchors.horizontalCenter: parent.horizontalCenter
                height: 32
                width: Math.max(300, label.implicitWidth + 32)
                radius: 4
                color: buttonArea.containsMouse ? "#00CCB3" : "#00FFE6"
                Text {
                    id: label
                    anchors.centerIn: parent
                    text: root.buttonText
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 14
                    color: "#1E1F22"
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
    }
}
