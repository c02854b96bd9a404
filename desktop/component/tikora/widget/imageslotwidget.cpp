/*
 * Shows one picture or playing GIF with rounded corners and turns mouse input into signals
 * carrying m_index. Pictures are scaled and clipped once, when they are set or a frame arrives, so
 * painting only copies m_pixmap. A press merely records where it began: the move handler turns it
 * into a drag once it has gone far enough, otherwise the release toggles the selection. The slot
 * changes no list itself; selecting, replacing and deleting are left to whoever receives the
 * signals.
 */
#include "imageslotwidget.h"

#include "imageeditorresources.h"

#include <gifbounds.h>

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QMovie>
#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kSelectionColour(0x00, 0xFF, 0xE6);

// Shared by the picture's clip, the black background and the selection outline, so that their
// corners coincide.
QPainterPath slotShape(const QRectF& rect)
{
    QPainterPath path;
    path.addRoundedRect(rect, 4, 4);
    return path;
}

} // namespace

QString ImageSlotWidget::dragMimeType()
{
    return QStringLiteral("application/x-tavelo-tikora-imageslot");
}

ImageSlotWidget::ImageSlotWidget(QWidget* parent) : QWidget(parent)
{
    ensureImageEditorResources();
    setFixedSize(104, 32);
    setCursor(Qt::PointingHandCursor);
    // Drops are accepted but not handled here, so drags over a slot reach the grid.
    setAcceptDrops(true);
}

ImageSlotWidget::~ImageSlotWidget()
{
    releaseMovie();
}

void ImageSlotWidget::releaseMovie()
{
    // Stopped and deleted before the buffer, because the movie reads from it.
    if (m_movie) {
        m_movie->stop();
        delete m_movie;
        m_movie = nullptr;
    }
    if (m_buffer) {
        m_buffer->close();
        delete m_buffer;
        m_buffer = nullptr;
    }
}

QPixmap ImageSlotWidget::roundedPixmap(const QPixmap& source) const
{
    // The result has the full slot size, with transparent margins around a picture of other
    // proportions; paintEvent() can therefore draw it at (0, 0) over the black shape.
    QPixmap result(size());
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(slotShape(QRectF(rect())));
    const QPixmap scaled = source.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    painter.drawPixmap((width() - scaled.width()) / 2, (height() - scaled.height()) / 2, scaled);
    return result;
}

void ImageSlotWidget::setImage(const QPixmap& pixmap)
{
    releaseMovie();
    // A null picture leaves an empty black slot, which mouseMoveEvent() does not let be dragged.
    m_pixmap = pixmap.isNull() ? QPixmap() : roundedPixmap(pixmap);
    update();
}

void ImageSlotWidget::setAnimatedImage(const QByteArray& data)
{
    m_pixmap = QPixmap();
    releaseMovie();
    // A clock's picture is played with every frame cached: its size is checked first.
    if (!data.isEmpty() && GifBounds::accepts(data, "ImageSlotWidget")) {
        m_buffer = new QBuffer(this);
        // The buffer holds the bytes itself, so the slot needs no member to keep them alive while
        // the movie plays.
        m_buffer->setData(data);
        m_buffer->open(QIODevice::ReadOnly);
        m_movie = new QMovie(m_buffer, QByteArrayLiteral("GIF"), this);
        m_movie->setCacheMode(QMovie::CacheAll);
        connect(m_movie, &QMovie::frameChanged, this, [this](int) {
            // Frames reported while the movie is not running are ignored, and a null frame keeps
            // the last good picture on show.
            if (!m_movie || m_movie->state() != QMovie::Running)
                return;
            const QPixmap frame = m_movie->currentPixmap();
            if (frame.isNull())
                return;
            m_pixmap = roundedPixmap(frame);
            update();
        });
        m_movie->start();
    }
    update();
}

