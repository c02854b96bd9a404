// Image decoding helpers of ItemBeanCommonUtils: base64 texts, SVG documents and image files.
#include "itembeancommonutils.h"

#include "itembeanlog.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMovie>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// Accepts a data URL or bare base64. Without a comma the whole text is decoded and header stays
// untouched; with one, "data:image/png;base64,AAAA" gives the part before the comma as header and
// decodes "AAAA".
QByteArray payloadOf(const QString& text, QString* header = nullptr)
{
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() < 2)
        return QByteArray::fromBase64(text.toLatin1());
    if (header)
        *header = parts.at(0);
    return QByteArray::fromBase64(parts.at(1).toLatin1());
}

// Keeps an outside document's declared size within a sane bound, aspect ratio kept.
QSizeF clampedSize(QSizeF size)
{
    const qreal maxSide = ItemBeanCommonUtils::kMaxSvgRenderSide;
    // Written as a negated comparison so that NaN is caught as well. Such a size comes back
    // unchanged, and callers must test for it themselves.
    if (!(size.width() > 0) || !(size.height() > 0))
        return size;
    const qreal largest = qMax(size.width(), size.height());
    // Both sides shrink by the same factor: if the bound were 1000, 4000 x 2000 would become 1000
    // x 500. Smaller sizes are never enlarged.
    if (largest > maxSide)
        size *= maxSide / largest;
    return size;
}

QSharedPointer<QMovie> movieOverBytes(const QByteArray& bytes)
{
    auto movie = QSharedPointer<QMovie>::create();
    // QMovie does not own its device and reads frames from it while playing, so the buffer is made
    // a child of the movie and dies with it.
    auto* buffer = new QBuffer(movie.data());
    // The data has to be set before the buffer is opened, since QBuffer does not accept setData()
    // on an open device.
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    return movie;
}

void writeBytes(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(bytes);
}

}

// The header chooses the decoder. Text without a header, and headers that do not mention SVG, are
// left to QImage, which detects the format from the bytes. Undecodable data ends as a null pixmap.
QPixmap ItemBeanCommonUtils::stringToPixmap(const QString& text)
{
    QString header;
    const QByteArray bytes = payloadOf(text, &header);
    if (header.isEmpty())
        return QPixmap::fromImage(QImage::fromData(bytes));
    // This test must precede the next one, because "svg+xml" also contains "svg".
    if (header.contains(QStringLiteral("svg+xml")))
        return loadSvgItemByItem(bytes);
    if (header.contains(QStringLiteral("svg"))) {
        // The embedded picture becomes the base layer, stretched to the document's bounded default
        // size, and the whole document is then rendered over it.
        const QByteArray embedded = extractJpegBase64FromSvg(bytes);
        if (embedded.isEmpty())
            return QPixmap::fromImage(QImage::fromData(bytes));
        QImage base = QImage::fromData(QByteArray::fromBase64(embedded));
        QSvgRenderer renderer(bytes);
        const QSize size = clampedSize(QSizeF(renderer.defaultSize())).toSize();
        if (!base.isNull() && size.isValid() && !size.isEmpty())
            base = base.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        if (base.isNull())
            return {};
        // QPainter cannot draw on every image format, indexed ones among them, so the decoded
        // picture is converted before painting.
        base = base.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&base);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
        painter.end();
        return QPixmap::fromImage(base);
    }
    return QPixmap::fromImage(QImage::fromData(bytes));
}

void ItemBeanCommonUtils::stringToGifFile(const QString& text, const QString& path)
{
    writeBytes(payloadOf(text), path);
}

QSharedPointer<QMovie> ItemBeanCommonUtils::stringToMovie(const QString& text)
{
    return movieOverBytes(payloadOf(text));
}

// Decodes once and uses the bytes twice: the file is written for later use, while the movie plays
// from memory and so works even if the file could not be opened.
QSharedPointer<QMovie> ItemBeanCommonUtils::stringToMovie(const QString& text, const QString& path)
{
    const QByteArray bytes = payloadOf(text);
    writeBytes(bytes, path);
    return movieOverBytes(bytes);
}

