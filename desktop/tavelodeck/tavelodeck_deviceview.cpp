// The view of the shown device (grid deck, dial or accessory panel) and the panels around it:
// catalogue tabs, editor-area scroll bar, profile strip, search field, drag feedback and the
// profile switch of the application binding.
#include "tavelodeck.h"

#include "deckboardport.h"
#include "deviceiolog.h"
#include "itembeanprofilemanager.h"
#include "profilemanager.h"

#include <appcontext.h>
#include <busevents.h>
#include <common.h>
#include <desktoptoast.h>
#include <devicemanager.h>
#include <eventbus.h>
#include <profileswitchpipeline.h>
#include <screenfit.h>

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
QWidget *devicePage(QStackedWidget *area, const char *name)
{
    return area ? area->findChild<QWidget *>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

// Signals of a key button and the board-item callbacks of the window's editors they reach.
struct KeyWiring
{
    const char *signal;
    const char *slot;
};
constexpr KeyWiring kKeyWirings[] = {
    {"sigItemClicked(QSharedPointer<ItemBeanProfile>)", "onItemClicked(QSharedPointer<ItemBeanProfile>)"},
    {"sigItemDoubleClicked(QSharedPointer<ItemBeanProfile>)", "onItemDoubleClicked(QSharedPointer<ItemBeanProfile>)"},
    {"sigDelete(QSharedPointer<ItemBeanProfile>)", "onItemDelete(QSharedPointer<ItemBeanProfile>)"},
    {"sigAddChildPage(QString,QString)", "onAddChildPage(QString,QString)"},
    {"sigItemPasted(QSharedPointer<ItemBeanProfile>,bool)", "onItemPasted(QSharedPointer<ItemBeanProfile>,bool)"},
};

bool connectByName(QObject *sender, const char *signal, QObject *receiver, const char *slot)
{
    const int signalIndex = sender->metaObject()->indexOfSignal(QMetaObject::normalizedSignature(signal).constData());
    const int slotIndex = receiver->metaObject()->indexOfMethod(QMetaObject::normalizedSignature(slot).constData());
    if (signalIndex < 0 || slotIndex < 0)
        return false;
    return bool(QObject::connect(sender, sender->metaObject()->method(signalIndex), receiver,
                                 receiver->metaObject()->method(slotIndex), Qt::UniqueConnection));
}
}  // namespace

void TaveloDeck::wireKeyButton(QObject *button, bool smallWindowKey)
{
    // The board and the editors' board-item callbacks are separate components that meet by
    // their Qt signatures; a pair one side does not offer is left out and logged.
    for (const KeyWiring &wiring : kKeyWirings) {
        if (!connectByName(button, wiring.signal, &m_editors, wiring.slot))
            qCDebug(lcDeviceIo) << "Key button wiring not available:" << wiring.signal << "->" << wiring.slot;
    }
    if (!smallWindowKey)
        return;
    if (m_viewPorts.board)
        m_viewPorts.board->setupLayoutProcessor(button);
    // The status key's forwarding slot, or the selection slot it forwards to.
    if (!connectByName(&m_editors, "sigEncoderItemSelectedChanged(bool)", button, "onEncoderItemSelectedChanged(bool)")
        && !connectByName(&m_editors, "sigEncoderItemSelectedChanged(bool)", button, "onEncoderItemSelected(bool)"))
        qCDebug(lcDeviceIo) << "Status key takes no encoder selection changes";
}