// Sets the mark without emitting clicked, so the selection can be changed from code without being
// reported back as a user's click.
void ImageSlotWidget::setSelected(bool selected)
{
    if (m_selected == selected)
        return;
    m_selected = selected;
    update();
}

void ImageSlotWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = slotShape(QRectF(rect()));
    painter.fillPath(shape, Qt::black);
    if (!m_pixmap.isNull())
        painter.drawPixmap(0, 0, m_pixmap);
    // Drawn last, so the picture does not cover the outline.
    if (m_selected) {
        QPen pen(kSelectionColour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(shape);
    }
}

void ImageSlotWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragStart = event->position().toPoint();
        // The release that ends a drag may not reach this widget, so the flag is cleared again at
        // the next press.
        m_dragging = false;
    }
    // The base implementation ignores the event, which passes the press on to the parent widget as
    // well.
    QWidget::mousePressEvent(event);
}

void ImageSlotWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton) || m_pixmap.isNull() || m_dragging)
        return;
    // Small movements during a click stay below the platform's drag distance and still count as a
    // click.
    if ((event->position().toPoint() - m_dragStart).manhattanLength() < QApplication::startDragDistance())
        return;

    m_dragging = true;
    // Selection normally changes on release, which a drag replaces, so an unselected slot is
    // selected here before it starts to move.
    if (!m_selected) {
        m_selected = true;
        update();
        emit clicked(m_index, true);
    }
    auto* drag = new QDrag(this);
    auto* mime = new QMimeData;
    // Only the number travels, as decimal text: m_index 2 is sent as "2". The picture itself is
    // not part of the drag data.
    mime->setData(dragMimeType(), QByteArray::number(m_index));
    drag->setMimeData(mime);
    drag->setPixmap(m_pixmap.scaled(64, 64, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    emit dragStarted(m_index);
    drag->exec(Qt::MoveAction);
}

void ImageSlotWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Other buttons are left out, so opening the context menu with the right button does not
    // toggle the selection.
    if (event->button() != Qt::LeftButton)
        return;
    // A release that closes a drag is no click and must not undo the selection made when the drag
    // began.
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    m_selected = !m_selected;
    update();
    emit clicked(m_index, m_selected);
}

void ImageSlotWidget::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("imageSlotMenu"));
    menu.setAttribute(Qt::WA_TranslucentBackground);
    menu.setWindowFlags(menu.windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    menu.setMinimumWidth(134);
    menu.setStyleSheet(QStringLiteral(
        "QMenu#imageSlotMenu { background-color: #18191B; border: 1px solid #4F5058; border-radius: 4px;"
        " padding: 10px 8px; }"
        "QMenu#imageSlotMenu::item { height: 20px; color: #FFFFFF; font-family: 'Source Han Sans SC';"
        " font-size: 12px; font-weight: 400; line-height: 18px; padding: 6px 8px 6px 12px; border-radius: 4px; }"
        "QMenu#imageSlotMenu::item:selected { background-color: #313338; }"
        "QMenu#imageSlotMenu::item:disabled { color: #606060; }"
        "QMenu#imageSlotMenu::separator { height: 1px; background: #4F5058; margin: 2px 0px; }"
        "QMenu#imageSlotMenu::icon { min-width: 20px; min-height: 20px; padding-left: 16px; }"));
    // Copied before the menu opens, so both actions name the slot's index at that moment even if
    // m_index changes while the menu is up.
    const int index = m_index;
    menu.addAction(QIcon(QStringLiteral(":/resource/images/remove.svg")),
                   QCoreApplication::translate("TikoraStrTranslations", "删除"), this,
                   [this, index] { emit requestDelete(index); });
    menu.addSeparator();
    menu.addAction(QIcon(QStringLiteral(":/resource/images/modify.svg")),
                   QCoreApplication::translate("TikoraStrTranslations", "修改"), this,
                   [this, index] { emit requestReplace(index); });
    menu.exec(event->globalPos());
}
