/*
 * Turns a scene of layers, or a picture, into a matrix of 52 x 16 colours and paints each matrix
 * cell as a square. Edits to the scene end in redraw(), which fills the matrix again, asks for a
 * repaint and decides whether the 100 ms tick must run. The tick rewrites the clock text in layer
 * 0 and moves scrolling texts. A still picture or GIF frame goes straight into the same matrix,
 * and m_imageMode then keeps the layers from drawing over it.
 */
#include "tikoracanvas.h"

#include "tikorafontmanager.h"
#include "tikoramatrix.h"

#include <gifbounds.h>

#include <QBuffer>
#include <QFile>
#include <QMovie>
#include <QPainter>
#include <QTime>
#include <QTimer>

namespace {

// drawPixel() has this number built in as the factor 0.0625 (1/16), so the two must change
// together.
constexpr int kRows = 16;
constexpr int kColumns = 52;

QColor colorOr(const QString& text, Qt::GlobalColor fallback)
{
    const QColor color = QColor::fromString(text);
    return color.isValid() ? color : QColor(fallback);
}

// Loads a layer's icon; a layer without a usable picture keeps the icon it had.
void loadLayerIcon(TikoraLayer& layer)
{
    if (layer.iconPath.isEmpty())
        return;
    QString path = layer.iconPath;
    if (path.startsWith(QLatin1String("file://")))
        path = path.mid(7);
    QImage image(path);
    if (image.isNull() && layer.iconPath.startsWith(QLatin1String(":/")))
        image = QImage(layer.iconPath);
    if (image.isNull())
        return;
    // The first load of a layer without a height fixes its size: an 8 x 8 image sets height and
    // width to 8. A later 16 x 16 image then takes the other branch and is scaled to 8 rows, with
    // width left alone.
    if (layer.height < 1) {
        layer.icon = image;
        layer.height = image.height();
        layer.width = image.width();
    } else {
        layer.icon = image.scaledToHeight(layer.height, Qt::FastTransformation);
    }
}

} // namespace

TikoraCanvas::TikoraCanvas(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    TikoraFontManager::init();
    m_scene.backgroundColor = QStringLiteral("#000000");
    m_matrix = new TikoraMatrix(this);
    m_matrix->resize(kRows, kColumns);
    m_timer = new QTimer(this);
    m_timer->setInterval(100);
    connect(m_timer, &QTimer::timeout, this, &TikoraCanvas::onTimerTimeout);
    setImplicitSize(520, 160);
}

void TikoraCanvas::itemChange(ItemChange change, const ItemChangeData& value)
{
    QQuickPaintedItem::itemChange(change, value);
    if (change == ItemVisibleHasChanged)
        updateTimer();
    if (change != ItemSceneChange)
        return;
    // The old connection has to go first, or a window the item has left would still call
    // updateTimer(). value.window is null when the item leaves a scene.
    if (m_window)
        disconnect(m_window, &QWindow::visibilityChanged, this, &TikoraCanvas::updateTimer);
    m_window = value.window;
    if (m_window)
        connect(m_window, &QWindow::visibilityChanged, this, &TikoraCanvas::updateTimer);
    updateTimer();
}

void TikoraCanvas::updateTimer()
{
    // The tick only moves the clock text and scrolling texts, and only for someone who sees
    // them: otherwise it would wake the program ten times a second for nothing.
    bool moving = m_showCurrentTime;
    for (const TikoraLayer& layer : std::as_const(m_scene.layers))
        moving = moving || layer.marquee;
    // A quick widget's own window reports only its visibility, not isVisible().
    const bool shown = isVisible() && (!m_window || m_window->visibility() != QWindow::Hidden);
    if (moving && shown && !m_imageMode) {
        // start() on a running timer begins its interval anew, so frequent redraws could keep
        // pushing the tick back.
        if (!m_timer->isActive())
            m_timer->start();
    } else {
        m_timer->stop();
    }
}

void TikoraCanvas::paint(QPainter* painter)
{
    painter->setRenderHint(QPainter::Antialiasing, true);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x)
            drawPixel(painter, x, y, m_matrix->getPixel(x, y));
    }
}

void TikoraCanvas::drawPixel(QPainter* painter, int x, int y, const QColor& color)
{
    // At the implicit size of 520 x 160 a cell is 10 x 10 and its square 9 x 9, inset by 0.5,
    // which leaves a gap of 1 between neighbours.
    const qreal cellWidth = width() / kColumns;
    const qreal cellHeight = height() * 0.0625;
    painter->fillRect(QRectF(x * cellWidth + 0.5, y * cellHeight + 0.5, cellWidth - 1, cellHeight - 1), color);
}

