/*
 * Keeps a profile's picture, already rounded to the button's size, and paints it under a thin rim.
 * A click travels from the base class's clicked signal through onClicked to sigClicked, and
 * m_selected blocks further ones until setSel(false). Entering and leaving with the pointer shows
 * and hides the name as a tooltip.
 */
#include "profilepushbutton.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QToolTip>

ProfilePushButton::ProfilePushButton(QWidget* parent) : QPushButton(parent)
{
    setFixedSize(24, 24);
    setStyle();
    connect(this, &QPushButton::clicked, this, &ProfilePushButton::onClicked);
}

void ProfilePushButton::setStyle()
{
    // No border either: the style's button bevel would cover the picture.
    setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
}

QPixmap ProfilePushButton::getRoundRectPixmap(const QPixmap& source, const QSize& size, int radius)
{
    // A null picture stays null, and paintEvent then draws the rim alone.
    if (source.isNull())
        return QPixmap();
    const QPixmap scaled = source.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmap result(size);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, size.width(), size.height()), radius, radius);
    painter.setClipPath(clip);
    painter.drawPixmap(QRect(QPoint(0, 0), size), scaled);
    return result;
}

void ProfilePushButton::setIcon(const QPixmap& picture)
{
    // Rounded here once, for the size at this moment, so painting needs no clipping.
    m_picture = getRoundRectPixmap(picture, size(), 4);
    update();
}

void ProfilePushButton::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    if (!m_picture.isNull())
        painter.drawPixmap(rect(), m_picture);
    // The 24 pixel square less the 22 pixel one inside it leaves a rim one pixel wide.
    QPainterPath ring;
    ring.addRoundedRect(QRectF(rect()), 4, 4);
    QPainterPath inner;
    inner.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    painter.fillPath(ring.subtracted(inner), QColor(255, 255, 255, 76));
}

void ProfilePushButton::onClicked()
{
    if (m_selected)
        return;
    // Set before the signal, so a receiver that calls setSel(false) has the last word.
    m_selected = true;
    emit sigClicked();
}

void ProfilePushButton::onShowTooltip()
{
    if (!isVisible() || !window() || !window()->isVisible())
        return;
    // For 24 pixels this is (11, 11); a centre outside all screens gets no tooltip.
    const QPoint centre = mapToGlobal(QPoint((width() - 1) / 2, (height() - 1) / 2));
    if (QGuiApplication::screenAt(centre))
        QToolTip::showText(centre, m_name);
}

void ProfilePushButton::enterEvent(QEnterEvent* event)
{
    onShowTooltip();
    QPushButton::enterEvent(event);
}

void ProfilePushButton::leaveEvent(QEvent* event)
{
    QToolTip::showText(QPoint(), QString());
    QPushButton::leaveEvent(event);
}
