/*
 * Provides the small widgets used around profile menus: a highlighted row, a container that turns
 * hovering into signals, and a menu with its own background. The first two handle Enter and Leave
 * in an event filter meant to sit on the widget itself, and they consume those events. Looks come
 * from style sheets, except for the menu, which is painted by hand.
 */
#include "profileeditwidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

ProfileEditWidget::ProfileEditWidget(QWidget* parent) : QWidget(parent)
{
    setMinimumWidth(127);
    setFixedHeight(26);
    setAttribute(Qt::WA_Hover);
    installEventFilter(this);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("ProfileEditWidget_Des"));
    m_text->setFixedHeight(26);
    m_text->setStyleSheet(QStringLiteral(
        "QLabel#ProfileEditWidget_Des{font-weight: 400; font-size: 12px; line-height: 18px; letter-spacing: 0px;"
        "color: #FFFFFF; padding: 4px 0px 4px 4px; border-top-left-radius: 6px; border-bottom-left-radius: 6px;"
        "border-top-right-radius: 0px; border-bottom-right-radius: 0px;}"));
    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("ProfileEditWidget_Icon"));
    // With the padding below, 18 x 26 leaves a 14 x 14 area for the picture.
    m_icon->setFixedSize(18, 26);
    m_icon->setScaledContents(true);
    m_icon->setStyleSheet(QStringLiteral(
        "QLabel#ProfileEditWidget_Icon{font-weight: 400; font-size: 12px; line-height: 18px; letter-spacing: 0px;"
        "color: #FFFFFF; padding: 6px 4px 6px 0px; border-top-right-radius: 6px; border-bottom-right-radius: 6px;"
        "border-top-left-radius: 0px; border-bottom-left-radius: 0px;}"));
    m_layout->addWidget(m_text, 1);
    m_layout->addWidget(m_icon);
    setBackgroundColor(0);
}

// State 1 highlights and any other value clears. The sheet has no selector, so it reaches the
// child labels too; they fill the row, and their outer corners are rounded to look like one shape.
void ProfileEditWidget::setBackgroundColor(int state)
{
    setStyleSheet(QStringLiteral("background-color: %1; border-radius: 6px;")
                      .arg(state == 1 ? QStringLiteral("#404249") : QStringLiteral("transparent")));
}

void ProfileEditWidget::setDes(const QString& text)
{
    m_text->setText(text);
}

void ProfileEditWidget::setIcon(const QString& path)
{
    m_icon->setPixmap(QPixmap(path));
}

bool ProfileEditWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        // Leave is handled even when the row is disabled, so a row disabled under the pointer
        // still loses its highlight.
        if (event->type() == QEvent::Leave) {
            setBackgroundColor(0);
            return true;
        }
        if (event->type() == QEvent::Enter && isEnabled()) {
            setBackgroundColor(1);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

HoverWidget::HoverWidget(QWidget* parent) : QWidget(parent)
{
    setStyleSheet(QStringLiteral("background-color: transparent;"));
}

bool HoverWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::Leave) {
            emit sigHoverLeave();
            return true;
        }
        if (event->type() == QEvent::Enter) {
            emit sigHoverEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

TvMenu::TvMenu(QWidget* parent) : QMenu(parent) {}

// QMenu's own painting is not called, so plain text actions would stay invisible; entries have to
// be widgets that paint themselves.
void TvMenu::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(QStringLiteral("#545454")), 1));
    painter.setBrush(QColor(QStringLiteral("#18191B")));
    // The 1 px inset keeps the outline inside: at width 100 the stroke runs from 0.5 to 99.5.
    painter.drawRoundedRect(QRectF(1, 1, width() - 2, height() - 2), 8, 8);
}
