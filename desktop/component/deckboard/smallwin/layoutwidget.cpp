/*
 * Paints feedback layouts into a row of three knob-screen cells. The row hands a layout to the
 * cell at its position, which replaces its layers, prunes its picture and movie caches and asks
 * for a repaint. Pictures are decoded lazily while painting, where the layers are drawn by zOrder
 * and dispatched by type. Cache entries are keyed by layer and remember their reference, so a
 * repaint with the same reference reuses the loaded picture. Each new frame of a held movie calls
 * update(), which leads back to paintEvent() to draw it.
 */
#include "layoutwidget.h"

#include "neighbours/imagestruct.h"
#include "itembeancommonutils.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Writes color only on success, which lets colorOr() preload the fallback and ignore the result.
bool parseColor(const QString& text, QColor& color)
{
    const QColor parsed = QColor::fromString(text);
    if (!parsed.isValid())
        return false;
    color = parsed;
    return true;
}

QColor colorOr(const QString& text, const QColor& fallback)
{
    QColor color = fallback;
    parseColor(text, color);
    return color;
}

// Pins the named side and centres the other axis, so "top" means top edge, horizontally centred.
// The case of the word does not matter; an empty or unknown word centres both ways.
Qt::Alignment alignmentOf(const QString& text)
{
    const QString word = text.toLower();
    if (word == QLatin1String("left"))
        return Qt::AlignLeft | Qt::AlignVCenter;
    if (word == QLatin1String("right"))
        return Qt::AlignRight | Qt::AlignVCenter;
    if (word == QLatin1String("top"))
        return Qt::AlignTop | Qt::AlignHCenter;
    if (word == QLatin1String("bottom"))
        return Qt::AlignBottom | Qt::AlignHCenter;
    return Qt::AlignCenter;
}

bool isDataUrl(const QString& reference)
{
    return reference.startsWith(QLatin1String("data:"), Qt::CaseInsensitive);
}

} // namespace

EncoderItemWidget::EncoderItemWidget(int position, QWidget* parent) : QWidget(parent), m_position(position)
{
    setFixedSize(CellWidth, CellHeight);
}

void EncoderItemWidget::onLayoutUpdate(int position, const PluginLayout& layout)
{
    if (position == m_position)
        setLayoutItems(layout);
}

void EncoderItemWidget::setLayoutItems(const PluginLayout& layout)
{
    m_layers.clear();
    m_id = layout.id;
    m_path = layout.path;
    // Disabled items are dropped here, so the paint code needs no enabled check and their cached
    // pictures are released below.
    for (auto it = layout.items.cbegin(); it != layout.items.cend(); ++it) {
        if (it.value().enabled)
            m_layers.insert(it.key(), it.value());
    }
    // Pictures are kept per layer, so a layer that is gone takes its picture with it; what a
    // plug-in sends over time never piles up in the cell.
    for (auto it = m_pictures.begin(); it != m_pictures.end();) {
        // The paint code stores cache entries under layer.key, while this test uses the layout's
        // map key. The two must be equal, or the entry is thrown away at each update.
        if (m_layers.contains(it.key()))
            ++it;
        else
            it = m_pictures.erase(it);
    }
    // Works on a copy of the keys because dropMovie() erases from m_movies during the loop.
    const QStringList movieKeys = m_movies.keys();
    for (const QString& key : movieKeys) {
        if (!m_layers.contains(key))
            dropMovie(key);
    }
    update();
}

void EncoderItemWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    // Source mode overwrites the old pixels with transparency; blending a transparent colour over
    // them would change nothing.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    // Key order first (the map's), then a stable sort by zOrder keeps equal zOrders in key order.
    QList<QString> order = m_layers.keys();
    std::stable_sort(order.begin(), order.end(), [this](const QString& a, const QString& b) {
        return m_layers.value(a).zOrder < m_layers.value(b).zOrder;
    });

    for (const QString& key : std::as_const(order)) {
        const PluginLayoutItem& layer = m_layers[key];
        const QRect area = PluginLayoutItem::transPaintRect(layer.rect);
        QColor background;
        // An empty or unreadable background colour leaves whatever lies under the layer visible.
        if (parseColor(layer.background, background))
            painter.fillRect(area, background);
        switch (layer.type) {
        case PluginLayoutItem::Bar:
            drawBarLayer(layer, area, painter);
            break;
        case PluginLayoutItem::Pixmap:
            drawPixmapLayer(layer, painter);
            break;
        case PluginLayoutItem::Text:
            drawTextLayer(layer, area, painter);
            break;
        default:
            break;
        }
    }
}

