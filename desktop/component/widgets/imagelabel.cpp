#include "imagelabel.h"

#include "common.h"
#include "datapaths.h"
#include "transparencywidget.h"
#include "widgetkitlog.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QWheelEvent>

#include <cmath>

namespace {
// The key layout of the mask preview, at the scale of a crop area 516 pixels wide.
const QList<QRect> &maskKeys()
{
    static const QList<QRect> keys = [] {
        QList<QRect> list;
        const int xs[] = {0, 108, 216, 324, 432};
        for (int y : {5, 113}) {
            for (int x : xs)
                list.append(QRect(QPoint(x, y), QPoint(x + 83, y + 83)));
        }
        for (int i = 0; i < 3; ++i)
            list.append(QRect(QPoint(xs[i], 221), QPoint(xs[i] + 83, 304)));
        list.append(QRect(QPoint(324, 221), QPoint(515, 304)));
        return list;
    }();
    return keys;
}

QPainterPath keyShape(const QRect &key)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(key), 8, 8);
    return path;
}

// A device serial as one safe folder name: letters, digits, '-', '_' and '.', never leading '.'.
QString folderNameFor(const QString &serial)
{
    QString name;
    for (QChar c : serial) {
        const bool safe = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('-')
            || c == QLatin1Char('_') || c == QLatin1Char('.');
        name.append(safe ? c : QLatin1Char('_'));
    }
    if (name.startsWith(QLatin1Char('.')))
        name[0] = QLatin1Char('_');
    return name;
}

QString baseNameOf(const QString &path)
{
    const QString base = QFileInfo(path).fileName().section(QLatin1Char('.'), 0, 0);
    return base.isEmpty() ? QStringLiteral("screensaver") : base;
}

bool canWrite(const QString &suffix)
{
    return !suffix.isEmpty()
        && QImageWriter::supportedImageFormats().contains(suffix.toLower().toLatin1());
}
}

ImageLabel::ImageLabel(QWidget *parent)
    : QLabel(parent)
    , m_dataRoot(DataPaths::dataRoot())
{
    // The overlay lies over the label as its sibling; a label without a parent carries it itself.
    m_overlay = new TransparencyWidget(parent ? parent : this);
    m_overlay->setAttribute(Qt::WA_TranslucentBackground);
    m_overlay->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ImageLabel::setScreenSaverParam(const ScreenSaverParam &param)
{
    m_param = param;
    m_overlay->setScreenSaverParam(param);
}

void ImageLabel::setPreviewMode(PreviewMode mode)
{
    m_mode = mode;
    m_overlay->setVisible(mode != PreviewMask);
    update();
}

void ImageLabel::setPreviewClipSize(const QSize &size)
{
    if (size.width() >= 0 && size.height() >= 0)
        m_clipSize = size;
    update();
}

void ImageLabel::setDeviceSerial(const QString &serial)
{
    m_deviceSerial = serial;
}

void ImageLabel::setImage(const QString &path)
{
    m_zoom = 1.0;
    m_pan = QPoint();
    m_path = path;
    m_picture = QPixmap(path);
    if (m_picture.isNull())
        qCWarning(lcWidgetKit) << "Screen saver picture cannot be loaded:" << path;
    if (m_mode != PreviewMask)
        m_clipSize = m_overlay->getDrawRectSize();
    m_fittedSize = fitSize();
    update();
    emit sigZoomValueChanged(1.0);
}

QSize ImageLabel::fitSize() const
{
    if (m_picture.isNull() || m_picture.height() == 0 || m_clipSize.width() < 0 || m_clipSize.height() < 0)
        return QSize(-1, -1);
    const double pw = m_picture.width();
    const double ph = m_picture.height();
    const int h = qMin(m_clipSize.height(), int(qMin(pw, double(m_clipSize.width())) / (pw / ph)));
    const int w = int(pw / ph * h);
    return QSize(w, h);
}

QSize ImageLabel::drawnSize() const
{
    if (m_picture.isNull() || m_picture.width() == 0 || m_picture.height() == 0)
        return QSize(-1, -1);
    const double pw = m_picture.width();
    const double ph = m_picture.height();
    if (m_alignWidth) {
        const int w = qMin(m_picture.width(), m_clipSize.width());
        return QSize(w, int(w / (pw / ph)));
    }
    if (m_alignHeight) {
        const int h = qMin(m_picture.height(), m_clipSize.height());
        return QSize(int(h / (ph / pw)), h);
    }
    return m_fittedSize;
}

void ImageLabel::drawMaskImage(QPainter &painter, double opacity)
{
    if (m_picture.isNull() || m_clipSize.width() < 0 || m_clipSize.height() < 0)
        return;
    const QSize drawn = drawnSize();
    painter.save();
    painter.setOpacity(opacity);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(QPoint(width() / 2, height() / 2) + m_pan);
    painter.scale(m_zoom, m_zoom);
    painter.drawPixmap(QRect(-(drawn.width() / 2), -(drawn.height() / 2), drawn.width(), drawn.height()),
                       m_picture);
    painter.restore();
}

void ImageLabel::paintMaskGrid()
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen outline(QColor(101, 104, 109), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    auto drawOutline = [&](const QRect &key) {
        painter.setPen(outline);
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(key.adjusted(1, 1, -1, -1), 8, 8);
    };
    if (m_picture.isNull()) {
        for (const QRect &key : maskKeys()) {
            painter.fillPath(keyShape(key), QColor(255, 255, 255, 25));
            drawOutline(key);
        }
        return;
    }
    drawMaskImage(painter, m_displayKey ? 0.1 : 1.0);
    if (!m_displayKey)
        return;
    for (const QRect &key : maskKeys()) {
        painter.setClipPath(keyShape(key));
        drawMaskImage(painter, 1.0);
        painter.setClipping(false);
        drawOutline(key);
    }
}

void ImageLabel::paintEvent(QPaintEvent *event)
{
    if (m_mode == PreviewMask) {
        paintMaskGrid();
        return;
    }
    if (!m_picture.isNull() && m_clipSize.width() >= 0 && m_clipSize.height() >= 0) {
        QPainter painter(this);
        drawMaskImage(painter, 1.0);
    }
    QLabel::paintEvent(event);
}

void ImageLabel::slotZoomInImage()
{
    m_zoom += 0.05;
    if (m_zoom > 3.01)
        m_zoom = 3.0;
    update();
    emit sigZoomValueChanged(m_zoom);
}

void ImageLabel::slotZoomOutImage()
{
    m_zoom -= 0.05;
    if (m_zoom < 0.04)
        m_zoom = 0.05;
    update();
    emit sigZoomValueChanged(m_zoom);
}

void ImageLabel::wheelEvent(QWheelEvent *event)
{
    if (Common::hasWheelChangedEvent(event))
        slotZoomInImage();
    else
        slotZoomOutImage();
}

void ImageLabel::slotValueChanged(int value)
{
    const double zoom = value / 100.0;
    if (std::abs(zoom - m_zoom) < 0.000001)
        return;
    m_zoom = zoom;
    update();
}

void ImageLabel::slotResetImage()
{
    m_zoom = 1.0;
    m_pan = QPoint();
    m_alignWidth = false;
    m_alignHeight = false;
    update();
    emit sigZoomValueChanged(1.0);
}

void ImageLabel::slotAlignWidth()
{
    m_alignWidth = true;
    m_alignHeight = false;
    m_zoom = 1.0;
    m_pan = QPoint();
    update();
    emit sigZoomValueChanged(1.0);
}

void ImageLabel::slotAlignHeight()
{
    m_alignHeight = true;
    m_alignWidth = false;
    m_zoom = 1.0;
    m_pan = QPoint();
    update();
    emit sigZoomValueChanged(1.0);
}

void ImageLabel::slotDisplaykey(bool show)
{
    m_displayKey = show;
    m_overlay->setDisplayKey(show);
    update();
}

void ImageLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_lastPos = event->position().toPoint();
}