// Returns the text after ";base64," from the first image element whose href matches, still
// encoded; the caller decodes it. An empty result means that none was found.
QByteArray ItemBeanCommonUtils::extractJpegBase64FromSvg(const QByteArray& svg)
{
    static const QRegularExpression re(QStringLiteral(";base64,(.+)$"));
    QXmlStreamReader reader(svg);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement() || reader.name() != QLatin1String("image"))
            continue;
        const QString href = reader.attributes().value(QStringLiteral("href")).toString();
        const QRegularExpressionMatch match = re.match(href);
        if (match.hasMatch())
            return match.captured(1).toLatin1();
    }
    return {};
}

// The reader must stand on a start element. On normal return it stands on the matching end
// element, so the caller's next readNext() moves on to what follows. For <g><path/></g> the depth
// runs 1, 2, 1, 0 and the loop stops. After an XML error the text gathered so far is returned.
QString ItemBeanCommonUtils::readElementToXml(QXmlStreamReader& reader)
{
    QString out;
    QXmlStreamWriter writer(&out);
    int depth = 0;
    do {
        if (reader.isStartElement()) {
            // Element names are written without their prefix but attributes keep theirs, so the
            // wrapper document in loadSvgItemByItem() has to declare xlink.
            writer.writeStartElement(reader.name().toString());
            for (const QXmlStreamAttribute& attr : reader.attributes())
                writer.writeAttribute(attr.qualifiedName().toString(), attr.value().toString());
            ++depth;
        } else if (reader.isEndElement()) {
            writer.writeEndElement();
            --depth;
        } else if (reader.isCharacters()) {
            writer.writeCharacters(reader.text().toString());
        }
        if (depth == 0)
            break;
        reader.readNext();
    } while (!reader.atEnd() && !reader.hasError());
    return out;
}

