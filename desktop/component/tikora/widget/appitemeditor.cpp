/*
 * Builds an app's card and its header line, and turns flips, edits, presses and drags into store
 * updates, pushes to the clock and signals. The header reports toggled and expanded to the card,
 * which writes the flag into its record and shows or hides the editor. That record arrives through
 * setData as a shared pointer, and the same object goes to the editor, the sync service and the
 * signals. A drag can start on the card or on its header; both paths use the same start point and
 * dragging flag.
 */
#include "appitemeditor.h"

#include "hline.h"
#include "iconlabel.h"
#include "itemtextlabel.h"
#include "offlinemaskwidget.h"
#include "switchbutton.h"
#include "tikorapanelslog.h"
#include "appparameterpanel.h"
#include "diyimageitemwidget.h"
#include "diymqttitemwidget.h"
#include "scheduleitemwidget.h"
#include "socialitemwidget.h"
#include "socialweiboitemwidget.h"
#include "toolalarmitemwidget.h"
#include "tooltomatoclockitemwidget.h"
#include "toolweatheritemwidget.h"
#include "toolworldclockitemwidget.h"

#include <devicesyncservice.h>
#include <tikoradatamanagercontroller.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDrag>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QSpacerItem>
#include <QVBoxLayout>

AppItemHeaderWidget::AppItemHeaderWidget(QWidget* parent)
    : QWidget(parent)
{
    // Called first, because the hint icon further down is read from a resource path.
    ensureTikoraPanelResources();
    // With the top margin of 16, the height of 36 leaves 20 pixels for the row itself.
    setFixedHeight(36);
    setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 16, 0, 0);
    layout->setSpacing(0);

    m_titleLabel = new ItemTextLabel(this);
    m_titleLabel->initStyleV2();
    m_titleLabel->setWordWrap(false);
    layout->addWidget(m_titleLabel);
    layout->addSpacing(4);

    m_hintIcon = new QLabel(this);
    m_hintIcon->setFixedSize(16, 16);
    m_hintIcon->setPixmap(IconLabel::loadSvgToPixmap(QStringLiteral(":/resource/images/alarm_hint.svg"), QSize(16, 16)));
    m_hintIcon->setCursor(Qt::PointingHandCursor);
    // Makes Qt send the HoverEnter and HoverLeave events that eventFilter handles beside Enter and
    // Leave.
    m_hintIcon->setAttribute(Qt::WA_Hover);
    m_hintIcon->installEventFilter(this);
    m_hintIcon->hide();
    layout->addWidget(m_hintIcon);
    layout->addSpacing(24);
    layout->addStretch();

    m_switch = new SwitchButton(this);
    layout->addWidget(m_switch);
    layout->addSpacing(24);
    m_arrow = new ArrowLabel(this);
    m_arrow->setExpand(false);
    layout->addWidget(m_arrow);

    // The popup is a window of its own without a parent, so no parent deletes it and the
    // destructor has to. It is shown without activation, which leaves the focus where it was.
    m_hintPopup = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_hintPopup->setAttribute(Qt::WA_TranslucentBackground);
    m_hintPopup->setAttribute(Qt::WA_ShowWithoutActivating);
    auto* popupLayout = new QVBoxLayout(m_hintPopup);
    popupLayout->setContentsMargins(0, 0, 0, 0);
    m_hintLabel = new QLabel(m_hintPopup);
    m_hintLabel->setStyleSheet(QStringLiteral(
        "background-color: #313338; border: 1px solid #65686D; border-radius: 12px; color: #DFDEDF; "
        "font-family: 'Source Han Sans SC'; font-size: 14px; padding: 12px 16px;"));
    popupLayout->addWidget(m_hintLabel);

    // A child of the switch, so it veils the switch alone: the arrow still expands the card while
    // the clock is offline.
    m_switchMask = new OfflineMaskWidget(m_switch);
    m_switchMask->hide();

    // setSwitch blocks the button's signals, so only the user's flips come through.
    connect(m_switch, &SwitchButton::toggled, this, &AppItemHeaderWidget::toggled);
}

AppItemHeaderWidget::~AppItemHeaderWidget()
{
    m_hintPopup->deleteLater();
}

QWidget* AppItemHeaderWidget::switchMask() const
{
    return m_switchMask;
}

