import QtQuick

// A rectangle whose four corners have radii of their own.
Canvas {
    id: shape
    property color color: "white"
    property color borderColor: "black"
    property real borderWidth: 1
    property real radiusTopLeft: 0
    property real radiusTopRight: 0
    property real radiusBottomLeft: 0
    property real radiusBottomRight: 0

    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onColorChanged: requestPaint()
    onBorderColorChanged: requestPaint()
    onBorderWidthChanged: requestPaint()
    onRadiusTopLeftChanged: requestPaint()
    onRadiusTopRightChanged: requestPaint()
    onRadiusBottomLeftChanged: requestPaint()
    onRadiusBottomRightChanged: requestPaint()

    onPaint: {
        var ctx = getContext("2d")
        ctx.reset()
        var w = width
        var h = height
        ctx.beginPath()
        ctx.moveTo(radiusTopLeft, 0)
        ctx.arcTo(w, 0, w, h, radiusTopRight)
        ctx.arcTo(w, h, 0, h, radiusBottomRight)
        ctx.arcTo(0, h, 0, 0, radiusBottomLeft)
        ctx.arcTo(0, 0, w, 0, radiusTopLeft)
        ctx.closePath()
        ctx.fillStyle = shape.color
        ctx.fill()
        if (borderWidth > 0) {
            ctx.lineWidth = borderWidth
            ctx.strokeStyle = shape.borderColor
            ctx.stroke()
        }
    }
}
