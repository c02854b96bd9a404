/*
 * Turns mouse input and action drags on the tab bar into page switches and page moves. A press
 * records the tab and the grab offsets, moves are filtered by them before the base class may drag,
 * and the release decides between tabReleased and tabMoved. An action drag instead runs a one-shot
 * timer whose timeout emits the same tabReleased as a click. Both paths set m_highlightedTab,
 * which paintEvent draws over the base class's tabs.
 */
#include "customtabbar.h"

#include <QDragEnterEvent>
#include <QLoggingCategory>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionTab>

Q_DECLARE_LOGGING_CATEGORY(lcDispatch)

namespace {
// The pill must keep the tab size given in pageTabStyleSheet, or it would not cover the tab
// beneath. The radius is half the height, which makes the ends round.
constexpr int kPillWidth = 32;
constexpr int kPillHeight = 22;
constexpr qreal kPillRadius = 11;
constexpr int kHoverSwitchMs = 1000;

// A key moved on the board, or an action taken from the catalogue.
bool isActionDrag(const QMimeData* data)
{
    return data
        && (data->hasFormat(QStringLiteral("action/move"))
            || data->hasFormat(QStringLiteral("application/plugin_action")));
}
}  // namespace

CustomTabBar::CustomTabBar(QWidget* parent) : QTabBar(parent)
{
    setObjectName(QStringLiteral("pageTab"));
    m_hoverTimer.setSingleShot(true);
    m_hoverTimer.setInterval(kHoverSwitchMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CustomTabBar::onHoverTimeout);
}

QString CustomTabBar::pageTabStyleSheet()
{
    return QStringLiteral(
        "QTabBar{background:rgb(78,80,88);border-radius:11px;min-width:32px;height:22px;padding:0px;spacing:0px;}"
        "QTabBar::tab{width:32px;height:22px;padding:0px;margin:0px;background:rgb(78,80,88);border-radius:11px;"
        "color:rgb(208,208,208);font-family:\"PingFang TC\";font-size:14px;font-style:normal;text-align:center;}"
        "QTabBar::tab:pressed{width:32px;height:22px;border-radius:11px;background:rgb(0,255,230);"
        "color:rgb(230,230,230);font-weight:500;}"
        "QTabBar::tab:hover{width:32px;height:22px;border-radius:11px;background:rgb(73,73,73);"
        "color:rgba(223,223,223,1);font-weight:500;}");
}

void CustomTabBar::setHighlightedTab(int index)
{
    // The index is stored unchecked; paintEvent draws no pill when it is outside the tabs.
    m_highlightedTab = index;
    update();
}

bool CustomTabBar::isPlusTab(int index) const
{
    // The tab is known by its text alone, so no page tab may be labelled "+". The range test lets
    // callers pass the -1 that tabAt returns for empty space.
    return index >= 0 && index < count() && tabText(index) == QLatin1String("+");
}

void CustomTabBar::mousePressEvent(QMouseEvent* event)
{
    const QPoint pos = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        m_pressedIndex = tabAt(pos);
        m_movablePress = m_pressedIndex >= 0 && !isPlusTab(m_pressedIndex);
        // A press on "+" does not reach the base class, so the tab is made current here.
        if (m_pressedIndex >= 0)
            setCurrentIndex(m_pressedIndex);
    }
    m_pressedIndex = tabAt(pos);
    // The base class never sees a press on "+", so "+" can never be dragged.
    if (m_pressedIndex == -1 || !m_movablePress)
        return;
    const QRect rect = tabRect(m_pressedIndex);
    // How far the grab point lies from each edge of the tab. For a tab spanning 32 to 63 pressed
    // at x 40, left is 8 and right is 23; during a drag, x minus left and x plus right give the
    // tab's edges.
    m_leftOffset = pos.x() - rect.left();
    m_rightOffset = rect.right() - pos.x();
    QTabBar::mousePressEvent(event);
}

void CustomTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const int released = tabAt(event->position().toPoint());
        // Both indexes are -1 when press and release hit empty space, and then neither signal goes
        // out. Pressed on 2 and released outside every tab, the bar emits tabMoved(2, -1).
        if (released != -1 && released == m_pressedIndex) {
            m_highlightedTab = released;
            update();
            emit tabReleased(released);
        } else if (released != m_pressedIndex) {
            emit tabMoved(m_pressedIndex, released);
        }
    }
    // The base class gets every release, also after a filtered move, so that it can end a drag it
    // has begun.
    QTabBar::mouseReleaseEvent(event);
}