void AppItemHeaderWidget::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
}

void AppItemHeaderWidget::setSwitch(bool on)
{
    m_switch->setSwitch(on);
}

void AppItemHeaderWidget::setOffline(bool offline)
{
    // The mask is in no layout, so its size is taken from the switch each time it is about to be
    // shown.
    if (offline) {
        m_switchMask->setGeometry(m_switch->rect());
        m_switchMask->raise();
    }
    m_switchMask->setVisible(offline);
}

void AppItemHeaderWidget::setArrowIconVisible(bool visible)
{
    m_arrow->setIconVisible(visible);
}

void AppItemHeaderWidget::setHintVisible(bool visible)
{
    m_hintIcon->setVisible(visible);
}

void AppItemHeaderWidget::setHintText(const QString& text)
{
    m_hintLabel->setText(text);
}

void AppItemHeaderWidget::showHintPopup()
{
    // The size has to be settled before the move, which uses the height: a popup 40 high is placed
    // 48 above the icon's top edge, leaving a gap of 8.
    m_hintPopup->adjustSize();
    m_hintPopup->move(m_hintIcon->mapToGlobal(QPoint(0, -(m_hintPopup->height() + 8))));
    m_hintPopup->show();
}

void AppItemHeaderWidget::mousePressEvent(QMouseEvent* event)
{
    // Any mouse button works the arrow, but only while its icon is shown; a card without an editor
    // hides the icon and so cannot expand.
    if (m_arrow->iconVisible() && m_arrow->geometry().contains(event->position().toPoint())) {
        // Flipped before the signal, so a slot that asks isExpanded() gets the new state.
        m_expanded = !m_expanded;
        m_arrow->setExpand(m_expanded);
        emit expanded(m_expanded);
    }
    // Left unhandled, so the card sees the press too (it opens the app in the preview).
    QWidget::mousePressEvent(event);
}

bool AppItemHeaderWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_hintIcon) {
        // One entry of the cursor can arrive as both kinds of event; showing or hiding the popup
        // twice changes nothing.
        if (event->type() == QEvent::Enter || event->type() == QEvent::HoverEnter)
            showHintPopup();
        else if (event->type() == QEvent::Leave || event->type() == QEvent::HoverLeave)
            m_hintPopup->hide();
    }
    return QWidget::eventFilter(watched, event);
}

AppItemEditor::AppItemEditor(TikoraAppType type, QWidget* parent)
    : QWidget(parent)
    , m_type(type)
{
    setupUi(type);
}

// Related apps share an editor class and are told apart by the type passed on. A type without a
// case gives null, and setupUi then makes a card that is a header only, so m_itemWidget and m_mask
// stay null.
AppBaseItemWidget* AppItemEditor::createItemWidget(TikoraAppType type)
{
    switch (type) {
    case AppXiaohongshu:
    case AppBilibili:
    case AppDouyin:
    case AppFacebook:
    case AppTiktok:
    case AppX:
        return new SocialItemWidget(type, this);
    case AppWeibo:
        return new SocialWeiboItemWidget(this);
    case AppYoutube:
    case AppInstagram:
        return new SocialTokenItemWidget(type, this);
    case AppFeishu:
    case AppDingTalk:
    case AppWeCom:
    case AppICloudCalendar:
        return new ScheduleGeneralItemWidget(type, this);
    case AppGoogleCalendar:
    case AppOutlook:
        return new ScheduleUrlItemWidget(type, this);
    case AppDiyImage:
        return new DiyImageItemWidget(this);
    case AppDiyMqtt:
        return new DiyMqttItemWidget(this);
    case AppWorldClock:
        return new ToolWorldClockItemWidget(this);
    case AppWeather:
        return new ToolWeatherItemWidget(this);
    case AppTomatoClock:
    case AppBusyClock:
        return new ToolTomatoClockItemWidget(type, this);
    case AppAlarm:
        return new ToolAlarmItemWidget(this);
    default:
        return nullptr;
    }
}