// Draws each direct child of the root in turn: embedded images through QImage, everything else as
// a small SVG document of its own. An invalid document, or a canvas that rounds down to zero,
// gives a null pixmap.
QPixmap ItemBeanCommonUtils::loadSvgItemByItem(const QByteArray& svg)
{
    QSvgRenderer renderer(svg);
    if (!renderer.isValid())
        return {};
    const QRectF viewBox = renderer.viewBoxF();
    const QSize defaultSize = renderer.defaultSize();
    // The canvas follows the view box; a document from a plug-in may declare any size, so
    // the canvas is bounded and the drawing scaled into it.
    const QSizeF canvasSize = clampedSize(viewBox.size());
    const int w = int(canvasSize.width());
    const int h = int(canvasSize.height());
    if (w <= 0 || h <= 0)
        return {};
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // Maps view box units to whole pixels. With a view box 100.5 wide and no bounding, w is 100
    // and sx about 0.995. Later rectangles are therefore given in view box units, not pixels.
    const qreal sx = viewBox.width() > 0 ? w / viewBox.width() : 1.0;
    const qreal sy = viewBox.height() > 0 ? h / viewBox.height() : 1.0;
    painter.scale(sx, sy);
    const QRectF target(0, 0, viewBox.width(), viewBox.height());

    QXmlStreamReader reader(svg);
    // Moves onto the root element, so that the loop below starts with its children.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == QLatin1String("svg"))
            break;
    }
    QString defs;
    // Each child is consumed as a whole, by readElementToXml() or skipCurrentElement(). The loop
    // therefore sees only direct children, and an end tag named svg is the root's own. An XML
    // error ends the loop but keeps what is already drawn.
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.hasError()) {
            qCDebug(lcItemBean) << "XML Error:" << reader.errorString();
            break;
        }
        if (reader.isEndElement() && reader.name() == QLatin1String("svg"))
            break;
        if (!reader.isStartElement())
            continue;
        const QStringView name = reader.name();
        if (name == QLatin1String("defs") || name == QLatin1String("style")) {
            // Definitions and styles are not drawn; they are collected and put in front of each
            // later element, which would otherwise lose its gradients or classes.
            defs += readElementToXml(reader);
            continue;
        }
        if (name == QLatin1String("image")) {
            const QXmlStreamAttributes attrs = reader.attributes();
            const QRectF rect(attrs.value(QStringLiteral("x")).toDouble(),
                              attrs.value(QStringLiteral("y")).toDouble(),
                              attrs.value(QStringLiteral("width")).toDouble(),
                              attrs.value(QStringLiteral("height")).toDouble());
            QString link = attrs.value(QStringLiteral("href")).toString();
            // The link may be a plain href or an xlink one; the latter is looked up by namespace
            // first and then by its literal name.
            if (link.isEmpty())
                link = attrs.value(QStringLiteral("http://www.w3.org/1999/xlink"), QStringLiteral("href")).toString();
            if (link.isEmpty())
                link = attrs.value(QStringLiteral("xlink:href")).toString();
            // Only inline data is drawn; an image element that links elsewhere is skipped.
            if (link.startsWith(QStringLiteral("data:image")) && link.contains(QLatin1Char(','))) {
                const QImage embedded = QImage::fromData(
                    QByteArray::fromBase64(link.mid(link.indexOf(QLatin1Char(',')) + 1).toLatin1()));
                if (!embedded.isNull())
                    painter.drawImage(rect, embedded);
            }
            reader.skipCurrentElement();
            continue;
        }
        const QString element = readElementToXml(reader);
        // arg() is applied to the opening tag alone, before defs and element are appended, so a
        // "%1" inside the document's own text is not replaced.
        const QString doc = QStringLiteral(
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                                "xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
                                "width=\"%1\" height=\"%2\" viewBox=\"%3 %4 %5 %6\">")
                                .arg(image.width())
                                .arg(image.height())
                                .arg(viewBox.x(), 0, 'g')
                                .arg(viewBox.y(), 0, 'g')
                                .arg(viewBox.width(), 0, 'g')
                                .arg(viewBox.height(), 0, 'g')
            + defs + element + QStringLiteral("</svg>");
        QSvgRenderer part(doc.toUtf8());
        part.render(&painter, target);
    }
    painter.end();
    const QSize finalSize = clampedSize(QSizeF(defaultSize)).toSize();
    if (finalSize.isEmpty())
        return QPixmap::fromImage(image);
    // The aspect ratio of the canvas wins: a 200 x 100 canvas with a default size of 100 x 100
    // comes out as 100 x 50.
    return QPixmap::fromImage(image.scaled(finalSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

// width and height apply to SVG files only. Other files, and an SVG the renderer rejects, are
// loaded by QPixmap at their own size.
QPixmap ItemBeanCommonUtils::loadPixmapFromPath(const QString& path, int width, int height)
{
    if (path.isEmpty())
        return {};
    if (path.endsWith(QStringLiteral(".svg")) && width > 0 && height > 0) {
        QSvgRenderer renderer(path);
        if (renderer.isValid()) {
            QPixmap pixmap(width, height);
            pixmap.fill(Qt::transparent);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            QSizeF source = renderer.defaultSize();
            // Without this fallback the scale below would divide by zero.
            if (source.width() < 1 || source.height() < 1) {
                qCWarning(lcItemBean) << "SVG default size is empty, using target size as fallback.";
                source = QSizeF(width, height);
            }
            // The smaller ratio makes the drawing fit, and the rest is split evenly as a
            // transparent margin. For 98 x 49 into 196 x 196 the scale is min(2, 4) = 2, so it is
            // drawn 196 x 98 with 49 above and below.
            const qreal scale = qMin(width / source.width(), height / source.height());
            const qreal dw = source.width() * scale;
            const qreal dh = source.height() * scale;
            renderer.render(&painter, QRectF((width - dw) / 2.0, (height - dh) / 2.0, dw, dh));
            return pixmap;
        }
    }
    return QPixmap(path);
}
