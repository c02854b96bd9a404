import QtQuick
import QtQuick.Layouts

Rectangle {
    id: control
    height: 29
    radius: 4
    color: mouseArea.containsMouse ? "#353535" : "transparent"

    property string cityName: ""
    property string provinceName: ""
    property string countryName: ""
    property string cityId: ""
    property string cityLatitude: ""
    property string cityLongitude: ""
    property string cityPopulation: ""
    property int rowIndex: -1

    signal clicked()
    signal itemSelected(string city, string province, string country, string id, string lat, string lng,
                        string pop, int row)

    RowLayout {
        anchors.fill: parent
        anchors.topMargin: 6
        anchors.bottomMargin: 6
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 12

        Text {
            Layout.fillWidth: true
            text: control.cityName + " - " + control.provinceName + ", " + control.countryName
            font.family: "Source Han Sans CN"
            font.styleName: "Regular"
            font.weight: 400
            font.pixelSize: 12
            font.letterSpacing: 0
            lineHeight: 16
            lineHeightMode: Text.FixedHeight
            color: "#ffffff"
            horizontalAlignment: Text.AlignLeft
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }

    Rectangle {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: 1
        color: "#2d2d2d"
    }

    MouseArea {
        id: mouseArea
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: {
            control.clicked()
            control.itemSelected(control.cityName, control.provinceName, control.countryName, control.cityId,
                                 control.cityLatitude, control.cityLongitude, control.cityPopulation,
                                 control.rowIndex)
        }
    }
}