void AppItemEditor::setupUi(TikoraAppType type)
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(16);

    m_header = new AppItemHeaderWidget(this);
    m_header->setTitle(TikoraAppFactory::instance().getAppName(type));
    if (type == AppAlarm) {
        m_header->setHintVisible(true);
        m_header->setHintText(QCoreApplication::translate("TikoraStrTranslations", "最多添加 %1 个闹钟").arg(3));
    }
    // The filter sees the header's mouse events before the header does, which lets a drag begin on
    // the header as well as on the card.
    m_header->installEventFilter(this);
    m_layout->addWidget(m_header);

    m_itemWidget = createItemWidget(type);
    if (m_itemWidget) {
        // Starts hidden to match the header, whose arrow and m_expanded flag start collapsed.
        m_itemWidget->hide();
        m_layout->addWidget(m_itemWidget);
        m_mask = new OfflineMaskWidget(m_itemWidget);
        m_mask->setGeometry(m_itemWidget->rect());
        m_mask->hide();
        // Brings the editor's Resize events to eventFilter, which refits the veil.
        m_itemWidget->installEventFilter(this);
        // Edits of a switched-off app do not reach the preview.
        connect(m_itemWidget, &AppBaseItemWidget::dataChanged, this, [this] {
            // Both are read when the edit happens, so the test follows the latest record and
            // switch state; before the first setData there is no record and nothing is emitted.
            if (m_data && m_data->enabled)
                emit dataChanged(m_data);
        });
        connect(m_itemWidget, &AppBaseItemWidget::sizeChanged, this, &AppItemEditor::sizeChanged);
    } else {
        m_header->setArrowIconVisible(false);
    }

    m_layout->addSpacing(2);
    m_layout->addWidget(new HLine(this));
    // Has no size of its own; onExpanded changes its vertical policy.
    m_spacer = new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_layout->addSpacerItem(m_spacer);

    connect(m_header, &AppItemHeaderWidget::toggled, this, &AppItemEditor::onToggled);
    connect(m_header, &AppItemHeaderWidget::expanded, this, &AppItemEditor::onExpanded);
}

// Keeps the pointer, not a copy, so later changes to the record show through to its other holders.
// A null record updates the serial number only and leaves the former record in place.
void AppItemEditor::setData(const QString& sn, std::shared_ptr<TikoraAppData> data)
{
    m_sn = sn;
    if (!data)
        return;
    m_data = data;
    // Does not come back as toggled, so filling a card never writes to the store or the clock.
    m_header->setSwitch(data->enabled);
    if (m_itemWidget)
        m_itemWidget->setData(sn, data);
}

void AppItemEditor::setDragEnabled(bool enabled)
{
    m_dragEnabled = enabled;
}

void AppItemEditor::setOffline(bool offline)
{
    m_offline = offline;
    m_header->setOffline(offline);
    updateMask();
}

void AppItemEditor::onToggled(bool checked)
{
    // Without a record there is no app state to store or push.
    if (!m_data)
        return;
    // Set before the calls below, since the same object is pushed and emitted and has to carry the
    // new flag by then.
    m_data->enabled = checked;
    // The switch changes one field; the rest of the record may have changed in the store since
    // this card was filled (a load's pictures) and stays as it is there.
    TikoraDataManagerController::instance()->updateAppFields(m_sn, m_data->type,
                                                             QJsonObject{{QStringLiteral("enabled"), checked}}, true);
    DeviceSyncService::instance()->pushAppDataToDevice(m_sn, m_data, MsgEnableChanged);
    // Comes last, so listeners run after the store and the sync service have been called.
    emit enableChanged(m_data);
}

void AppItemEditor::onExpanded(bool expanded)
{
    if (!m_itemWidget)
        return;
    m_itemWidget->setVisible(expanded);
    // Has to follow setVisible, because updateMask asks whether the editor is shown.
    updateMask();
    // An expanded card lets the spacer take up spare height. Changing a spacer item does not tell
    // its layout, hence the invalidate that follows.
    m_spacer->changeSize(0, 0, QSizePolicy::Minimum, expanded ? QSizePolicy::Expanding : QSizePolicy::Minimum);
    m_layout->invalidate();
    updateGeometry();
    // Emitted after the layout work, as the list answers it by resizing its content to the cards.
    emit expaned(expanded);
}

void AppItemEditor::updateMask()
{
    if (!m_mask)
        return;
    if (m_offline) {
        // Asks whether the editor is hidden within the card, not whether it is on screen, so the
        // veil is also right while the whole page is hidden.
        const bool shown = m_itemWidget->isVisibleTo(this);
        if (shown) {
            m_mask->setGeometry(m_itemWidget->rect());
            m_mask->raise();
        }
        m_mask->setVisible(shown);
        return;
    }
    m_mask->hide();
}

