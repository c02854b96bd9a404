import QtQuick
import QtQuick.Controls

Rectangle {
    id: control
    color: "transparent"
    property bool isSearch: false

    ListView {
        id: listView
        anchors.fill: parent
        anchors.bottomMargin: 12
        clip: true
        model: citySearchModel

        delegate: SearchResultItem {
            width: listView.width
            cityName: model.city
            provinceName: model.province
            countryName: model.country
            cityId: model.id
            cityLatitude: model.latitude
            cityLongitude: model.longitude
            cityPopulation: model.population
            rowIndex: index
            onClicked: {
                console.log("Selected:", cityName, provinceName, countryName)
                citySearchModel.selectedIndex = index
            }
            onItemSelected: function(city, province, country, id, lat, lng, pop, row) {}
        }

        ScrollBar.vertical: ScrollBar {
            id: verticalBar
            width: 6
            anchors.right: parent.right
            active: true
            policy: listView.contentHeight > listView.height ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            background: Rectangle { color: "#313338"; radius: 3 }
            contentItem: Rectangle { color: "#4F5058"; radius: 3 }
        }
    }

    Column {
        anchors.centerIn: parent
        spacing: 10
        visible: listView.count === 0 && control.isSearch

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 28
            height: 28
            sourceSize.width: 28
            sourceSize.height: 28
            fillMode: Image.PreserveAspectFit
            source: "qrc:/resource/images/search.svg"
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("暂无搜索结果")
            font.family: "Source Han Sans CN"
            font.styleName: "Regular"
            font.weight: 400
            font.pixelSize: 14
            color: "#A6A6A6"
        }
    }
}