void EncoderItemWidget::drawBarLayer(const PluginLayoutItem& layer, const QRect& area, QPainter& painter) const
{
    const QColor track = colorOr(layer.barBgColor, QColor(30, 30, 30));
    const QColor frame = colorOr(layer.barBorderColor, QColor(80, 80, 80));
    const QColor fill = colorOr(layer.barFillColor, QColor(0, 180, 0));
    painter.fillRect(area, track);
    if (layer.borderWidth > 0) {
        painter.save();
        painter.setPen(QPen(frame, layer.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(area);
        painter.restore();
    }
    double fraction = 0;
    // With min 0, max 200 and value 50 the fraction is 0.25, and an area 30 pixels wide gets
    // int(7.5) = 7 filled pixels. An empty or reversed range keeps the fraction at 0 and avoids a
    // division by zero.
    if (layer.max > layer.min)
        fraction = (double(layer.barValue) - layer.min) / (double(layer.max) - layer.min);
    // A value outside the range gives an empty or a full bar, so the fill stays within the area.
    fraction = std::clamp(fraction, 0.0, 1.0);
    const int width = int(area.width() * fraction);
    if (width > 0)
        painter.fillRect(QRect(area.left(), area.top(), width, area.height()), fill);
}

void EncoderItemWidget::drawTextLayer(const PluginLayoutItem& layer, const QRect& area, QPainter& painter) const
{
    painter.save();
    painter.setPen(colorOr(layer.color, QColor(Qt::white)));
    QFont font = painter.font();
    font.setFamily(QStringLiteral("Source Han Sans SC"));
    // setPointSize() needs a positive size; otherwise the painter's default size stays.
    if (layer.fontSize > 0)
        font.setPointSize(layer.fontSize);
    painter.setFont(font);
    Qt::Alignment alignment = alignmentOf(layer.alignment);
    // A text too wide for its rectangle starts at the left edge, so its beginning stays visible.
    if (QFontMetrics(font).horizontalAdvance(layer.text) > area.width())
        alignment = (alignment & Qt::AlignVertical_Mask) | Qt::AlignLeft;
    painter.drawText(area, int(alignment), layer.text);
    painter.restore();
}

// Resolves a relative reference against the layout's path: "/p" and "a.png" give "/p/a.png". An
// absolute reference, or any reference while the layout has no path, comes back unchanged.
QString EncoderItemWidget::filePathOf(const QString& reference) const
{
    if (QDir::isRelativePath(reference) && !m_path.isEmpty())
        return m_path + QLatin1Char('/') + reference;
    return reference;
}

// Decodes what follows the first comma as base64. The media type before it is not looked at, since
// QImage detects the format from the bytes. A missing comma or undecodable data gives a null
// pixmap, which the caller treats as a failed load.
QPixmap EncoderItemWidget::loadDataUrl(const QString& reference)
{
    const qsizetype comma = reference.indexOf(QLatin1Char(','));
    if (comma <= 0)
        return {};
    const QByteArray bytes = QByteArray::fromBase64(reference.mid(comma + 1).toLatin1());
    QImage image;
    if (!image.loadFromData(bytes))
        return {};
    return QPixmap::fromImage(image);
}

void EncoderItemWidget::drawScaled(const QPixmap& pixmap, const QRect& area, QPainter& painter)
{
    if (pixmap.isNull() || area.isEmpty())
        return;
    const QPixmap scaled = pixmap.scaled(area.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap(area, scaled);
}

// Draws the current frame, if there is one yet, and optionally starts the movie. Before the first
// frame nothing is drawn; once the movie runs, the frameChanged connection made in holdMovie()
// requests the next paint. With start false a movie that has ended stays on its last frame instead
// of being restarted by a repaint.
void EncoderItemWidget::drawMovieFrame(const QSharedPointer<QMovie>& movie, const QRect& area, QPainter& painter,
                                       bool start)
{
    if (!movie || !movie->isValid())
        return;
    const QPixmap frame = movie->currentPixmap();
    if (!frame.isNull())
        drawScaled(frame, area, painter);
    if (start && movie->state() != QMovie::Running)
        movie->start();
}

void EncoderItemWidget::holdMovie(const QString& key, const QString& reference, const QSharedPointer<QMovie>& movie)
{
    // The old movie is disconnected before its entry is replaced, or it could go on triggering
    // repaints of this cell.
    dropMovie(key);
    // A null movie is stored as well, so the comparison in drawPixmapLayer() finds it unchanged at
    // the next paint.
    m_movies.insert(key, CachedMovie{reference, movie});
    if (movie)
        connect(movie.data(), &QMovie::frameChanged, this, [this]() { update(); });
}

void EncoderItemWidget::dropMovie(const QString& key)
{
    const auto it = m_movies.find(key);
    if (it == m_movies.end())
        return;
    // The movie is shared and may outlive this entry, so its connection to the cell has to be cut
    // explicitly.
    if (it->movie)
        disconnect(it->movie.data(), nullptr, this, nullptr);
    m_movies.erase(it);
}

// Chooses the picture's source. For a GIF path or an empty reference, a run-time image on the
// layer comes first, then the GIF file. Other references, data URLs included, go through the
// still-picture cache. Runs during painting and may change both caches.
void EncoderItemWidget::drawPixmapLayer(const PluginLayoutItem& layer, QPainter& painter)
{
    const QRect area = PluginLayoutItem::transPaintRect(layer.rect);
    const QString& reference = layer.value;
    const bool dataUrl = isDataUrl(reference);
    const QString filePath = dataUrl ? reference : filePathOf(reference);

    // Tests the reference rather than filePath for emptiness: with a layout path set, filePathOf()
    // turns an empty reference into the path plus a slash.
    if (!dataUrl && (filePath.endsWith(QLatin1String(".gif"), Qt::CaseInsensitive) || reference.isEmpty())) {
        if (layer.image) {
            if (layer.image->type == 1) {
                const auto held = m_movies.constFind(layer.key);
                // Movies are compared by pointer, so the connection is renewed only when the layer
                // brings another movie and not at each paint.
                if (held == m_movies.constEnd() || held->movie != layer.image->movie)
                    holdMovie(layer.key, QString(), layer.image->movie);
                drawMovieFrame(layer.image->movie, area, painter, true);
            } else if (layer.image->type == 0) {
                drawScaled(layer.image->pixmap, area, painter);
            }
            return;
        }
        if (reference.isEmpty())
            return;
        const auto held = m_movies.constFind(layer.key);
        // The comparison uses the resolved path, so the same relative reference under a new layout
        // path opens the new file.
        if (held != m_movies.constEnd() && held->reference == filePath && held->movie) {
            drawMovieFrame(held->movie, area, painter, false);
            return;
        }
        const QSharedPointer<QMovie> movie(new QMovie(filePath));
        // Held even if the file is not a valid movie; later paints then find the entry and draw
        // nothing instead of opening the file again.
        holdMovie(layer.key, filePath, movie);
        drawMovieFrame(movie, area, painter, true);
        return;
    }

    // A still picture: decoded or loaded once per layer and reference.
    auto cached = m_pictures.find(layer.key);
    // For a data URL filePath is the whole URL, so changed data counts as a new reference. A
    // changed rectangle alone does not reload; drawScaled() fits the cached pixmap to it.
    if (cached == m_pictures.end() || cached->reference != filePath) {
        const QPixmap loaded = dataUrl ? loadDataUrl(reference)
                                       : ItemBeanCommonUtils::loadPixmapFromPath(filePath, area.width(), area.height());
        if (loaded.isNull()) {
            // Tried again at the next paint; the layer no longer shows an older picture.
            m_pictures.remove(layer.key);
            return;
        }
        cached = m_pictures.insert(layer.key, CachedPicture{filePath, loaded});
    }
    drawScaled(cached->pixmap, area, painter);
}

EncoderLayoutWidget::EncoderLayoutWidget(QWidget* parent, QSize size) : QWidget(parent)
{
    setFixedSize(size);
    auto* row = new QHBoxLayout(this);
    // At the default size of 127 by 56 the three cells and the margins take 3 * 36 + 16 = 124
    // pixels across, leaving 3 for spacing, and exactly 40 + 16 = 56 down.
    row->setContentsMargins(8, 8, 8, 8);
    row->setAlignment(Qt::AlignCenter);
    for (int position = 0; position < 3; ++position) {
        auto* cell = new EncoderItemWidget(position, this);
        m_items << cell;
        row->addWidget(cell);
    }
}

void EncoderLayoutWidget::onLayoutUpdate(int position, const PluginLayout& layout)
{
    // Positions outside the row are ignored.
    if (position >= 0 && position < m_items.size())
        m_items.at(position)->onLayoutUpdate(position, layout);
}

// Goes by the layout id, not the layers: a layout with an id but no enabled layer still counts as
// content.
bool EncoderLayoutWidget::isEmpty() const
{
    return std::all_of(m_items.cbegin(), m_items.cend(),
                       [](const EncoderItemWidget* cell) { return cell->layoutId().isEmpty(); });
}

EncoderItemWidget* EncoderLayoutWidget::item(int position) const
{
    // Gives null for a position outside the row.
    return m_items.value(position, nullptr);
}

void EncoderLayoutWidget::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect(), Qt::transparent);
}