// updateTimer() comes after updateMatrix() because drawing an autoMarquee layer can switch its
// marquee flag, on which the tick depends.
void TikoraCanvas::redraw()
{
    updateMatrix();
    update();
    updateTimer();
}

void TikoraCanvas::updateMatrix()
{
    // Without this return an edit made while a picture shows would replace it. The edit stays in
    // m_scene and appears with the first redraw after image mode ends.
    if (m_imageMode)
        return;
    m_matrix->clear(colorOr(m_scene.backgroundColor, Qt::black));
    const QColor textColor = colorOr(m_scene.textColor, Qt::white);
    for (TikoraLayer& layer : m_scene.layers)
        m_matrix->applyLayer(layer, textColor);
}

void TikoraCanvas::dropMovie()
{
    if (!m_movie)
        return;
    // The movie may be the sender of the signal being handled, so the event loop deletes it later.
    // Clearing m_movie at once lets the frame handler in setImage() recognise it as dropped.
    m_movie->stop();
    m_movie->deleteLater();
    m_movie = nullptr;
}

void TikoraCanvas::updateScene(const TikoraScene& scene)
{
    // Image mode ends first, since redraw() would otherwise leave the matrix untouched.
    m_imageMode = false;
    dropMovie();
    m_scene = scene;
    for (TikoraLayer& layer : m_scene.layers) {
        if (layer.type == 1)
            loadLayerIcon(layer);
    }
    redraw();
    emit sceneChanged(m_scene);
}

void TikoraCanvas::updateLayer(int index, const TikoraLayer& layer)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index] = layer;
    if (layer.type == 1)
        loadLayerIcon(m_scene.layers[index]);
    redraw();
}

void TikoraCanvas::setSceneBackgroundColor(const QString& color)
{
    m_scene.backgroundColor = color;
    redraw();
}

void TikoraCanvas::setLayerText(int index, const QString& text)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index].text = text;
    redraw();
}

void TikoraCanvas::setLayerColor(int index, const QString& color)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index].color = color;
    redraw();
}

void TikoraCanvas::setLayerBackgroundColor(int index, const QString& color)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index].backgroundColor = color;
    redraw();
}

void TikoraCanvas::setLayerMarquee(int index, bool enable)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index].marquee = enable;
    m_scene.layers[index].marqueeOffset = 0;
    redraw();
}

void TikoraCanvas::setLayerGravity(int index, int gravity)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index].gravity = gravity;
    redraw();
}

void TikoraCanvas::setLayerFontType(int index, int fontType)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index].fontType = fontType;
    redraw();
}

void TikoraCanvas::setLayerMarqueeMode(int index, int mode)
{
    if (!validIndex(index))
        return;
    m_scene.layers[index].marqueeMode = mode;
    redraw();
}

void TikoraCanvas::setLayerIcon(int, const QString& path)
{
    // Every icon layer takes the picture: the scenes have at most one.
    for (TikoraLayer& layer : m_scene.layers) {
        if (layer.type != 1)
            continue;
        layer.iconPath = path;
        loadLayerIcon(layer);
        redraw();
    }
}

void TikoraCanvas::setIconVisible(bool checked)
{
    for (TikoraLayer& layer : m_scene.layers) {
        if (layer.type == 0) {
            // With an icon the texts start at column 15, which leaves columns 0 to 14 free;
            // without one they move back to column 2.
            layer.x = checked ? 15 : 2;
        } else if (layer.type == 1) {
            layer.visible = checked;
            loadLayerIcon(layer);
        }
    }
    redraw();
}

void TikoraCanvas::showCurrentTime(bool checked)
{
    const bool wasShown = m_showCurrentTime;
    m_showCurrentTime = checked;
    if (m_scene.layers.isEmpty())
        return;
    if (checked) {
        // Switching on twice must not take the clock's own text for the one to give back.
        if (!wasShown)
            m_savedText = m_scene.layers.first().text;
        updateTime();
        updateTimer();
        return;
    }
    if (!m_savedText.isEmpty())
        m_scene.layers.first().text = m_savedText;
    redraw();
}

void TikoraCanvas::setCurrentTimeFormat(const QString& format)
{
    const QString lower = format.toLower();
    // Lower case turns "HH" into "hh", which QTime writes in 12-hour form only beside an am/pm
    // mark: 15:05 is "15:05" under "HH:mm", but "03:05 pm" under "HH:mm AP".
    m_timeFormat = lower.isEmpty() ? QStringLiteral("HH:mm:ss") : lower;
    if (m_showCurrentTime)
        updateTime();
}

