/*
 * Draws a fixed-size choice box and the separate popup window that lists its entries. A left press
 * on the box opens the popup, which is built on first use and refilled each time it opens.
 * Releasing a mouse button on an entry hides the popup and hands the row index back to the box,
 * which stores it, repaints and signals the change. The box also filters the popup's events, so
 * its open flag follows the popup however that gets closed.
 */
#include "settingsdropdown.h"

#include "settingstheme.h"
#include "valuewheelguard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWheelEvent>

SettingsDropdown::SettingsDropdown(QWidget *parent)
    : QWidget(parent)
{
    setFixedSize(200, 32);
    setCursor(Qt::PointingHandCursor);
    ValueWheelGuard::holdOwnControl(*this);
}

// An open popup would still list the old entries and report rows of the old list, so it is closed
// before the list changes.
void SettingsDropdown::setItems(const QList<QString> &items)
{
    if (m_popupOpen && m_popup) {
        m_popup->hide();
        m_popupOpen = false;
    }
    m_items = items;
    m_currentIndex = items.isEmpty() ? -1 : 0;
    update();
}

// A change made by code emits the signal just as a user's choice does, unlike setItems. An index
// outside the list, or the one already selected, changes nothing and stays silent.
void SettingsDropdown::setCurrentIndex(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    update();
    emit currentIndexChanged(index);
}

QString SettingsDropdown::currentText() const
{
    return m_currentIndex >= 0 && m_currentIndex < m_items.size() ? m_items.at(m_currentIndex) : QString();
}

// Sets only the flag that the painting and the mouse and wheel handling read; the popup window
// itself is neither shown nor hidden.
void SettingsDropdown::setPopupOpen(bool open)
{
    m_popupOpen = open;
    update();
}

void SettingsDropdown::openPopup()
{
    if (m_items.isEmpty())
        return;
    if (!m_popup) {
        m_popup = new SettingsDropdownPopup(this);
        m_popup->installEventFilter(this);
        // The popup has no parent widget that would delete it, so its lifetime is tied to the box
        // here.
        connect(this, &QObject::destroyed, m_popup, &QObject::deleteLater);
    }
    m_popup->setItems(m_items, m_currentIndex);
    m_popupOpen = true;
    update();

    const QPoint origin = mapToGlobal(QPoint(0, 0));
    const int popupHeight = m_popup->height();
    QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect();
    int y = origin.y() + height() + 4;
    // The list goes above only if it does not fit below and does fit above. With three entries it
    // is 106 high: for a box at y 900 and a screen bottom of 1039, 900 + 32 + 106 + 4 = 1042 is
    // too low, so y becomes 900 - 106 - 4 = 790. If neither side fits, it stays below.
    if (screen && origin.y() + height() + popupHeight + 4 > available.bottom()) {
        const int above = origin.y() - popupHeight - 4;
        if (above >= available.top())
            y = above;
    }
    const QPoint position(origin.x(), y);
    m_popup->move(position);
    m_popup->show();
    // Repeated after show(), so the position holds even if showing the window changed it.
    m_popup->move(position);
}

// Path of the user's choices, from a popup entry or the wheel. Choosing the current entry again
// emits nothing.
void SettingsDropdown::choose(int index)
{
    if (index < 0 || index >= m_items.size() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    update();
    emit currentIndexChanged(index);
}

bool SettingsDropdown::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_popup) {
        // Covers each way the popup closes, including Escape and a press outside it, which do not
        // pass through the box's own code.
        if (event->type() == QEvent::Hide) {
            m_popupOpen = false;
            update();
        } else if (event->type() == QEvent::MouseButtonPress) {
            // An open Qt::Popup window also receives presses made outside it. The time kept here
            // lets mousePressEvent recognise the same press when it arrives at the box.
            m_lastPopupPressTime = static_cast<QInputEvent *>(event)->timestamp();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsDropdown::mousePressEvent(QMouseEvent *event)
{
    // The press outside the popup that closed it reaches the box as well; it must not reopen it.
    if (m_lastPopupPressTime != 0 && m_lastPopupPressTime == event->timestamp()) {
        m_lastPopupPressTime = 0;
        return;
    }
    // Any other press is a new one, so the remembered time is dropped and cannot match later.
    m_lastPopupPressTime = 0;
    if (event->button() != Qt::LeftButton)
        return;
    if (!m_popupOpen) {
        openPopup();
        return;
    }
    if (m_popup)
        m_popup->hide();
    m_popupOpen = false;
    update();
}

void SettingsDropdown::enterEvent(QEnterEvent *)
{
    m_hovered = true;
    update();
}

void SettingsDropdown::leaveEvent(QEvent *)
{
    m_hovered = false;
    update();
}

void SettingsDropdown::wheelEvent(QWheelEvent *event)
{
    // An ignored wheel event goes on to the parent widget. The check for an empty list also keeps
    // the upper bound below from becoming -1, under the lower bound of 0.
    if (m_popupOpen || m_items.isEmpty()) {
        event->ignore();
        return;
    }
    // As Qt's combo box: the wheel turned away from the user moves up the list.
    const int steps = ValueWheelGuard::notches(*event, m_wheelRest);
    event->accept();
    // Clamped, so the selection stops at the ends instead of wrapping. In a list of five at index
    // 2, one step gives 1 and four steps give -2, which becomes 0; turning further at index 0
    // chooses 0 again and emits nothing.
    choose(qBound(0, m_currentIndex - steps, int(m_items.size()) - 1));
}

void SettingsDropdown::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    if (m_popupOpen || m_hovered) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SettingsTheme::SurfaceHover);
    } else {
        painter.setPen(QPen(SettingsTheme::BorderSubtle, 1));
        painter.setBrush(SettingsTheme::CardBg);
    }
    painter.drawRoundedRect(QRectF(0, 0, w - 1, h - 1), 6, 6);
    painter.setPen(SettingsTheme::TextPrimary);
    painter.setFont(SettingsTheme::font(14, false));
    painter.drawText(QRect(8, 0, w - 40, h), Qt::AlignLeft | Qt::AlignVCenter, currentText());
    QPen chevron(SettingsTheme::TextPrimary, 1.5);
    chevron.setCapStyle(Qt::RoundCap);
    painter.setPen(chevron);
    const double cx = w - 16;
    const double cy = h / 2.0;
    // The sign flips the chevron. At height 32 the centre is 16: closed, the arms run from 14 to a
    // tip at 18 and point down; open, they run from 18 to 14 and point up.
    const double d = m_popupOpen ? -1 : 1;
    painter.drawLine(QPointF(cx - 4, cy - 2 * d), QPointF(cx, cy + 2 * d));
    painter.drawLine(QPointF(cx + 4, cy - 2 * d), QPointF(cx, cy + 2 * d));
}

