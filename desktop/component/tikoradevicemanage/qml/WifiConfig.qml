import QtQuick
import Qt5Compat.GraphicalEffects

// The Wi-Fi form of the clock's provisioning: the host sets the lists, texts and flags, reads
// currentSsid and currentPassword, and listens to backClicked, confirmClicked and refreshClicked.
Rectangle {
    id: root
    objectName: "wifiConfigPage"

    property string wifiPageTitle: "设置 Wi-Fi"
    property string wifiNameLabel: "Wi-Fi 名称"
    property string wifiPasswordLabel: "Wi-Fi 密码"
    property string confirmButtonText: "确认"
    property string wifiNamePlaceholder: "请选择 Wi-Fi"
    property string wifiPasswordPlaceholder: "请输入 Wi-Fi 密码"
    property string wifi2_4GHzTip: "设备只支持 2.4GHz Wi-Fi，已为你过滤掉 5GHz Wi-Fi"
    property string wifiErrorTip: "Wi-Fi 信息有误，请核对名称和密码"
    // Shown in the error text when a pasted password is refused.
    property string wifiPasswordRuleTip: "Wi-Fi 密码须为 8 到 63 个英文字母、数字或符号，或 64 位十六进制数"
    property string wifiSelectText: "可用网络"
    property string wifiUnavailableNetworks: "不可用网络"
    property string wifiHiddenUnavailableNetworksText: "已隐藏%1个 不可用网络"
    property string wifiShownUnavailableNetworksText: "已显示%1个 不可用网络"
    property string wifiShowText: "显示"
    property string wifiCollapseText: "收起"
    property string wifi24GTitle: "只支持2.4GHzWi-Fi"
    property string wifi24GDesc: "WM415是2.4GHz设备,无法连接5GHzWi-Fi。我们已为你过滤掉不支持的网络。"
    property string wifiDualBandTitle: "双频合一"
    property string wifiDualBandDesc: "如果你的路由器是(2.4G和5G同名)，请在路由器设置里单独开启一个2.4G的网络。"
    property string wifiViewTutorial: "查看设置教程"
    property string wifiNotSupportedUrl: ""
    property var wifiList: []
    property var unavailableWifiList: []
    property bool wifiScanning: false
    property bool wifiErrorVisible: false
    // The error text is about the entries (the password box is outlined), or about a send that
    // failed for another reason (it is not).
    property bool passwordAtFault: true

    property string currentSsid: ""
    property string currentPassword: passwordField.text
    readonly property bool canConfirm: currentSsid !== "" && passwordField.text !== ""
    property bool isDropDownOpen: false
    property bool isShowUnavailableWifi: false
    property bool isInfoPopoverOpen: false

    signal backClicked()
    signal confirmClicked()
    signal refreshClicked()

    width: 1280
    height: 832
    color: "#1E1F22"

    readonly property string imageBase: "qrc:/tikoradevicemanage/images/"
    readonly property string fontFamily: "Source Han Sans CN"
    // Hints and placeholders: grey, yet light enough to read on the dark boxes (4.5:1).
    readonly property color hintColor: "#8E9196"

    function resetForm() {
        currentSsid = ""
        passwordField.text = ""
        passwordField.focus = false
        wifiErrorVisible = false
        isShowUnavailableWifi = false
        isInfoPopoverOpen = false
    }
    // A paste is taken whole or refused with the password rule, never dropped in silence: the
    // field's validator would refuse it whole for one character it does not take. Line breaks at
    // its ends come with a copied line and are left out; any other character outside printable
    // ASCII refuses it, and the field keeps what it held.
    function pastePassword() {
        if (!passwordField.canPaste)
            return
        var before = passwordField.text
        var start = passwordField.selectionStart
        var end = passwordField.selectionEnd
        passwordField.pasting = true
        passwordField.validator = null
        passwordField.paste()
        passwordField.validator = passwordField.printableAscii
        passwordField.pasting = false
        var after = passwordField.text
        var pasted = after.substr(start, after.length - before.length + (end - start)).replace(/^[\r\n]+|[\r\n]+$/g, "")
        if (/^[\x20-\x7E]*$/.test(pasted)) {
            passwordField.text = before.slice(0, start) + pasted + before.slice(end)
            passwordField.cursorPosition = start + pasted.length
        } else {
            passwordField.text = before
            passwordField.select(start, end)
            wifiErrorTip = wifiPasswordRuleTip
            passwordAtFault = true
            wifiErrorVisible = true
        }
    }
    function updateDropDownHeight() {
        var h = 33 + Math.min(36 * wifiList.length, 108)
        if (unavailableWifiList.length > 0) {
            h += 1 + 33
            if (isShowUnavailableWifi)
                h += 33 + Math.min(36 * unavailableWifiList.length, 72)
        }
        dropDown.height = h
        updateDropDownPosition()
    }
    // The pop-ups lie in the scrolled area beside the form, placed in its coordinates.
    function updateDropDownPosition() {
        var p = selectBox.mapToItem(formArea, 0, 0)
        var x = p.x
        if (x + dropDown.width > formArea.width)
            x = formArea.width - 480 - 10
        if (x < 0)
            x = 10
        dropDown.x = x
        dropDown.y = p.y + selectBox.height + 4
    }
    function updateInfoPopoverPosition() {
        var p = infoButton.mapToItem(formArea, 0, 0)
        var x = Math.max(10, Math.min(p.x, formArea.width - infoPopover.width - 10))
        var y = p.y + infoButton.height + 8
        // Above the button where it runs below what is in view and there is room above it.
        var above = p.y + infoButton.height - infoPopover.height - 8
        if (y + infoPopover.height > body.contentY + body.height && above >= 0)
            y = above
        infoPopover.x = x
        infoPopover.y = y
    }
    function closePopups() {
        isDropDownOpen = false
        isInfoPopoverOpen = false
        passwordField.focus = false
    }
    function inside(item, x, y) {
        var p = item.mapFromItem(backgroundArea, x, y)
        return p.x >= 0 && p.y >= 0 && p.x < item.width && p.y < item.height
    }

    onWifiListChanged: if (isDropDownOpen) updateDropDownHeight()
    onUnavailableWifiListChanged: if (isDropDownOpen) updateDropDownHeight()
    onIsShowUnavailableWifiChanged: if (dropDown.visible) updateDropDownHeight()
    onIsDropDownOpenChanged: if (isDropDownOpen) { isInfoPopoverOpen = false; updateDropDownHeight() }
    onIsInfoPopoverOpenChanged: if (isInfoPopoverOpen) { isDropDownOpen = false; passwordField.focus = false; updateInfoPopoverPosition() }
    onWidthChanged: { if (isDropDownOpen) updateDropDownPosition(); if (isInfoPopoverOpen) updateInfoPopoverPosition() }
    onHeightChanged: if (isInfoPopoverOpen) updateInfoPopoverPosition()

    BackArrow { onReleased: root.backClicked() }
    Divider {}

    component ScrollIndicator: Rectangle {
        property Flickable list
        readonly property real contentH: Math.max(1, list.contentHeight)
        readonly property real barLength: list.height * list.height / contentH
        visible: list.contentHeight > list.height + 1
        anchors.right: list.right
        anchors.rightMargin: 6
        width: 4
        radius: 2
        color: "#404249"
        height: barLength
        y: list.y + (list.contentHeight > list.height
                     ? Math.max(0, Math.min(list.height - barLength,
                                            list.contentY / (list.contentHeight - list.height) * (list.height - barLength)))
                     : 0)
    }

    // The form and its pop-ups, scrolled where the window is lower than the page wants.
    PageBody {
        id: body
        margin: 0

        Item {
            id: formArea
            objectName: "formArea"
            width: body.width
            // At least what is in view, so that a click anywhere below the divider reaches the
            // background area.
            height: Math.max(body.height, form.y + form.height + 40,
                             dropDown.visible ? dropDown.y + dropDown.height + 40 : 0,
                             infoPopover.visible ? infoPopover.y + infoPopover.height + 40 : 0)

            // Clicks no element takes close the pop-ups and take focus from the password field.
            MouseArea {
                id: backgroundArea
                objectName: "backgroundArea"
                anchors.fill: parent
                z: -1
                onPressed: function(mouse) {
                    var x = mouse.x, y = mouse.y
                    if (!root.inside(selectBox, x, y) && !root.inside(passwordBox, x, y) && !root.inside(infoButton, x, y)
                            && !(dropDown.visible && root.inside(dropDown, x, y))
                            && !(infoPopover.visible && root.inside(infoPopover, x, y)))
                        root.closePopups()
                    mouse.accepted = false
                }
            }

            Column {
                id: form
                width: 480
                x: (formArea.width - width) / 2
                // 140 below the page's top.
                y: 140 - body.y
                spacing: 0

                Row {
                    spacing: 4
                    height: 24
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.wifiPageTitle
                        font.family: root.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: "#FFFFFF"
                    }
                    Item {
                        id: infoButton
                        objectName: "infoButton"
                        width: 24
                        height: 24
                        Image {
                            anchors.centerIn: parent
                            width: 20
                            height: 20
                            source: root.imageBase + "icon_detail.svg"
                            sourceSize: Qt.size(20, 20)
                            opacity: infoArea.containsMouse ? 1.0 : 0.7
                        }
                        MouseArea {
                            id: infoArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.isInfoPopoverOpen = !root.isInfoPopoverOpen
                        }
                    }
                }
                Item { width: 1; height: 40 }
                Text {
                    text: root.wifiNameLabel
                    font.family: root.fontFamily
                    font.pixelSize: 14
                    color: "#A6A6A6"
                }
                Item { width: 1; height: 8 }
                Rectangle {
                    id: selectBox
                    objectName: "selectBox"
                    Accessible.role: Accessible.ComboBox
                    Accessible.name: root.currentSsid !== "" ? root.currentSsid : root.wifiNamePlaceholder
                    Accessible.onPressAction: root.isDropDownOpen = !root.isDropDownOpen
                    width: 480
                    height: 40
                    radius: 4
                    color: "#18191B"
                    border.width: 1
                    border.color: root.isDropDownOpen ? "#00FFE6" : color
                    Text {
                        objectName: "selectedSsidText"
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 12 - 40
                        text: root.currentSsid !== "" ? root.currentSsid : root.wifiNamePlaceholder
                        color: root.currentSsid !== "" ? "#FFFFFF" : root.hintColor
                        font.family: root.fontFamily
                        font.pixelSize: 14
                        elide: Text.ElideRight
                    }
                    Image {
                        anchors.right: parent.right
                        anchors.rightMargin: 12
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        source: root.imageBase + "arrow_down.png"
                        rotation: root.isDropDownOpen ? 180 : 0
                        Behavior on rotation { NumberAnimation { duration: 200 } }
                    }
                    MouseArea {
                        anchors.fill: parent
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.isDropDownOpen = !root.isDropDownOpen
                    }
                }
                Item { width: 1; height: 4 }
                Text {
                    width: 480
                    text: root.wifi2_4GHzTip
                    font.family: root.fontFamily
                    font.pixelSize: 12
                    color: root.hintColor
                    wrapMode: Text.WordWrap
                }
                Item { width: 1; height: 24 }
                Text {
                    text: root.wifiPasswordLabel
                    font.family: root.fontFamily
                    font.pixelSize: 14
                    color: "#A6A6A6"
                }
                Item { width: 1; height: 8 }
                Rectangle {
                    id: passwordBox
                    objectName: "passwordBox"
                    width: 480
                    height: 40
                    radius: 4
                    color: "#18191B"
                    border.width: 1
                    border.color: root.wifiErrorVisible && root.passwordAtFault ? "#FA5659" : (passwordField.activeFocus ? "#00FFE6" : color)
                    TextInput {
                        id: passwordField
                        objectName: "passwordField"
                        Accessible.role: Accessible.EditableText
                        Accessible.name: root.wifiPasswordLabel
                        Accessible.description: root.wifiPasswordPlaceholder
                        Accessible.passwordEdit: true
                        x: 12
                        width: parent.width - 24
                        anchors.verticalCenter: parent.verticalCenter
                        echoMode: TextInput.Password
                        // No length limit here: a password cut to 63 or 64 characters is another key
                        // than the user's, so a longer one stays whole and the form refuses it with its
                        // reason when it is confirmed.
                        readonly property RegularExpressionValidator printableAscii: RegularExpressionValidator {
                            regularExpression: /[\x20-\x7E]*/
                        }
                        property bool pasting: false
                        validator: printableAscii
                        color: "#FFFFFF"
                        selectionColor: "#00CCB3"
                        font.family: root.fontFamily
                        font.pixelSize: 14
                        clip: true
                        Keys.onPressed: function(event) {
                            if (event.matches(StandardKey.Paste)) {
                                event.accepted = true
                                root.pastePassword()
                            }
                        }
                        onTextChanged: {
                            if (pasting)
                                return
                            var cleaned = text.replace(/[^\x20-\x7E]/g, "")
                            if (cleaned !== text)
                                text = cleaned
                        }
                        onActiveFocusChanged: if (activeFocus) { root.isDropDownOpen = false; root.isInfoPopoverOpen = false }
                    }
                    Text {
                        objectName: "passwordPlaceholder"
                        x: 12
                        anchors.verticalCenter: parent.verticalCenter
                        visible: passwordField.text === "" && !passwordField.activeFocus
                        text: root.wifiPasswordPlaceholder
                        font.family: root.fontFamily
                        font.pixelSize: 14
                        color: root.hintColor
                    }
                }
                Item { width: 1; height: 4 }
                Text {
                    objectName: "errorTip"
                    // Read out as well as drawn: it says why the form came back.
                    Accessible.role: Accessible.StaticText
                    Accessible.name: text
                    visible: root.wifiErrorVisible
                    width: 480
                    text: root.wifiErrorTip
                    font.family: root.fontFamily
                    font.pixelSize: 12
                    color: "#FA5659"
                    wrapMode: Text.WordWrap
                }
                Item { width: 1; height: 60 }
                Item {
                    objectName: "confirmButton"
                    Accessible.role: Accessible.Button
                    Accessible.name: root.confirmButtonText
                    Accessible.onPressAction: if (root.canConfirm) root.confirmClicked()
                    width: 480
                    height: 32
                    property bool hovered: false
                    Rectangle {
                        anchors.fill: parent
                        radius: 32
                        color: parent.hovered && root.canConfirm ? "#00CCB3" : "#00FFE6"
                        opacity: root.canConfirm ? 1.0 : 0.3
                    }
                    Text {
                        anchors.centerIn: parent
                        text: root.confirmButtonText
                        font.family: root.fontFamily
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                        color: "#1E1F22"
                    }
                    MouseArea {
                        id: confirmArea
                        objectName: "confirmArea"
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: root.canConfirm ? Qt.PointingHandCursor : Qt.ArrowCursor
                        onEntered: parent.hovered = true
                        onExited: parent.hovered = false
                        onClicked: if (root.canConfirm) root.confirmClicked()
                    }
                }
            }

            DropShadow {
                anchors.fill: dropDown
                visible: dropDown.visible
                source: dropDown
                verticalOffset: 6
                radius: 25
                samples: 51
                color: "#A6000000"
            }
            Rectangle {
                id: dropDown
                objectName: "networkList"
                visible: root.isDropDownOpen
                width: 480
                height: 33
                radius: 12
                color: "#18191B"
                border.width: 1
                border.color: "#4F5058"
                clip: true

                Row {
                    x: 16
                    height: 33
                    spacing: 8
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.wifiSelectText
                        font.family: root.fontFamily
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: "#A6A6A6"
                    }
                    Item {
                        objectName: "refreshControl"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16
                        height: 16
                        Image {
                            anchors.fill: parent
                            visible: !root.wifiScanning
                            source: root.imageBase + "icon_refresh.svg"
                            sourceSize: Qt.size(16, 16)
                            opacity: refreshArea.containsMouse ? 1.0 : 0.7
                        }
                        Image {
                            objectName: "scanSpinner"
                            anchors.centerIn: parent
                            width: 13.333
                            height: 13.333
                            visible: root.wifiScanning
                            source: root.imageBase + "icon_loading.svg"
                            sourceSize: Qt.size(16, 16)
                            RotationAnimation on rotation {
                                running: root.wifiScanning
                                from: 0
                                to: 360
                                duration: 900
                                loops: Animation.Infinite
                            }
                        }
                        MouseArea {
                            id: refreshArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: root.wifiScanning ? Qt.ArrowCursor : Qt.PointingHandCursor
                            onClicked: if (!root.wifiScanning) root.refreshClicked()
                        }
                    }
                }
                Flickable {
                    id: availableFlick
                    objectName: "availableList"
                    y: 33
                    width: parent.width
                    height: Math.min(36 * root.wifiList.length, 108)
                    contentHeight: availableColumn.height
                    clip: true
                    boundsBehavior: Flickable.StopAtBounds
                    Column {
                        id: availableColumn
                        width: parent.width
                        Repeater {
                            model: root.wifiList
                            Item {
                                objectName: "availableRow"
                                readonly property string ssid: modelData.ssid
                                Accessible.role: Accessible.ListItem
                                Accessible.name: ssid
                                Accessible.onPressAction: { root.currentSsid = ssid; root.isDropDownOpen = false }
                                width: availableColumn.width
                                height: 36
                                Rectangle {
                                    anchors.fill: parent
                                    anchors.leftMargin: 8
                                    anchors.rightMargin: 8
                                    radius: 4
                                    color: rowArea.containsMouse || parent.ssid === root.currentSsid ? "#2B2D31" : "transparent"
                                }
                                Text {
                                    x: 16
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: parent.width - 16 - 48
                                    elide: Text.ElideRight
                                    text: parent.ssid
                                    font.family: root.fontFamily
                                    font.pixelSize: 12
                                    color: parent.ssid === root.currentSsid ? "#00FFE6" : "#FFFFFF"
                                }
                                Image {
                                    objectName: "signalIcon"
                                    anchors.right: parent.right
                                    anchors.rightMargin: 24
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 16
                                    height: 16
                                    sourceSize: Qt.size(16, 16)
                                    source: root.imageBase + (modelData.level >= 1 && modelData.level <= 4
                                                              ? "wifi_signal_" + modelData.level + ".svg" : "icon_wifi.svg")
                                }
                                MouseArea {
                                    id: rowArea
                                    anchors.fill: parent
                                    hoverEnabled: true
                                    cursorShape: Qt.PointingHandCursor
                                    onClicked: {
                                        root.currentSsid = parent.ssid
                                        root.isDropDownOpen = false
                                    }
                                }
                            }
                        }
                    }
                }
                ScrollIndicator { list: availableFlick }

                Column {
                    y: 33 + availableFlick.height
                    width: parent.width
                    visible: root.unavailableWifiList.length > 0
                    Rectangle { width: parent.width; height: 1; color: "#313338" }
                    Item {
                        visible: root.isShowUnavailableWifi
                        width: parent.width
                        height: visible ? 33 : 0
                        Text {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            text: root.wifiUnavailableNetworks
                            font.family: root.fontFamily
                            font.pixelSize: 13
                            font.weight: Font.DemiBold
                            color: "#A6A6A6"
                        }
                    }
                    Item {
                        visible: root.isShowUnavailableWifi
                        width: parent.width
                        height: visible ? unavailableFlick.height : 0
                        Flickable {
                            id: unavailableFlick
                            objectName: "unavailableList"
                            width: parent.width
                            height: Math.min(36 * root.unavailableWifiList.length, 72)
                            contentHeight: unavailableColumn.height
                            clip: true
                            boundsBehavior: Flickable.StopAtBounds
                            Column {
                                id: unavailableColumn
                                width: parent.width
                                Repeater {
                                    model: root.unavailableWifiList
                                    Item {
                                        width: unavailableColumn.width
                                        height: 36
                                        Text {
                                            x: 16
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: parent.width - 16 - 48
                                            elide: Text.ElideRight
                                            text: modelData
                                            font.family: root.fontFamily
                                            font.pixelSize: 12
                                            color: unavailableArea.containsMouse ? "#A6A6A6" : "#868890"
                                        }
                                        Image {
                                            anchors.right: parent.right
                                            anchors.rightMargin: 24
                                            anchors.verticalCenter: parent.verticalCenter
                                            width: 16
                                            height: 16
                                            sourceSize: Qt.size(16, 16)
                                            source: root.imageBase + "icon_wifi_error.svg"
                                            opacity: 0.4
                                        }
                                        MouseArea {
                                            id: unavailableArea
                                            anchors.fill: parent
                                            hoverEnabled: true
                                        }
                                    }
                                }
                            }
                        }
                        ScrollIndicator { list: unavailableFlick }
                    }
                    Item {
                        objectName: "unavailableToggle"
                        width: parent.width
                        height: 33
                        Row {
                            x: 16
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 4
                            Text {
                                objectName: "unavailableCountText"
                                anchors.verticalCenter: parent.verticalCenter
                                text: (root.isShowUnavailableWifi ? root.wifiShownUnavailableNetworksText
                                                                  : root.wifiHiddenUnavailableNetworksText)
                                      .replace("%1", root.unavailableWifiList.length)
                                font.family: root.fontFamily
                                font.pixelSize: 12
                                color: "#A6A6A6"
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.isShowUnavailableWifi ? root.wifiCollapseText : root.wifiShowText
                                font.family: root.fontFamily
                                font.pixelSize: 12
                                color: "#A6A6A6"
                            }
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16
                                height: 16
                                sourceSize: Qt.size(16, 16)
                                source: root.imageBase + (root.isShowUnavailableWifi ? "icon_collapse.svg" : "icon_expand.svg")
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            cursorShape: Qt.PointingHandCursor
                            onClicked: root.isShowUnavailableWifi = !root.isShowUnavailableWifi
                        }
                    }
                }
            }

            DropShadow {
                anchors.fill: infoPopover
                visible: infoPopover.visible
                source: infoPopover
                verticalOffset: 6
                radius: 25
                samples: 51
                color: "#A6000000"
            }
            Rectangle {
                id: infoPopover
                objectName: "infoPopover"
                visible: root.isInfoPopoverOpen
                width: 368
                height: infoColumn.height + 48
                radius: 12
                color: "#313338"
                border.width: 1
                border.color: "#65686D"
                Column {
                    id: infoColumn
                    x: 24
                    y: 24
                    width: parent.width - 48
                    spacing: 16
                    Text {
                        width: parent.width
                        text: root.wifi24GTitle
                        font.family: root.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: "#FFFFFF"
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        width: parent.width
                        text: root.wifi24GDesc
                        font.family: root.fontFamily
                        font.pixelSize: 14
                        color: "#DFDEDF"
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        lineHeight: 1.4
                    }
                    Text {
                        width: parent.width
                        text: root.wifiDualBandTitle
                        font.family: root.fontFamily
                        font.pixelSize: 16
                        font.weight: Font.DemiBold
                        color: "#FFFFFF"
                        wrapMode: Text.WordWrap
                    }
                    Text {
                        width: parent.width
                        text: root.wifiDualBandDesc
                        font.family: root.fontFamily
                        font.pixelSize: 14
                        color: "#DFDEDF"
                        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                        lineHeight: 1.4
                    }
                    Rectangle {
                        objectName: "tutorialButton"
                        width: parent.width
                        height: 40
                        radius: 8
                        color: tutorialArea.containsMouse ? "#00CCB3" : "#00FFE6"
                        Row {
                            anchors.centerIn: parent
                            spacing: 4
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: root.wifiViewTutorial
                                font.family: root.fontFamily
                                font.pixelSize: 16
                                font.weight: Font.DemiBold
                                color: "#1E1F22"
                            }
                            Image {
                                anchors.verticalCenter: parent.verticalCenter
                                width: 16
                                height: 16
                                sourceSize: Qt.size(16, 16)
                                source: root.imageBase + "icon_arrow_right.svg"
                            }
                        }
                        MouseArea {
                            id: tutorialArea
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: Qt.openUrlExternally(root.wifiNotSupportedUrl)
                        }
                    }
                }
            }
        }
    }
}