void ImageLabel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging) {
        QLabel::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    m_pan += pos - m_lastPos;
    m_lastPos = pos;
    update();
}

void ImageLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_dragging = false;
}

void ImageLabel::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    m_overlay->setGeometry(m_overlay->parentWidget() == this ? rect() : geometry());
}

QString ImageLabel::screenFilesFolder() const
{
    QString folder = m_dataRoot + QStringLiteral("ScreenFiles");
    const QString name = folderNameFor(m_deviceSerial);
    if (!name.isEmpty())
        folder += QLatin1Char('/') + name;
    return folder;
}

QString ImageLabel::prepareFolder()
{
    const QString folder = screenFilesFolder();
    if (!QDir().mkpath(folder)) {
        qCWarning(lcWidgetKit) << "Failed to create screen saver path:" << folder;
        return QString();
    }
    return folder;
}

QString ImageLabel::outputFileName(bool alignMode) const
{
    const QString base = baseNameOf(m_path);
    if (alignMode || m_path.endsWith(QLatin1String(".jpeg"), Qt::CaseInsensitive))
        return base + QStringLiteral(".jpg");
    const QFileInfo info(m_path);
    // Keep the picture's own name where its format can be written; a format Qt reads but cannot
    // write (GIF, SVG, ICO...) would give no file at all.
    if (canWrite(info.suffix()))
        return info.fileName();
    return base + QStringLiteral(".jpg");
}

bool ImageLabel::writePicture(const QImage &picture, const QString &path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, QFileInfo(path).suffix().toLower().toLatin1());
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // One picture per device: the earlier crops of this device go once the new one is stored;
    // other devices' folders are left alone.
    const QDir dir = QFileInfo(path).absoluteDir();
    const QString keep = QFileInfo(path).fileName();
    for (const QFileInfo &old : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (old.fileName() != keep)
            QFile::remove(old.absoluteFilePath());
    }
    return true;
}