SettingsDropdownPopup::SettingsDropdownPopup(SettingsDropdown *dropdown)
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_dropdown(dropdown)
{
    setAttribute(Qt::WA_TranslucentBackground);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(4, 4, 4, 4);
    m_layout->setSpacing(0);
    setFixedWidth(200);
}

// Rebuilds the whole list on each opening. The old widgets are hidden at once but deleted through
// the event loop; because m_items is cleared, eventFilter no longer recognises events that still
// reach them.
void SettingsDropdownPopup::setItems(const QList<QString> &items, int currentIndex)
{
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    m_items.clear();

    auto *container = new QWidget(this);
    auto *column = new QVBoxLayout(container);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (int i = 0; i < items.size(); ++i) {
        auto *entry = new PopupItem(items.at(i), container);
        // This property is the highlight PopupItem::paintEvent reads, so the list opens with the
        // current entry marked.
        entry->setProperty("hovered", i == currentIndex);
        entry->installEventFilter(this);
        entry->setFixedHeight(32);
        column->addWidget(entry);
        m_items.append(entry);
    }
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; }QScrollArea > QWidget > QWidget { background: transparent; }"));
    scroll->setWidget(container);
    m_layout->addWidget(scroll);
    // Room for all rows without scrolling: three entries give 32 * 3 + 10 = 106, of which the
    // layout margins take 8 and the rows 96.
    setFixedSize(200, 32 * int(items.size()) + 10);
}

// Keeps a single entry highlighted. The explicit update() is needed because setting a dynamic
// property does not repaint a widget. Nothing clears the mark when the mouse leaves, so the last
// entry entered stays marked.
void SettingsDropdownPopup::setHover(QWidget *item)
{
    for (QWidget *entry : std::as_const(m_items)) {
        entry->setProperty("hovered", entry == item);
        entry->update();
    }
}

bool SettingsDropdownPopup::eventFilter(QObject *watched, QEvent *event)
{
    auto *entry = qobject_cast<QWidget *>(watched);
    const int index = entry ? int(m_items.indexOf(entry)) : -1;
    if (index >= 0) {
        if (event->type() == QEvent::MouseButtonRelease) {
            // Hidden first, so the box already counts as closed when choose() emits and a slot may
            // refill or reopen it.
            hide();
            if (m_dropdown)
                m_dropdown->choose(index);
        } else if (event->type() == QEvent::Enter) {
            setHover(entry);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsDropdownPopup::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SettingsDropdownPopup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(SettingsTheme::BorderPopup, 1));
    painter.setBrush(SettingsTheme::CardBg);
    painter.drawRoundedRect(QRectF(0, 0, width() - 1, height() - 1), 8, 8);
}

SettingsDropdownPopup::PopupItem::PopupItem(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    setFixedHeight(32);
}

void SettingsDropdownPopup::PopupItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (property("hovered").toBool()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SettingsTheme::SurfaceHover);
        painter.drawRoundedRect(QRectF(2, 0, width() - 4, height()), 4, 4);
    }
    painter.setPen(SettingsTheme::TextPrimary);
    painter.setFont(SettingsTheme::font(12, false));
    painter.drawText(QRect(12, 0, width() - 24, height()), Qt::AlignLeft | Qt::AlignVCenter, m_text);
}
