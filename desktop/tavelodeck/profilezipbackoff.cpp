/*
 * Spaces out repeated attempts per key and turns image data into pixmaps. The caller supplies the
 * time in milliseconds, asks canAttempt, then reports the outcome; success or clear forgets the
 * key. The image functions share no state with this.
 */
#include "profilezipbackoff.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>

#include <array>

bool ProfileZipBackoff::canAttempt(const QString& key, qint64 nowMs) const
{
    const auto it = m_states.constFind(key);
    // A key without a recorded failure may go at once, and the exact end of the delay already
    // counts as allowed.
    return it == m_states.constEnd() || nowMs >= it->nextAttemptMs;
}

qint64 ProfileZipBackoff::recordFailure(const QString& key, qint64 nowMs)
{
    static constexpr std::array<qint64, 5> kDelays{1000, 2000, 5000, 10000, 30000};
    State& state = m_states[key];
    // The first failure uses index 0 and waits 1000 ms; the fifth and later ones stay at index 4
    // and 30000 ms. The stored count stops at 5, so it cannot overflow.
    const int index = qMin(state.failures, 4);
    const qint64 delay = kDelays[size_t(index)];
    state.failures = index + 1;
    state.nextAttemptMs = nowMs + delay;
    return delay;
}

QPixmap byteArrayToPixmap(const QByteArray& bmp)
{
    QPixmap pixmap;
    pixmap.loadFromData(bmp, "BMP");
    return pixmap;
}

QByteArray extractJpegBase64FromSvg(const QByteArray& svg)
{
    static const QRegularExpression data(QStringLiteral(";base64,(.+)$"));
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("image"))
            continue;
        for (const QXmlStreamAttribute& attribute : xml.attributes()) {
            if (attribute.name() != QLatin1String("href"))
                continue;
            const QRegularExpressionMatch match = data.match(attribute.value());
            if (match.hasMatch())
                return match.captured(1).toLatin1();
        }
        // The first image element decides; later ones are not searched.
        return {};
    }
    return {};
}

QPixmap stringToPixmap(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char(','));
    QImage image;
    if (parts.size() < 2) {
        image.loadFromData(QByteArray::fromBase64(text.toLatin1()));
        return QPixmap::fromImage(image);
    }
    const QByteArray body = QByteArray::fromBase64(parts.at(1).toLatin1());
    if (!parts.first().contains(QLatin1String("svg"), Qt::CaseInsensitive)) {
        image.loadFromData(body);
        return QPixmap::fromImage(image);
    }
    const QByteArray jpeg = extractJpegBase64FromSvg(body);
    if (jpeg.isEmpty()) {
        // An SVG without embedded data is left to Qt's image loading.
        image.loadFromData(body);
        return QPixmap::fromImage(image);
    }
    QSvgRenderer renderer(body);
    const QSize size = renderer.defaultSize();
    QImage background;
    background.loadFromData(QByteArray::fromBase64(jpeg));
    QImage canvas = background.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Null when the embedded image cannot be decoded or the SVG has no usable size; painting on it
    // would fail.
    if (canvas.isNull())
        return {};
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(canvas);
}