bool AppItemEditor::dragDistanceReached(const QPoint& pos) const
{
    // Adds the horizontal and vertical distance: with a start distance of 10, a move by (6, 4)
    // begins a drag and one by (6, 3) does not.
    return (pos - m_dragStartPos).manhattanLength() >= QApplication::startDragDistance();
}

void AppItemEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // Sent on the press rather than the release, so grabbing a card to drag it opens the app
        // as well.
        emit clicked();
        if (m_dragEnabled) {
            m_dragging = false;
            m_dragStartPos = event->position().toPoint();
        }
    }
    QWidget::mousePressEvent(event);
}

void AppItemEditor::mouseReleaseEvent(QMouseEvent* event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void AppItemEditor::mouseMoveEvent(QMouseEvent* event)
{
    // m_dragging keeps further moves of the same gesture from starting a second drag.
    if (m_dragEnabled && (event->buttons() & Qt::LeftButton) && !m_dragging
        && dragDistanceReached(event->position().toPoint())) {
        // The press position becomes the hot spot, so the picture hangs from the point where the
        // card was grabbed.
        startDrag(m_dragStartPos);
        return;
    }
    QWidget::mouseMoveEvent(event);
}

bool AppItemEditor::eventFilter(QObject* watched, QEvent* event)
{
    // An editor can change height while the veil is up, and the veil has no layout to follow it.
    if (watched == m_itemWidget && event->type() == QEvent::Resize)
        updateMask();
    if (watched == m_header && m_dragEnabled) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Kept in card coordinates, as the card's own press (which follows when the header
            // leaves the press unhandled) records it.
            if (mouse->button() == Qt::LeftButton) {
                m_dragStartPos = m_header->mapTo(this, mouse->position().toPoint());
                m_dragging = false;
            }
            break;
        }
        case QEvent::MouseButtonRelease:
            m_dragging = false;
            break;
        case QEvent::MouseMove: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->buttons() & Qt::LeftButton) && !m_dragging
                && dragDistanceReached(m_header->mapTo(this, mouse->position().toPoint()))) {
                // Returns only when the drag has ended; the move that began it is then consumed
                // and not passed on to the header.
                startDrag(m_dragStartPos);
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AppItemEditor::startDrag(const QPoint& hotSpot)
{
    // Set before exec, which handles events until the drop. It stays set afterwards until a
    // release or the next press clears it.
    m_dragging = true;
    auto* mime = new QMimeData;
    // The type travels as decimal text, which the list parses on a drop. Without a record it is
    // -1, a number that no row has, so such a drop moves nothing.
    mime->setData(QLatin1String(kAppItemMimeType), QByteArray::number(m_data ? int(m_data->type) : -1));

    // Sized in device pixels to stay sharp: at a ratio of 2, a card of 900 by 60 needs 1800 by
    // 120. The ratio set next lets render go on in logical units.
    QPixmap pixmap(size() * devicePixelRatioF());
    pixmap.setDevicePixelRatio(devicePixelRatioF());
    pixmap.fill(Qt::transparent);
    render(&pixmap, QPoint(), QRegion(), QWidget::DrawWindowBackground | QWidget::DrawChildren);
    {
        // The mode keeps the card's colours and scales its opacity by 200/255, about 78 percent.
        // The block ends the painter before the pixmap is handed on.
        QPainter painter(&pixmap);
        painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        painter.fillRect(pixmap.rect(), QColor(0, 0, 0, 200));
    }

    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->setPixmap(pixmap);
    // Clamped to the card: for a width of 900 the range is 0 to 899.
    drag->setHotSpot(QPoint(qBound(0, hotSpot.x(), width() - 1), qBound(0, hotSpot.y(), height() - 1)));
    // Blocks until the drop. A drop on the list is handled inside this call, so the cards may
    // already stand in a new order when it returns.
    const Qt::DropAction action = drag->exec(Qt::MoveAction);
    qCDebug(lcTikoraPanels) << "AppItemEditor: drag of app" << (m_data ? int(m_data->type) : -1) << "ended with" << action;
    drag->deleteLater();
}
