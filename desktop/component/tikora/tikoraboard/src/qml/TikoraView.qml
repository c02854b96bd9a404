import QtQuick 2.0
import QtQuick.Controls 2.12
import QtQuick.Layouts 1.12
import QtQuick.Dialogs
import Tikora 1.0

// A panel around the display preview for trying the canvas by hand. The application does not
// load it.
ColumnLayout {
    id: panel
    width: 600
    height: 500
    spacing: 10

    TikoraDeviceView {
        id: deviceView
        objectName: "deviceView"
        Layout.alignment: Qt.AlignVCenter
    }

    GridLayout {
        columns: 3
        Layout.margins: 10

        Label { text: "Scene Bg Color:" }
        TextField {
            id: sceneColorField
            objectName: "sceneColorField"
            text: "#101010"
            onEditingFinished: deviceView.canvas.setSceneBackgroundColor(text)
        }
        Rectangle {
            width: 30; height: 30
            color: sceneColorField.text
            border.color: "grey"; border.width: 1
            MouseArea { anchors.fill: parent; onClicked: sceneColorDialog.open() }
        }

        Label { text: "Time Layer Text:" }
        TextField {
            objectName: "layerTextField"
            Layout.columnSpan: 2
            text: "Hello"
            onEditingFinished: deviceView.canvas.setLayerText(0, text)
        }

        Label { text: "Time Layer Color:" }
        TextField {
            id: layerColorField
            objectName: "layerColorField"
            text: "#FF0000"
            onEditingFinished: deviceView.canvas.setLayerColor(0, text)
        }
        Rectangle {
            width: 30; height: 30
            color: layerColorField.text
            border.color: "grey"; border.width: 1
            MouseArea { anchors.fill: parent; onClicked: layerColorDialog.open() }
        }

        Label { text: "Time Layer Bg Color:" }
        TextField {
            id: layerBgField
            objectName: "layerBgField"
            placeholderText: "Transparent"
            onEditingFinished: deviceView.canvas.setLayerBackgroundColor(0, text)
        }
        Rectangle {
            width: 30; height: 30
            color: layerBgField.text.length > 0 ? layerBgField.text : "transparent"
            border.color: "grey"; border.width: 1
            MouseArea { anchors.fill: parent; onClicked: layerBgDialog.open() }
        }

        Label { text: "Marquee:" }
        CheckBox {
            objectName: "marqueeBox"
            checked: false
            onToggled: deviceView.canvas.setLayerMarquee(0, checked)
        }
        RowLayout {
            Label { text: "Mode:" }
            ComboBox {
                model: ["Scene", "Layer"]
                onActivated: function(index) { deviceView.canvas.setLayerMarqueeMode(0, index) }
            }
        }

        Label { text: "Gravity:" }
        ComboBox {
            Layout.columnSpan: 2
            model: ["Left", "Center", "Right"]
            onActivated: function(index) { deviceView.canvas.setLayerGravity(0, index) }
        }

        Label { text: "Font Type:" }
        ComboBox {
            Layout.columnSpan: 2
            model: ["Auto", "Small", "Large"]
            onActivated: function(index) { deviceView.canvas.setLayerFontType(0, index) }
        }

        Label { text: "Icon:" }
        CheckBox {
            checked: true
            onToggled: deviceView.canvas.setIconVisible(checked)
        }
        Button {
            text: "Select Icon..."
            onClicked: iconDialog.open()
        }

        Label { text: "Show Time:" }
        CheckBox {
            Layout.columnSpan: 2
            checked: false
            onToggled: deviceView.canvas.showCurrentTime(checked)
        }

        Label { text: "App Type:" }
        ComboBox {
            objectName: "appTypeBox"
            Layout.columnSpan: 2
            textRole: "text"
            model: [
                { text: "Default (Canvas)", type: 0, cover: "" },
                { text: "Social: Bilibili", type: 1, cover: "../images/socail_bili.png" },
                { text: "Social: YouTube", type: 2, cover: "../images/socail_youtube.png" },
                { text: "Schedule: Google", type: 3, cover: "../images/cal_google.png" },
                { text: "Schedule: Outlook", type: 4, cover: "../images/cal_ms.png" },
                { text: "DIY", type: 5, cover: "../images/diy_default.png" },
                { text: "Tool: Weather", type: 6, cover: "../images/tool_weather.png" },
                { text: "Tool: Alarm", type: 7, cover: "../images/tool_alarm.png" },
                { text: "Tool: World Clock (Canvas)", type: 8, cover: "" }
            ]
            onActivated: function(index) {
                var entry = model[index]
                deviceView.setAppType(entry.type, entry.cover.length > 0 ? Qt.resolvedUrl(entry.cover) : "")
            }
        }
    }

    ColorDialog {
        id: sceneColorDialog
        onAccepted: {
            sceneColorField.text = selectedColor.toString()
            deviceView.canvas.setSceneBackgroundColor(sceneColorField.text)
        }
    }
    ColorDialog {
        id: layerColorDialog
        onAccepted: {
            layerColorField.text = selectedColor.toString()
            deviceView.canvas.setLayerColor(0, layerColorField.text)
        }
    }
    ColorDialog {
        id: layerBgDialog
        onAccepted: {
            layerBgField.text = selectedColor.toString()
            deviceView.canvas.setLayerBackgroundColor(0, layerBgField.text)
        }
    }
    FileDialog {
        id: iconDialog
        title: "Select an icon"
        nameFilters: ["Image files (*.png *.jpg *.bmp)"]
        // The canvas loads a local path, not a URL.
        onAccepted: deviceView.canvas.setLayerIcon(1, decodeURIComponent(selectedFile.toString().replace(/^file:\/\//, "")))
    }
}