void TaveloDeck::loadDeckControlView(const QString &serial)
{
    MainForm &f = m_form;
    const QString type = DeviceManager::instance().deviceType(serial);
    if (m_viewPorts.board)
        m_viewPorts.board->setupDeviceType(type);

    if (PlaySettingsMenus *menus = m_viewPorts.playSettings) {
        if (QWidget *button = menus->menuButton()) {
            button->setVisible(isKevraKey(type));
            if (button->isVisible()) {
                QTimer::singleShot(0, this, [this] {
                    if (m_viewPorts.playSettings)
                        m_viewPorts.playSettings->layoutPlaySettingsMenu();
                });
                menus->updateFirmwareUpdateDots();
            }
        }
        if (QWidget *button = menus->menuButtonV2()) {
            button->setVisible(isTurnlet(type));
            if (button->isVisible()) {
                QTimer::singleShot(0, this, [this] {
                    if (m_viewPorts.playSettings)
                        m_viewPorts.playSettings->layoutPlaySettingsMenuV2();
                });
                menus->updateFirmwareUpdateDots();
            }
        }
    }

    // Battery indicator of an accessory: only while the bridge reports it active.
    const auto accessoryActive = [this, &serial] {
        if (!m_accessoryLink.port())
            return false;
        const QList<DialDeviceInfo> devices = m_accessoryLink.port()->getAllDevices();
        return std::any_of(devices.cbegin(), devices.cend(),
                           [&serial](const DialDeviceInfo &info) { return info.flashId == serial && info.isActive; });
    };
    const auto showPage = [&f](const char *page) {
        if (QWidget *widget = devicePage(f.frame_11, page))
            f.frame_11->setCurrentWidget(widget);
    };

    if (isDial(type)) {
        showPage("frame_13");
        const bool active = m_accessoryLink.port()
            && std::any_of(m_accessoryLink.devices().cbegin(), m_accessoryLink.devices().cend(),
                           [&serial](const DialDeviceInfo &info) { return info.flashId == serial && info.isActive; });
        f.label_battery->setVisible(active);
    } else if (isTurnlet(type)) {
        showPage("frameTurnlet");
        f.label_battery->setVisible(accessoryActive());
    } else if (isKevraTalk(type)) {
        showPage("frameKevraTalk");
        f.label_battery->setVisible(accessoryActive());
    } else if (isKevraRing(type)) {
        showPage("frameKevraRing");
        f.label_battery->hide();
        if (m_viewPorts.accessories)
            m_viewPorts.accessories->resetRingMicStatuses();
    } else if (!isKevraKey(type)) {
        showPage("frame_17");
        f.label_battery->hide();

        const QJsonObject layout = DeviceManager::instance().deviceTypeInfo(serial).value(QStringLiteral("Layout")).toObject();
        m_layoutRows = layout.value(QStringLiteral("Rows")).toInt(0);
        setLayoutColumns(layout.value(QStringLiteral("Columns")).toInt(0));
        QStringList fixed = layout.value(QStringLiteral("FixedItem")).toObject().keys();
        if (!fixed.isEmpty()) {
            std::sort(fixed.begin(), fixed.end());
            m_fixedItemKey = fixed.first();
            qCDebug(lcDeviceIo) << "OnDeviceChanged FixedItem:" << m_fixedItemKey;
        }

        m_keyButtons.clear();
        if (DeviceViewBoard *board = m_viewPorts.board) {
            board->loadItems(serial, m_keyButtons);
            for (auto it = m_keyButtons.cbegin(); it != m_keyButtons.cend(); ++it) {
                if (QObject *button = it.value())
                    wireKeyButton(button, board->isSmallWindowKey(button));
            }
        }
        // New keys show the page already loaded for the device at once; a page loaded later
        // binds them again.
        if (m_deckBoardPort && m_viewPorts.board == m_deckBoardPort) {
            const QString profile = DeviceManager::instance().currentProfile(serial);
            const QString page = ProfileManager::instance()->currentPageUuid(serial, profile);
            m_deckBoardPort->rebindKeys(ItemBeanProfileManager::instance()->getPageProfile(serial, profile, page));
        }
    } else {
        showPage("frameKevraKey");
        const bool active = accessoryActive();
        f.label_battery->setVisible(active);
        if (!active)
            qCDebug(lcDeviceIo) << "loadDeckControlView not connect";
        if (m_viewPorts.accessories)
            m_viewPorts.accessories->updateKevraKeyImage(type);
    }

    // A device without a profile or page yet shows its controls empty: what the board, the deck's
    // extra-control strip or the panel still holds is the page of the device shown before. A
    // device with a page gets it from the strip's profile.
    const bool accessory = isTurnlet(type) || isKevraKey(type) || isKevraTalk(type) || isKevraRing(type);
    if (!accessory) {
        if (m_presenter)
            m_presenter->showPagelessBoard(serial);
    } else if (m_ports.board) {
        const QString profile = DeviceManager::instance().currentProfile(serial);
        if (ProfileManager::instance()->currentPageUuid(serial, profile).isEmpty())
            m_ports.board->showAccessoryProfiles(type, {});
    }

    if (m_profileStrip)
        m_profileStrip->update(serial);
}