void CustomTabBar::mouseMoveEvent(QMouseEvent* event)
{
    // The count is tested too, since tabs can be removed while the button is held.
    if (!m_movablePress || m_pressedIndex < 0 || m_pressedIndex >= count())
        return;
    const QPoint pos = event->position().toPoint();
    const int x = pos.x();
    // The tab under the dragged tab's right edge decides whether the drag may go on.
    const int under = tabAt(QPoint(x + m_rightOffset, pos.y()));
    if (isPlusTab(under))
        return;
    // The left edge would pass the start of the bar: grabbed 8 pixels in, the tab stops following
    // once x is below 8.
    if (under == 0 && x < m_leftOffset)
        return;
    const int last = count() - 1;
    // The same limit at the other end, for a bar whose last tab is not "+".
    if (under == last && tabRect(last).right() < x + m_rightOffset)
        return;
    // With the right edge over no tab the move is dropped as well.
    if (under != -1 && under != count() && tabRect(last).right() >= tabRect(under).right())
        QTabBar::mouseMoveEvent(event);
}

void CustomTabBar::wheelEvent(QWheelEvent* event)
{
    // The wheel never changes the page; the parent may scroll instead.
    event->ignore();
}

void CustomTabBar::paintEvent(QPaintEvent* event)
{
    // The base class paints first, because the pill has to cover the plain tab and its text.
    QTabBar::paintEvent(event);
    // The highlighted index may outlive its tab, and tabRect has nothing useful for it then.
    if (m_highlightedTab < 0 || m_highlightedTab >= count())
        return;
    QStyleOptionTab option;
    // Supplies the tab's text and palette; the accent colours go into a local copy, so the
    // widget's own palette stays as it is.
    initStyleOption(&option, m_highlightedTab);
    QPalette palette = option.palette;
    palette.setColor(QPalette::All, QPalette::Button, QColor(0, 255, 230));
    palette.setColor(QPalette::All, QPalette::ButtonText, QColor(30, 31, 34));

    const QRect pill(tabRect(m_highlightedTab).topLeft(), QSize(kPillWidth, kPillHeight));
    QFont font(QStringLiteral("Roboto"));
    font.setStyle(QFont::StyleNormal);
    font.setWeight(QFont::Medium);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    font.setWordSpacing(0);
    font.setCapitalization(QFont::MixedCase);
    font.setStretch(100);
    font.setKerning(true);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setFont(font);
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette.color(QPalette::Button));
    painter.drawRoundedRect(pill, kPillRadius, kPillRadius, Qt::AbsoluteSize);
    painter.setPen(palette.color(QPalette::ButtonText));
    painter.drawText(pill, Qt::AlignCenter, option.text);
}

void CustomTabBar::maybeStartHover()
{
    // The last tab ("+", or page ten of a full profile) is never switched to by hovering.
    if (m_hoverIndex != -1 && m_hoverIndex != m_highlightedTab && m_hoverIndex < count() - 1)
        startTimer();
}

void CustomTabBar::dragEnterEvent(QDragEnterEvent* event)
{
    if (!isActionDrag(event->mimeData())) {
        // A refused enter keeps Qt from sending this drag's move events here, which is why
        // dragMoveEvent accepts without looking at the data again.
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    m_hoverIndex = tabAt(event->position().toPoint());
    qCDebug(lcDispatch) << "---------------------------------dragEnterEvent" << m_hoverIndex << count();
    maybeStartHover();
}

void CustomTabBar::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
    // The index follows the pointer even while the timer runs, and onHoverTimeout uses the latest
    // one.
    m_hoverIndex = tabAt(event->position().toPoint());
    maybeStartHover();
}

void CustomTabBar::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
    // Clearing the flag also makes a timeout that still arrives do nothing.
    m_hoverPending = false;
    if (m_hoverTimer.isActive())
        m_hoverTimer.stop();
}

void CustomTabBar::startTimer()
{
    // Move events come in a stream; restarting the timer on each would put the switch off for as
    // long as the pointer moves.
    if (m_hoverPending)
        return;
    m_hoverPending = true;
    m_hoverTimer.start();
}

void CustomTabBar::onHoverTimeout()
{
    if (!m_hoverPending)
        return;
    m_hoverPending = false;
    // The pointer may have reached another tab, or the tabs may have changed, since the timer
    // started, so the conditions of maybeStartHover are tested again.
    if (m_hoverIndex == m_highlightedTab || m_hoverIndex >= count() - 1 || m_hoverIndex < 0)
        return;
    m_highlightedTab = m_hoverIndex;
    update();
    emit tabReleased(m_hoverIndex);
}