QString ImageLabel::clipImage()
{
    if (m_alignWidth || m_alignHeight)
        return clipImageAlignWidthHeight();
    if (m_picture.isNull() || m_fittedSize.width() <= 0 || m_clipSize.width() <= 0
        || m_param.screenWidth <= 0 || m_param.screenHeight <= 0) {
        qCWarning(lcWidgetKit) << "Screen saver crop without picture, frame or screen size";
        return QString();
    }
    const QSize displayed(int(m_fittedSize.width() * m_zoom), int(m_fittedSize.height() * m_zoom));
    const QRect pictureRect(width() / 2 + m_pan.x() - displayed.width() / 2,
                            height() / 2 + m_pan.y() - displayed.height() / 2, displayed.width(),
                            displayed.height());
    const QRect cropRect((width() - m_clipSize.width()) / 2, (height() - m_clipSize.height()) / 2,
                         m_clipSize.width(), m_clipSize.height());
    QImage output(m_param.screenWidth, m_param.screenHeight, QImage::Format_RGB32);
    output.fill(QColor(QStringLiteral("#303030")));
    if (pictureRect.intersects(cropRect)) {
        const QRect inter = pictureRect.intersected(cropRect);
        const float f = float(double(m_picture.width()) / (m_fittedSize.width() * m_zoom));
        const QRect source(int((inter.left() - pictureRect.left()) * f),
                           int((inter.top() - pictureRect.top()) * f), int(f * inter.width()),
                           int(f * inter.height()));
        const QImage piece = m_picture.toImage().copy(source);
        const float s = float(double(m_param.screenWidth) / m_clipSize.width());
        if (!piece.isNull() && piece.width() > 0) {
            const double k = inter.width() * s / piece.width();
            const QImage scaled = piece.scaled(int(k * piece.width()), int(k * piece.height()),
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation);
            QPainter painter(&output);
            painter.drawImage(QPoint(int((inter.left() - cropRect.left()) * s),
                                     int((inter.top() - cropRect.top()) * s)),
                              scaled);
        }
    }
    const QString folder = prepareFolder();
    if (folder.isEmpty())
        return QString();
    const QString filePath = folder + QLatin1Char('/') + outputFileName(false);
    if (!writePicture(output, filePath)) {
        qCWarning(lcWidgetKit) << "Failed to save screen saver image:" << filePath;
        return QString();
    }
    qCDebug(lcWidgetKit) << "screen saver image saved to:" << filePath;
    return filePath;
}

QString ImageLabel::clipImageAlignWidthHeight()
{
    const QSize aligned = drawnSize();
    if (m_picture.isNull() || aligned.width() <= 0 || aligned.height() <= 0 || m_clipSize.width() <= 0
        || m_param.screenWidth <= 0 || m_param.screenHeight <= 0) {
        qCWarning(lcWidgetKit) << "Screen saver crop without picture, frame or screen size";
        return QString();
    }
    const QSize displayed(int(aligned.width() * m_zoom), int(aligned.height() * m_zoom));
    const QRect pictureRect(width() / 2 + m_pan.x() - displayed.width() / 2,
                            height() / 2 + m_pan.y() - displayed.height() / 2, displayed.width(),
                            displayed.height());
    const QRect cropRect((width() - m_clipSize.width()) / 2, (height() - m_clipSize.height()) / 2,
                         m_clipSize.width(), m_clipSize.height());
    QImage output(m_param.screenWidth, m_param.screenHeight, QImage::Format_RGB32);
    output.fill(QColor(QStringLiteral("#303030")));
    if (pictureRect.intersects(cropRect)) {
        const QRect inter = pictureRect.intersected(cropRect);
        const float fx = float(m_picture.width() / (aligned.width() * m_zoom));
        const float fy = float(m_picture.height() / (aligned.height() * m_zoom));
        const QRect source(int((inter.left() - pictureRect.left()) * fx),
                           int((inter.top() - pictureRect.top()) * fy), int(fx * inter.width()),
                           int(fy * inter.height()));
        const QImage piece = m_picture.toImage().copy(source);
        const float s = float(m_param.screenWidth) / float(m_clipSize.width());
        if (!piece.isNull()) {
            const QImage scaled = piece.scaled(int(std::lround(inter.width() * s)),
                                               int(std::lround(inter.height() * s)),
                                               Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            QPainter painter(&output);
            painter.drawImage(QPoint(int(std::lround((inter.left() - cropRect.left()) * s)),
                                     int(std::lround((inter.top() - cropRect.top()) * s))),
                              scaled);
        }
    }
    const QString folder = prepareFolder();
    if (folder.isEmpty())
        return QString();
    const QString filePath = folder + QLatin1Char('/') + outputFileName(true);
    if (!writePicture(output, filePath)) {
        qCWarning(lcWidgetKit) << "Failed to save screen saver image:" << filePath;
        return QString();
    }
    qCDebug(lcWidgetKit) << "Screen saver image saved to:" << filePath;
    return filePath;
}