void TaveloDeck::updatePluginList(bool visible)
{
    QWidget *tabs = m_form.widget_pluginListTab;
    if (!tabs)
        return;
    // isHidden, not isVisible: the tabs keep their own state while the window is not shown.
    const bool shown = !tabs->isHidden();
    if (visible == shown)
        return;
    tabs->setVisible(visible);
    if (m_viewPorts.catalogueTabs)
        m_viewPorts.catalogueTabs->selectType(QStringLiteral("Keypad"));
}

void TaveloDeck::setVerticalScrollBar(bool visible)
{
    QScrollBar *bar = m_form.scrollArea ? m_form.scrollArea->verticalScrollBar() : nullptr;
    if (!bar)
        return;
    bar->setStyleSheet(visible ? QStringLiteral("background-color: rgb(30, 31, 34);")
                               : QStringLiteral("QScrollBar::handle:vertical, QScrollBar::add-line:vertical, "
                                                "QScrollBar::sub-line:vertical { background: none;  border: none;}"));
}

void TaveloDeck::initProfileMainWidget()
{
    m_form.profile_tool->hide();
    m_form.frame->show();
    if (m_profileStrip) {
        m_profileStrip->deleteLater();
        m_profileStrip = nullptr;
    }
    if (!m_profileSwitchPipeline) {
        m_profileSwitchPipeline = new ProfileSwitchPipeline(this);
        connect(m_profileSwitchPipeline, &ProfileSwitchPipeline::applyRequested, this,
                [this](const QString &profile, const QString &serial) { OnProfileChanged(profile, serial); });
    }
    if (!m_profileStripFactory)
        return;
    m_profileStrip = m_profileStripFactory(this);
    if (!m_profileStrip)
        return;
    m_form.horizontalLayout_profile->addWidget(m_profileStrip);
    connect(m_profileStrip, &ProfileStrip::sigClicked, m_profileSwitchPipeline, &ProfileSwitchPipeline::request);
}

void TaveloDeck::initSearchLineEdit()
{
    QPushButton *clear = m_form.pushButton_2;
    QLineEdit *search = m_form.lineEdit;
    clear->hide();
    search->setContentsMargins(0, 0, 0, 0);
    connect(clear, &QPushButton::clicked, search, &QLineEdit::clear);
    connect(search, &QLineEdit::textChanged, this, [this, clear](const QString &text) {
        clear->setVisible(!text.isEmpty());
        if (m_deskClockSearch)
            m_deskClockSearch(text);
    });
}

void TaveloDeck::onTreeStartDrag(QString actionType, int start)
{
    const QString model = m_currentDeviceType;
    if (isDial(model)) {
        if (start == 0)
            EventBus::instance()->publish(DialActionDragBeginEvent{actionType});
        else
            EventBus::instance()->publish(DialActionDragEndEvent{actionType});
    } else if (isKevraKey(model) || isKevraTalk(model) || isKevraRing(model) || isTurnlet(model)) {
        // Slots are closed while the drag runs and open again when it ends.
        if (m_viewPorts.accessories)
            m_viewPorts.accessories->setSlotEnable(model, actionType, start != 0);
    }
}

void TaveloDeck::onSwitchProfile(QString Profile, QString deviceSN)
{
    if (deviceSN == mCurrentDeviceSN) {
        if (m_profileStrip)
            m_profileStrip->setCurrent(Profile);
    } else {
        OnProfileChanged(Profile, deviceSN);
    }
    AppContext *context = Common::getAppContext();
    if (!m_desktopToasts || !context || !context->getPopupSwitchProfile())
        return;
    const QString text = QStringLiteral("[%1]").arg(DeviceManager::instance().deviceInfo(deviceSN).name)
        + QLatin1Char('\n') + tr("当前预设为：") + QLatin1Char('\n') + Profile;
    m_desktopToasts->showToast(QPixmap(QStringLiteral(":/TaveloDeck/resource/logo.png")), text, 2000);
}

