import QtQuick

// Help for an offline clock.
Rectangle {
    id: root
    objectName: "offlinePage"
    property string iconSource: ""
    property string mainTitle: ""
    property string subtitle: ""
    property string powerTip: ""
    property string moreReasonsTitle: ""
    property string routerTip: ""
    property string wifiChangeTip: ""
    property string rebindAction: ""
    property string detailLink: ""
    property string unresolvedTitle: ""
    property string viewText: ""
    property string faqText: ""
    property int maxTextWidth: 420
    signal detailClicked()
    signal faqClicked()
    signal backClicked()

    width: 1280
    height: 770
    color: "#1D1A15"

    BackArrow { onReleased: root.backClicked() }
    Divider {}

    component Line: Text {
        width: Math.min(implicitWidth, root.maxTextWidth)
        font.family: "Source Han Sans CN"
        font.pixelSize: 14
        color: "#DFDEDF"
        horizontalAlignment: Text.AlignLeft
        wrapMode: Text.WrapAtWordBoundaryOrAnywhere
    }

    PageBody {
        Column {
            anchors.centerIn: parent
            spacing: 16

            Line { text: root.mainTitle; font.pixelSize: 18; font.bold: true }
            Line { text: root.subtitle; font.pixelSize: 12; color: "#8E9196" }
            Line { text: root.powerTip }
            Item {
                width: root.maxTextWidth
                height: 160
                Image {
                    anchors.fill: parent
                    source: root.iconSource
                    fillMode: Image.PreserveAspectFit
                }
            }
            Item { width: 1; height: 4 }
            Line { text: root.moreReasonsTitle; font.pixelSize: 18; font.bold: true }
            Column {
                spacing: 12
                Line { text: root.routerTip; width: root.maxTextWidth }
                Line { text: root.wifiChangeTip; width: root.maxTextWidth }
                Row {
                    spacing: 4
                    Text {
                        text: root.rebindAction
                        font.family: "Source Han Sans CN"
                        font.pixelSize: 14
                        color: "#DFDEDF"
                    }
                    TextLink {
                        objectName: "detailLink"
                        text: root.detailLink
                        onClicked: root.detailClicked()
                    }
                }
            }
            Item { width: 1; height: 4 }
            Line { text: root.unresolvedTitle; font.pixelSize: 18; font.bold: true }
            Row {
                spacing: 4
                Text {
                    text: root.viewText
                    font.family: "Source Han Sans CN"
                    font.pixelSize: 14
                    color: "#DFDEDF"
                }
                TextLink {
                    objectName: "faqLink"
                    text: root.faqText
                    onClicked: root.faqClicked()
                }
            }
        }
    }
}