void TikoraCanvas::updateTime()
{
    if (m_scene.layers.isEmpty())
        return;
    const QString now = QTime::currentTime().toString(m_timeFormat);
    if (now == m_scene.layers.first().text)
        return;
    m_scene.layers.first().text = now;
    redraw();
}

int TikoraCanvas::calculateTextWidth(const TikoraLayer& layer) const
{
    return TikoraMatrix::textWidth(layer);
}

void TikoraCanvas::onTimerTimeout()
{
    if (m_imageMode)
        return;
    if (m_showCurrentTime)
        updateTime();
    bool scrolling = false;
    for (TikoraLayer& layer : m_scene.layers) {
        if (!layer.marquee) {
            layer.marqueeOffset = 0;
            continue;
        }
        scrolling = true;
        const int tw = calculateTextWidth(layer);
        const int a = TikoraMatrix::alignmentOffset(layer, tw);
        // One tick moves the text one column left. rightEnd below is the column just past the
        // text, counted from the layer's left edge; mode 0 adds layer.x so that the text runs on
        // to the display's edge.
        --layer.marqueeOffset;
        const int rightEnd = a + layer.marqueeOffset + tw;
        const bool gone = layer.marqueeMode == 0 ? layer.x + rightEnd < 0 : rightEnd < 0;
        // Makes a + marqueeOffset equal to layer.width, so the text comes back in from the layer's
        // right edge. In mode 1 with width 50, a = 0 and a 60-column text, the offset runs down to
        // -61, where rightEnd is -1, and jumps to 50.
        if (gone)
            layer.marqueeOffset = layer.width - a;
    }
    if (scrolling)
        redraw();
}

void TikoraCanvas::setImage(const QString& imageSource)
{
    // These steps precede every return below, so an empty or unreadable source still leaves the
    // canvas in layer mode.
    m_imageMode = false;
    dropMovie();
    updateTimer();
    if (imageSource.isEmpty())
        return;

    const QString lower = imageSource.toLower();
    QByteArray bytes;
    if (lower.startsWith(QLatin1String("data:"))) {
        const qsizetype comma = imageSource.indexOf(QLatin1Char(','));
        if (comma < 0)
            return;
        bytes = QByteArray::fromBase64(imageSource.mid(comma + 1).toLatin1());
    } else {
        QFile file(imageSource);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
    }
    if (bytes.isEmpty())
        return;

    // The source's own text decides, not the bytes: GIF data labelled image/png is decoded below
    // as a single still picture.
    if (lower.contains(QLatin1String("image/gif")) || lower.endsWith(QLatin1String(".gif"))) {
        if (!GifBounds::accepts(bytes, "TikoraCanvas"))
            return;
        m_movie = new QMovie(this);
        // QMovie reads from the device while it plays but does not own it; as the movie's child
        // the buffer goes when the movie goes.
        auto* buffer = new QBuffer(m_movie);
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        m_movie->setDevice(buffer);
        QMovie* movie = m_movie;
        // A dropped movie lives on until the event loop deletes it, and its frames must not
        // overwrite what replaced it.
        connect(movie, &QMovie::frameChanged, this, [this, movie] {
            const QPixmap frame = movie->currentPixmap();
            if (movie == m_movie && !frame.isNull())
                renderImageToMatrix(frame.toImage().convertToFormat(QImage::Format_RGB32));
        });
        connect(movie, &QMovie::finished, movie, &QMovie::start);
        m_movie->start();
        m_imageMode = true;
        updateTimer();
        return;
    }

    const QImage image = QImage::fromData(bytes);
    if (image.isNull())
        return;
    renderImageToMatrix(image);
    m_imageMode = true;
    updateTimer();
}

void TikoraCanvas::renderImageToMatrix(const QImage& image)
{
    const QImage cells = image.scaled(kColumns, kRows, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .convertToFormat(QImage::Format_RGB32);
    m_matrix->clear(Qt::black);
    for (int y = 0; y < cells.height(); ++y) {
        for (int x = 0; x < cells.width(); ++x)
            m_matrix->setPixel(x, y, QColor(cells.pixel(x, y)));
    }
    // Calls update() rather than redraw(), which could draw the layers over these cells: for a
    // still picture setImage() sets m_imageMode only after this method returns.
    update();
}