void TaveloDeck::onSetSizeWindows()
{
    setMaximumSize(16777215, 16777215);
    if (findChild<ScreenFit::MinimumKeeper *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    // Room for the board, the key's settings and the catalogue side by side, where the screen's
    // free area holds it. Below that the key's settings give up the height the window lacks and
    // scroll, down to their heading and first fields, and then the device pages do
    // (DeviceAreaFit); the device's side gives up the width, down to the dial's board, so that the
    // catalogue keeps its whole width inside the window.
    static constexpr int kDeviceWidth = 704;
    static constexpr int kDeviceLeast = 560;
    const QSize wanted(1280, 768);
    new ScreenFit::MinimumKeeper(this, wanted, [this, wanted](const QSize &least) {
        if (QStackedWidget *pages = m_form.frame_11) {
            const int width = std::max(kDeviceLeast, kDeviceWidth - (wanted.width() - least.width()));
            pages->setMinimumWidth(width);
            for (int i = 0; i < pages->count(); ++i)
                pages->widget(i)->setMinimumWidth(width);
        }
    });
}

void TaveloDeck::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // A window manager keeps the window at its minimum size; where none reads the size hints, a
    // smaller size the window system imposed is taken back, so the layout never has to fit it.
    if (!isVisible() || isMinimized() || isFullScreen())
        return;
    const QSize least = event->size().expandedTo(minimumSize());
    if (least != event->size()) {
        QMetaObject::invokeMethod(
            this, [this] {
                const QSize fitting = size().expandedTo(minimumSize());
                if (fitting != size())
                    resize(fitting);
            },
            Qt::QueuedConnection);
    }
}

bool TaveloDeck::applyDeviceManagementForCurrent(const QString &model)
{
    Q_UNUSED(model)
    m_form.toolButton_tikora->hide();
    // The stand-in deck stands for "no device": the device-management view replaces the editor.
    if (mCurrentDeviceSN == WindowDeviceList::virtualDeviceSerial()) {
        m_form.itemPanel->hide();
        setDeviceManagementShow(true);
        return true;
    }
    m_form.itemPanel->show();
    setDeviceManagementShow(false);
    return false;
}

void TaveloDeck::showDeviceView(const QString &name, const QString &serial, const QString &model)
{
    const bool accessory = isDial(model) || isTurnlet(model) || isKevraKey(model) || isKevraTalk(model)
        || isKevraRing(model);
    const bool catalogueTabs = isDial(model) || isTurnlet(model) || isKevraKey(model)
        || model.contains(QLatin1String("Q310X"), Qt::CaseInsensitive);
    bool connected = false;
    if (accessory) {
        connected = m_accessoryLink.port()
            && std::any_of(m_accessoryLink.devices().cbegin(), m_accessoryLink.devices().cend(),
                           [&serial](const DialDeviceInfo &info) { return info.flashId == serial && info.isActive; });
    } else {
        connected = m_hidDevices.contains(serial);
    }
    m_deviceList.setDeviceToolConnected(connected);
    m_form.device_tool->setText(connected ? tr("已连接") : tr("未连接"));

    if (m_deviceList.lastShownSerial() == serial) {
        // The view exists: only an accessory gets its key functions again.
        if (isDial(model)) {
            if (m_presenter)
                m_presenter->onDialDeviceConnected(serial);  // the presenter finds the dial by serial
        } else if (accessory && m_viewPorts.accessories) {
            m_viewPorts.accessories->loadButtonFunctions(model);
        }
        return;
    }
    m_deviceList.setLastShownSerial(serial);
    updatePluginList(catalogueTabs);
    m_form.lb_deviceName->setText(name);
    m_form.device_tool->setToolTip(name);
    emit m_deviceList.OnSetDeviceName(name, serial);
    loadDeckControlView(serial);
}
