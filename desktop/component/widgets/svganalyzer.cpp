/*
 * Reads an SVG file as text to find its view box and its first circle, then has QSvgRenderer judge
 * whether the same bytes can be drawn. Each finding fills its own field of the result, so a
 * drawing without a circle can still be valid. The second function needs no file and works out a
 * pivot from a size and a hand name.
 */
#include "svganalyzer.h"

#include "widgetkitlog.h"

#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>

SvgRotationInfo SvgAnalyzer::parseRotationInfo(const QString &path)
{
    SvgRotationInfo info;
    QFile file(path);
    QByteArray content;
    if (file.open(QIODevice::ReadOnly | QIODevice::Text))
        content = file.readAll();
    // An unreadable and an empty file end alike: sizes stay -1 x -1 and isValid stays false.
    if (content.isEmpty()) {
        qCDebug(lcWidgetKit) << "Failed to read SVG content from:" << path;
        return info;
    }
    const QString text = QString::fromUtf8(content);

    // From here on, 0 x 0 means the file was read but gave no usable view box.
    info.viewBoxSize = QSizeF(0, 0);
    static const QRegularExpression viewBox(QStringLiteral("viewBox\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch box = viewBox.match(text);
    bool boxFound = false;
    if (box.hasMatch()) {
        // Four numbers parted by single spaces are required: "0 0 200 100" gives 200 x 100.
        const QStringList parts = box.captured(1).split(QLatin1Char(' '));
        if (parts.size() == 4) {
            double values[4];
            bool allNumbers = true;
            for (int i = 0; i < 4 && allNumbers; ++i)
                values[i] = parts.at(i).toDouble(&allNumbers);
            if (allNumbers) {
                info.viewBoxSize = QSizeF(values[2], values[3]);
                boxFound = true;
                qCDebug(lcWidgetKit) << "Found viewBox:" << values[0] << values[1] << values[2] << values[3];
            }
        }
    }
    if (!boxFound)
        qCDebug(lcWidgetKit) << "No viewBox found in SVG";

    static const QRegularExpression circle(
        QStringLiteral("<circle[^>]*?\\bcx\\s*=\\s*[\"']([^\"']*)[\"'][^>]*?\\bcy\\s*=\\s*[\"']([^\"']*)[\"']"));
    const QRegularExpressionMatch dot = circle.match(text);
    bool x = false;
    bool y = false;
    double cx = 0;
    double cy = 0;
    if (dot.hasMatch()) {
        cx = dot.captured(1).toDouble(&x);
        cy = dot.captured(2).toDouble(&y);
    }
    if (x && y) {
        info.rotationPoint = QPointF(cx, cy);
        qCDebug(lcWidgetKit) << "Found circle rotation point at:" << cx << "," << cy;
    } else {
        qCDebug(lcWidgetKit) << "No circle element found in SVG";
    }

    // Validity rests on the renderer alone, not on the matches above.
    QSvgRenderer renderer(content);
    if (renderer.isValid()) {
        info.defaultSize = renderer.defaultSize();
        info.isValid = true;
    }
    return info;
}

QPointF SvgAnalyzer::recommendRotationPoint(const QSizeF &size, const QString &hand)
{
    if (!(size.width() >= 0) || !(size.height() >= 0))  // also rejects NaN
        return QPointF(0, 0);
    double k = 0.8;
    if (hand == QLatin1String("minute"))
        k = 0.85;
    else if (hand == QLatin1String("second"))
        k = 0.9;
    // A minute hand of 200 x 100 turns at (100, 85).
    return QPointF(0.5 * size.width(), k * size.height());
}
