import QtQuick

// A label of at most two lines; a longer text is cut with "…" at the end of the last line.
Item {
    id: label
    clip: true
    width: 100
    height: maxHeight

    property string text: ""
    property color color: "#1E1F22"
    property int pixelSize: 12
    property bool bold: true
    property int maximumLines: 2
    readonly property real maxHeight: probe.lineHeight * maximumLines
    readonly property bool truncated: measure(text) > maxHeight
    readonly property string displayText: shortened

    property string shortened: text

    function measure(candidate) {
        probe.text = candidate
        return probe.contentHeight
    }
    function recompute() {
        if (measure(text) <= maxHeight) {
            shortened = text
            return
        }
        for (var n = text.length - 1; n > 0; --n) {
            var candidate = text.substring(0, n) + "…"
            if (measure(candidate) <= maxHeight) {
                shortened = candidate
                return
            }
        }
        shortened = text
    }

    onTextChanged: recompute()
    onWidthChanged: recompute()
    onPixelSizeChanged: recompute()
    onBoldChanged: recompute()
    onMaximumLinesChanged: recompute()
    Component.onCompleted: recompute()

    // The hidden copy the text is measured with.
    Text {
        id: probe
        visible: false
        width: label.width
        wrapMode: Text.WordWrap
        font.pixelSize: label.pixelSize
        font.bold: label.bold
        readonly property real lineHeight: fontMetrics.height
        FontMetrics {
            id: fontMetrics
            font.pixelSize: label.pixelSize
            font.bold: label.bold
        }
    }

    Text {
        anchors.fill: parent
        text: label.displayText
        color: label.color
        wrapMode: Text.WordWrap
        maximumLineCount: label.maximumLines
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.pixelSize: label.pixelSize
        font.weight: 600
    }
}
