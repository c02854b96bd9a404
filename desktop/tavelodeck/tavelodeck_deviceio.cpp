// The main window's side of the USB deck link: the HID device manager on its own thread, the
// table of open decks, the queued and direct ways of writing frames, and the frames the decks
// send (key events, device information, wake and font requests).

#include "tavelodeck.h"

#include "deckinusenotice.h"
#include "deviceiolog.h"
#include "senddataqueue.h"

#include <analytics.h>
#include <appcontext.h>
#include <common.h>
#include <commonutils.h>
#include <deckframecodec.h>
#include <devicecontrolregistry.h>
#include <devicemanager.h>
#include <hiddevice.h>
#include <hiddevicemanager.h>
#include <itembeanprofilemanager.h>
#include <profilepackagecache.h>
#include <profilemanager.h>
#include <customwidgetaction.h>
#include <settingdialog.h>
#include <settingscontroller.h>
#include <shutdown_mac.h>
#include <smallwininfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QActionGroup>
#include <QJsonParseError>
#include <QLabel>
#include <QToolButton>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace {
constexpr int kStatusKeyRow = 2;
constexpr int kStatusKeyColumn = 3;
// How long a page switch waits at most for the sender to take the new page's package.
constexpr std::chrono::microseconds kPageHandOverLimit{2000};
// How long a notice to every deck (the machine goes, the application's goodbye) waits at most
// for the frames queued before it and its own: the machine's sleep waits for it, and a deck that
// stopped reading holds each frame for its write time-out.
constexpr std::chrono::milliseconds kNoticeWrittenLimit{3000};

QString firstLineOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcDeviceIo) << "Failed to open file:" << path;
        return {};
    }
    return QString::fromUtf8(file.readLine()).trimmed();
}
} // namespace

void TaveloDeck::initDeviceIo()
{
    registerDeckFrameMetaType();
    m_deviceManegerThread = new QThread();
    m_deviceManegerThread->setObjectName(QStringLiteral("DeviceManager"));
    m_sendDataQueue = std::make_unique<SendDataQueue>();
    // A page shown again unchanged is sent as the archive built the first time.
    m_packageCache = std::make_shared<ProfilePackageCache>();
    m_packageScheduler = std::make_unique<ProfilePackageScheduler>(
        [packages = m_packageCache](const ProfilePackageSnapshot& snapshot) { return packages->build(snapshot); });
    m_screenLocked = false;
    m_systemSleeping = false;
    m_screenStateBits = 0;

    m_migration.init();
    ProfileManager::instance()->loadProfiles();

    loadCurrentDevice();
    connect(SmallWinInfo::instance(), &SmallWinInfo::updateValue, &m_statusScreen, &StatusScreen::OnUpdateValue);
    // Only the keys take the stored font: no deck is open yet, and nothing is stored again.
    ItemBeanProfileManager::instance()->setDefaultFont(startTitleFont(), false);
    m_statusScreen.SendSmallWindow();
}

void TaveloDeck::loadCurrentDevice()
{
    DeviceManager& devices = DeviceManager::instance();
    mCurrentDeviceSN = devices.currentDevice();
    m_currentDeviceType = devices.getDeviceType();
    if (!mCurrentDeviceSN.isEmpty() && m_currentDeviceType.isEmpty())
        m_currentDeviceType = devices.deviceType(mCurrentDeviceSN);
    qCDebug(lcDeviceIo) << "Current device at start:" << mCurrentDeviceSN << m_currentDeviceType;
}

QJsonObject TaveloDeck::startTitleFont() const
{
    DeviceManager& devices = DeviceManager::instance();
    QString owner = mCurrentDeviceSN;
    // A desk clock draws no key titles and has no font to choose: its settings entry must not
    // set the decks' titles.
    if (isTikora(devices.deviceType(owner))) {
        owner.clear();
        const QList<DeviceInfo> listed = devices.deviceInfosList();
        for (const DeviceInfo& info : listed) {
            if (info.uuid != WindowDeviceList::virtualDeviceSerial()
                && info.type.contains(QLatin1String("Q310"), Qt::CaseInsensitive)
                && !devices.storedFontStyler(info.uuid).isEmpty()) {
                owner = info.uuid;
                break;
            }
        }
    }
    // An empty record holds no font: the keys take the factory one.
    const QJsonObject font = devices.storedFontStyler(owner);
    return font.isEmpty() ? DeviceManager::defaultTitleFont() : font;
}

QJsonObject TaveloDeck::deckTitleFont(const QString& serial) const
{
    const QJsonObject own = DeviceManager::instance().storedFontStyler(serial);
    return own.isEmpty() ? ItemBeanProfileManager::instance()->getDefaultFont() : own;
}

void TaveloDeck::clearAllForceRelease()
{
    // Listeners drop what they hold per device (held hotkeys); nothing is sent to the devices.
    const QStringList decks = m_hidDevices.keys();
    for (const QString& serial : decks)
        emit deviceDisconnected(serial);
    const QList<DialDeviceInfo> accessories = m_accessoryLink.devices();
    for (const DialDeviceInfo& info : accessories)
        emit deviceDisconnected(info.flashId);
}

void TaveloDeck::SendAppExitData()
{
    Send_Data_Sn(0, DeckProtocol::APP_EXIT, QString(), QString());
}

void TaveloDeck::onSystemShutDown(int reason)
{
    if (reason != 1)
        return;
    // The decks hear that the computer goes even while the screen is locked; system sleep still
    // holds the link.
    const bool locked = m_screenLocked;
    m_screenLocked = false;
    Send_Data_Sn(0, DeckProtocol::SHUTDOWN, QString(), QString());
    m_screenLocked = locked;
}

void TaveloDeck::sayGoodbyeToDecks()
{
    if (ShutDown::m_state.load() == 1)
        onSystemShutDown(1);
    SendAppExitData();
}

void TaveloDeck::closeDeckLinks()
{
    if (!m_hidDeviceManager)
        return;
    const QMap<QString, QSharedPointer<HIDDevice>> decks = m_hidDeviceManager->connectedDevices_info();
    for (const QSharedPointer<HIDDevice>& deck : decks) {
        if (deck)
            deck->close();
    }
}

void TaveloDeck::stopDeviceManagerThread()
{
    if (m_deviceManegerThread && m_deviceManegerThread->isRunning()) {
        // The manager lives in that thread and is deleted there before the thread ends.
        if (m_hidDeviceManager)
            QMetaObject::invokeMethod(m_hidDeviceManager, "deleteLater", Qt::AutoConnection);
        m_deviceManegerThread->quit();
        if (!m_deviceManegerThread->wait(3000)) {
            qCWarning(lcDeviceIo) << "m_deviceManegerThread did not quit in time, forcing terminate.";
            m_deviceManegerThread->terminate();
            m_deviceManegerThread->wait();
        }
    }
    m_hidDeviceManager = nullptr;
    m_hidDevices.clear();
}

void TaveloDeck::releaseSendPaths()
{
    // The scheduler waits for a running build; the queue joins its worker and drops its tasks.
    m_packageScheduler.reset();
    m_sendDataQueue.reset();
    delete m_deviceManegerThread;
    m_deviceManegerThread = nullptr;
}

void TaveloDeck::InitHIDDeviceManager()
{
    m_hidDeviceManager = new HIDDeviceManager();
    m_hidDeviceManager->moveToThread(m_deviceManegerThread);
    connect(m_hidDeviceManager, &HIDDeviceManager::deviceConnected, this, &TaveloDeck::handleDeviceConnected,
            Qt::QueuedConnection);
    connect(m_hidDeviceManager, &HIDDeviceManager::deviceDisconnected, this, &TaveloDeck::handleDeviceDisconnected,
            Qt::QueuedConnection);
    connect(m_hidDeviceManager, &HIDDeviceManager::frameReceived, this, &TaveloDeck::OnDeckFrameReceived,
            Qt::QueuedConnection);
    connect(m_hidDeviceManager, &HIDDeviceManager::errorOccurred, this, &TaveloDeck::handleError,
            Qt::QueuedConnection);
    auto* inUse = new DeckInUseNotice(this);
    connect(m_hidDeviceManager, &HIDDeviceManager::deckInUse, inUse, &DeckInUseNotice::onDeckInUse, Qt::QueuedConnection);
    connect(m_hidDeviceManager, &HIDDeviceManager::deviceConnected, inUse, &DeckInUseNotice::onDeckConnected,
            Qt::QueuedConnection);
    m_deviceManegerThread->start(QThread::InheritPriority);
    // A deck already plugged in shows as connected at once, not after the first periodic rescan.
    QMetaObject::invokeMethod(m_hidDeviceManager, &HIDDeviceManager::scanDevices, Qt::QueuedConnection);
}

void TaveloDeck::synchronizeDeviceLists(QMap<QString, QSharedPointer<HIDDevice>>& own,
                                        const QMap<QString, QSharedPointer<HIDDevice>>& snapshot)
{
    for (auto it = own.begin(); it != own.end();) {
        if (!snapshot.contains(it.key()))
            it = own.erase(it);
        else
            ++it;
    }
    for (auto it = snapshot.cbegin(); it != snapshot.cend(); ++it)
        own.insert(it.key(), it.value());
}

void TaveloDeck::handleDeviceConnected(const QString& serial)
{
    qCInfo(lcDeviceIo) << "Device connected:" << serial;
    if (!m_hidDeviceManager)
        return;
    QMutexLocker lock(&m_hidDevicesMutex);
    synchronizeDeviceLists(m_hidDevices, m_hidDeviceManager->connectedDevices_info());
    ItemBeanProfileManager* model = ItemBeanProfileManager::instance();
    // Every open deck is greeted again, not only the one just plugged in.
    const QStringList serials = m_hidDevices.keys();
    for (const QString& s : serials) {
        SendDataToDeck(0, DeckProtocol::GETBASE, QString(), QString(), s);
        if (!m_deckReports.deckReported(s))
            awaitReport(s);
        if (isExistsCheckDeviceList(s))
            SendCurrentPageZip(s);
        if (!model->isContainsSmallWindowPage(s))
            model->setSmallWindowPage(s, 1);
        updateDeviceStatus(s, true, ConnectionUsb, false);
        m_deviceList.reorderDeviceInMenu(s);
        // Each deck its own title font.
        SendSmallWinInfoToDeck(0, DeckProtocol::KeyTitleFont,
                               QString::fromUtf8(QJsonDocument(deckTitleFont(s)).toJson(QJsonDocument::Indented)), s);
        // The shown deck's view follows; a deck that is not shown gets its current page.
        m_deviceList.OnDeviceChanged(m_deviceList.deviceName(s), s);
    }
    m_statusScreen.updateStatusSampling();
}

void TaveloDeck::handleDeviceDisconnected(const QString& serial)
{
    qCInfo(lcDeviceIo) << "Device disconnected:" << serial;
    m_hidDevices.remove(serial);
    m_pageLedger.noteLinkClosed(serial);
    // Plugged in again, the deck tells its device information anew, and its page waits for that
    // report as at a start: what its connection and its wake ask for goes out as one page, also
    // when nothing could be asked for it meanwhile (the machine asleep).
    m_pageLedger.holdPage(serial);
    m_deckReports.expectReportAgain(serial);
    endReportWait(serial);
    updateDeviceStatus(serial, false, ConnectionNone, false);
    m_deviceList.reorderDeviceInMenu(serial);
    m_statusScreen.updateStatusSampling();
    emit deviceDisconnected(serial);
}

void TaveloDeck::handleError(const QString& message)
{
    qCWarning(lcDeviceIo) << "HID device manager:" << message;
}

bool TaveloDeck::dropOpenDeck(const QString& serial)
{
    if (!m_hidDevices.contains(serial))
        return false;
    {
        QMutexLocker lock(&m_hidDevicesMutex);
        m_hidDevices.remove(serial);
    }
    emit deviceDisconnected(serial);
    return true;
}

bool TaveloDeck::isRunning(const QString& serial) const
{
    const QSharedPointer<HIDDevice> device = m_hidDevices.value(serial);
    if (device && device->getRunningState())
        return true;
    qCDebug(lcDeviceIo) << "device: " << serial << "is not running";
    return false;
}

QSharedPointer<HIDDevice> TaveloDeck::GetDeckHidCtrlForSn(const QString& serial) const
{
    return m_hidDevices.value(serial);
}

bool TaveloDeck::isExistsCheckDeviceList(const QString& serial) const
{
    if (serial.isEmpty())
        return false;
    const QList<DeviceInfo> devices = DeviceManager::instance().deviceInfosList();
    return std::any_of(devices.cbegin(), devices.cend(), [&serial](const DeviceInfo& info) {
        return info.uuid.compare(serial, Qt::CaseInsensitive) == 0;
    });
}

void TaveloDeck::updateDeviceStatus(const QString& serial, bool connected, ConnectionType type, bool battery)
{
    qCDebug(lcDeviceIo) << "updateDeviceStatus" << serial << "connected" << connected << "type" << type << "battery"
                        << battery << "current" << mCurrentDeviceSN;
    if (serial == mCurrentDeviceSN) {
        if (m_form.toolButton_tikora)
            m_form.toolButton_tikora->hide();
        if (m_form.label_battery)
            m_form.label_battery->setVisible(connected && battery);
        m_deviceList.setDeviceToolConnected(connected);
        if (m_form.device_tool)
            m_form.device_tool->setText(connected ? tr("已连接") : tr("未连接"));
        if (m_currentDeviceType.contains(QLatin1String("Q310"), Qt::CaseInsensitive)) {
            if (SettingsController* controller = m_settingsHost.existingController()) {
                controller->onDeckInfo(serial, connected ? m_deckReports.deckFirmwareVersion() : QString(),
                                       connected ? m_deckReports.deckHardwareVersion() : QString(), connected,
                                       true);
            }
        }
        // A connected device cannot be deleted; the stand-in deck keeps its own rule.
        SettingDialog *preferences = m_preferences.existingDialog();
        if (serial != WindowDeviceList::virtualDeviceSerial() && preferences)
            preferences->setDeleteDeviceButtonEnabled(!connected);
        if (connected) {
            checkActionRingGuideShow();
        } else if (preferences) {
            const QString none = tr("未检测到设备");
            preferences->setSerialNum(none);
            preferences->setFirmware(none, false);
            preferences->setDeviceType(none);
            preferences->setHardwareVersion(QString(), false);
        }
    }
    DeviceMenu* menu = m_deviceList.deviceRows();
    const QList<QAction*> rows = menu ? menu->group()->actions() : QList<QAction*>();
    for (QAction* action : rows) {
        auto* row = qobject_cast<CustomWidgetAction*>(action);
        if (!row || row->data().value<DeviceInfo>().uuid != serial)
            continue;
        row->setConnectionType(connected ? ::ConnectionType(type) : ::ConnectionNone);
        row->setShortcut(connected ? tr("已连接") : tr("未连接"));
        qCDebug(lcDeviceIo) << "Device row" << serial << "connection type" << (connected ? int(type) : 0);
        break;
    }
}

void TaveloDeck::SendDataToDeck(uint8_t commandCode, uint8_t protocolID, const QString& path, const QString& key,
                                const QString& serial)
{
    const bool notice = protocolID == 4 || protocolID == 5;
    if (!notice && !canProceed()) {
        qCDebug(lcDeviceIo) << "SendDataToDeck held back while locked or asleep, SN:" << serial
                            << "protocolID:" << protocolID;
        return;
    }
    if (!m_sendDataQueue) {
        qCWarning(lcDeviceIo) << "SendDataToDeck: no send-data queue, SN:" << serial;
        return;
    }
    qCDebug(lcDeviceIo) << "SendDataToDeck SN:" << serial << "protocolID:" << protocolID;
    m_pageLedger.noteSentToDeck(serial, protocolID, key, !path.isEmpty());
    m_sendDataQueue->enqueue(commandCode, protocolID, path, key, m_hidDevices.value(serial));
}

bool TaveloDeck::SendPackageToDeck(uint8_t commandCode, uint8_t protocolID, const QByteArray& archive,
                                   const QString& key, const QString& serial, std::function<void()> written)
{
    if (!canProceed()) {
        qCDebug(lcDeviceIo) << "SendPackageToDeck held back while locked or asleep, SN:" << serial
                            << "protocolID:" << protocolID;
        return false;
    }
    if (!m_sendDataQueue) {
        qCWarning(lcDeviceIo) << "SendPackageToDeck: no send-data queue, SN:" << serial;
        return false;
    }
    const QSharedPointer<HIDDevice> device = m_hidDevices.value(serial);
    if (protocolID == DeckProtocol::PagePackage && key.isEmpty()) {
        if (m_pageLedger.wasPageSent(serial, device, archive)) {
            qCInfo(lcDeviceIo) << "The deck has this page already; it is not sent again:" << serial;
            if (written)
                written();
            return true;
        }
        m_pageLedger.notePageSent(serial, device, archive);
    } else {
        m_pageLedger.noteSentToDeck(serial, protocolID, key, false);
    }
    if (protocolID == DeckProtocol::PagePackage) {
        // A page switch goes on with the page's follow-up (editors, board, the package snapshot)
        // on this thread; on two busy cores that work held the sender off the processor for
        // milliseconds. The sender takes the page first; the wait is bounded for a sender that
        // does not come.
        m_sendDataQueue->enqueueBytesAndHandOver(commandCode, protocolID, archive, key, m_hidDevices.value(serial),
                                                 kPageHandOverLimit, std::move(written));
        return true;
    }
    m_sendDataQueue->enqueueBytes(commandCode, protocolID, archive, key, m_hidDevices.value(serial));
    return true;
}

void TaveloDeck::sendToDeckSlot(uint8_t commandCode, uint8_t protocolID, QString strPath, QString strSn)
{
    if (!canProceed())
        return;
    const QSharedPointer<HIDDevice> device = m_hidDevices.value(strSn);
    if (!device)
        return;
    uint8_t* buffer = nullptr;
    size_t length = 0;
    if (!strPath.isEmpty() && !SendDataQueue::GenerateBufferEx(&buffer, length, strPath)) {
        qCWarning(lcDeviceIo) << "sendToDeckSlot: payload unreadable, nothing sent. protocolID:" << protocolID
                              << "path:" << strPath;
        return;
    }
    const std::unique_ptr<uint8_t[]> owned(buffer);
    m_pageLedger.noteSentToDeck(strSn, protocolID, QString(), !strPath.isEmpty());
    const int result = device->sendDataToDeck(commandCode, protocolID, buffer, length);
    qCDebug(lcDeviceIo) << "sendToDeckSlot lock" << m_screenLocked << "result" << result << "protocolID" << protocolID;
}

void TaveloDeck::sendToDeckSlot(uint8_t commandCode, uint8_t protocolID, QString strPath)
{
    sendToDeckSlot(commandCode, protocolID, strPath, QString());
}

void TaveloDeck::Send_Data_Sn(uint8_t commandCode, uint8_t protocolID, const QString& path, const QString&)
{
    if (!canProceed())
        return;
    if (!m_sendDataQueue) {
        qCWarning(lcDeviceIo) << "Send_Data_Sn: no send-data queue, protocolID:" << protocolID;
        return;
    }
    // Behind what is queued for the decks, not beside it: a page still waiting would otherwise
    // reach a deck after the notice that the machine goes, or after the goodbye.
    quint64 last = 0;
    const QList<DeviceInfo> devices = DeviceManager::instance().deviceInfosList();
    for (const DeviceInfo& info : devices) {
        const QSharedPointer<HIDDevice> device = m_hidDevices.value(info.uuid);
        if (!device)
            continue;
        m_pageLedger.noteSentToDeck(info.uuid, protocolID, QString(), !path.isEmpty());
        last = m_sendDataQueue->enqueue(commandCode, protocolID, path, QString(), device);
    }
    // Out before the caller goes on: the machine may sleep, or the links close, right after.
    if (last != 0 && !m_sendDataQueue->waitUntilWritten(last, kNoticeWrittenLimit))
        qCWarning(lcDeviceIo) << "Send_Data_Sn: not written within" << kNoticeWrittenLimit.count()
                              << "ms; it stays queued. protocolID:" << protocolID;
}

void TaveloDeck::Send_Small_Sn(uint8_t commandCode, uint8_t protocolID, const QString& text, const QString& serial)
{
    if (!serial.isEmpty()) {
        SendSmallWinInfoToDeck(commandCode, protocolID, text, serial);
        return;
    }
    const QList<DeviceInfo> devices = DeviceManager::instance().deviceInfosList();
    for (const DeviceInfo& info : devices)
        SendSmallWinInfoToDeck(commandCode, protocolID, text, info.uuid);
}

QString TaveloDeck::deckModelOfSerial(const QString& serial)
{
    return DeviceType_FORMAT_MAP.value(serial.mid(5, 4).toUpper(), QStringLiteral("Q310"));
}

void TaveloDeck::OnDeckFrameReceived(DeckFrame frame, QString deckserialnumber)
{
    const QString& serial = deckserialnumber;
    const uint8_t command = frame.commandCode;
    const uint8_t protocol = frame.protocolId;

    if (protocol == DeckProtocol::GETBASE) {
        if (command == 3) {
            const QString json = DeckFrameCodec::payloadText(frame);
            qCDebug(lcDeviceIo) << "Device information:" << json;
            const QString model = ParsingJson(json, serial);
            if (model.isEmpty()) {
                // Not a device-information reply this side can read: nothing is registered and
                // no firmware is judged against it.
                qCWarning(lcDeviceIo) << "Device information of" << serial << "unreadable; deck not registered";
            } else {
                endReportWait(serial);
                migrateOrRegisterDeck(model, serial);
                setDeviceInfo(model, serial);
                // A deck program that started afresh on the link (it greets the window as at its
                // start) shows its own pages: its page goes out as one held for its report.
                const QString run =
                    QJsonDocument::fromJson(json.toUtf8()).object().value(QStringLiteral("RunId")).toString();
                if (m_pageLedger.noteDeckReport(serial, run))
                    m_pageLedger.holdPage(serial);
                sendPageHeldForReport(serial);
                // The settings' device page shows the version this deck just reported.
                if (serial == mCurrentDeviceSN && m_currentDeviceType.contains(QLatin1String("Q310"), Qt::CaseInsensitive)) {
                    if (SettingsController* controller = m_settingsHost.existingController())
                        controller->onDeckInfo(serial, m_deckReports.deckFirmwareVersion(), m_deckReports.deckHardwareVersion(),
                                               true, true);
                }
            }
        } else {
            // The deck woke and asks for its page again. The page goes out unless the ledger
            // knows the deck still shows it; a program that started afresh behind a link that
            // stayed tells so by its report, which then sends the page.
            if (m_pageLedger.noteDeckAskedForPage(serial))
                SendDataToDeck(0, DeckProtocol::GETBASE, QString(), QString(), serial);
            SendCurrentPageZip(serial);
        }
        // The deck's own settings, whichever device is shown: a desk clock's never reach a deck.
        DeviceManager& devices = DeviceManager::instance();
        const int brightness = devices.storedBrightness(serial);
        if (brightness >= 0) {
            qCDebug(lcDeviceIo) << "PROTOCOL_CODE_GETBASE set Brightness is" << brightness;
            SendSmallWinInfoToDeck(0, DeckProtocol::Brightness, QString::number(brightness), serial);
        }
        const int sleepTime = devices.storedSleepTimeDeck(serial);
        if (sleepTime >= 0) {
            qCDebug(lcDeviceIo) << "PROTOCOL_CODE_GETBASE set SleepTime is" << sleepTime;
            SendSmallWinInfoToDeck(0, DeckProtocol::SleepTime, QString::number(sleepTime), serial);
        }
    } else if (protocol == DeckProtocol::PagePackage && command == 1) {
        const std::optional<DeckKey> key = DeckKey::fromPayload(frame.data);
        if (!key) {
            qCWarning(lcDeviceIo) << "Key frame of" << serial << "shorter than four bytes ignored";
            return;
        }
        // Rows and columns come from the sending deck's own layout, the shown one's only when
        // the deck's is unknown.
        int columns = DeviceManager::instance().getDeviceColumn(serial, m_layoutColumns);
        if (columns <= 0)
            columns = m_layoutColumns;
        if (columns <= 0) {
            qCWarning(lcDeviceIo) << "Key frame of" << serial << "ignored: layout without columns";
            return;
        }
        const int row = key->position / columns;
        const int column = key->position % columns;
        qCDebug(lcDeviceIo).noquote() << QStringLiteral("Keytap: key:%1 position:%2 type:%3 status:%4")
                                             .arg(int(key->key))
                                             .arg(int(key->position))
                                             .arg(int(key->type))
                                             .arg(int(key->status));
        AppContext* context = Common::getAppContext();
        const int ringStatus = context ? context->getActionRingStatus(serial) : 1;
        int pageKey = key->key;
        if (row == kStatusKeyRow && column == kStatusKeyColumn) {
            const QString solution = m_deckReports.solutionCode(serial);
            if (solution == QLatin1String("02") && ringStatus == 1) {
                if (key->status == 1)
                    emit sigActionRingToggleRequested(serial);
                return;
            }
            if (solution == QLatin1String("02")) {
                const QString model = deckModelOfSerial(serial);
                if ((model == QLatin1String("Q310H") || model == QLatin1String("Q310")) && pageKey == 100)
                    pageKey = 1;
            }
            ItemBeanProfileManager::instance()->setSmallWindowPage(serial, pageKey);
        }
        DeckKeyEvent event = DeviceControlRegistry::instance().keyEventFromInput(
            DeviceManager::instance().deviceType(serial), key->position, key->type, key->status);
        if (event.type == KEY_TYPE_NONE)
            event = Common::convertToKeyEvent(*key);
        emit sigDeckKeyEvent(serial, row, column, event);
    } else if (protocol == DeckProtocol::KeyTitleFont && command == 1) {
        // The deck asks for its own font, which need not be the shown deck's.
        OnDefaultFontChangedEx(deckTitleFont(serial), serial, true);
    }
    // Key frames have their own line above, written before the key is handled.
    if (protocol != DeckProtocol::PagePackage || command != 1) {
        qCDebug(lcDeviceIo).noquote() << QStringLiteral("COMMAND_CODE_D_RESPONSE machine answers commandCode:%1,protocolID=%2,SN=%3")
                                             .arg(int(command))
                                             .arg(int(protocol))
                                             .arg(serial);
    }
}

QString TaveloDeck::ParsingJson(const QString& json, const QString& serial)
{
    if (json.isEmpty())
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qCWarning(lcDeviceIo) << "JSON解析错误：" << error.errorString();
        return {};
    }
    if (!document.isObject()) {
        qCWarning(lcDeviceIo) << "JSON不是一个对象";
        return {};
    }
    const QJsonObject info = document.object();
    const QString deckSerial = info.value(QStringLiteral("SerialNumber")).toString().toLower();
    const QString firmware = info.value(QStringLiteral("Dversion")).toString();
    qCDebug(lcDeviceIo) << "Device Info:" << info;

    QString solution = QStringLiteral("01");
    QString model = QStringLiteral("Q310");
    if (deckSerial.size() == 17) {
        solution = deckSerial.left(2);
        model = deckModelOfSerial(deckSerial);
    } else {
        qCDebug(lcDeviceIo) << "sn length error!";
    }
    QString hardware;
    if (solution == QLatin1String("02") && info.contains(QStringLiteral("HardwareVersion"))) {
        hardware = info.value(QStringLiteral("HardwareVersion")).toString();
        qCDebug(lcDeviceIo) << "HardwareVersion Info :" << hardware;
    }
    m_deckReports.noteReport(serial, solution, deckSerial, firmware, hardware);
    qCDebug(lcDeviceIo) << "current device" << mCurrentDeviceSN << "link serial" << serial << "model" << model;
    if (serial == mCurrentDeviceSN)
        m_currentDeviceType = model;
    return model;
}

void TaveloDeck::setDeviceInfo(const QString& model, const QString& serial)
{
    if (m_firmwareUpdateStarted || !m_deckReports.hasDeviceInfo() || model.isEmpty())
        return;
    const QString solution = m_deckReports.solutionCode(serial);
    const QString folder = m_dataRoot + QStringLiteral("defProfile/") + model;
    if (solution == QLatin1String("02")) {
        m_localFirmwareVersionFile = folder + QStringLiteral("/bin/02/01/binversion");
        m_localFirmwarePackage = folder + QStringLiteral("/bin/02/01/bin.zip");
    } else {
        m_localFirmwareVersionFile = folder + QStringLiteral("/bin/01/binversion");
        m_localFirmwarePackage = folder + QStringLiteral("/bin/01/bin.zip");
    }
    m_localFirmwareVersion = firstLineOf(m_localFirmwareVersionFile);
    const QString deckFirmware = m_deckReports.deckFirmwareVersion();
    if (deckFirmware.isEmpty() || m_localFirmwareVersion.isEmpty())
        return;
    qCDebug(lcDeviceIo) << "setDeviceInfo bin currentVersion = " << deckFirmware
                        << "newVersion" << m_localFirmwareVersion;
    // Only a newer local firmware is sent: a deck is never downgraded, whatever its solution.
    if (Common::compareVersionString(deckFirmware, m_localFirmwareVersion) != Common::VersionLower)
        return;
    m_firmwareUpdateStarted = true;
    qCInfo(lcDeviceIo) << "setDeviceInfo bin Update";
    OnSendUpdateBin(m_localFirmwarePackage, serial);
}

void TaveloDeck::OnSendUpdateBin(QString packagePath, QString serial)
{
    if (packagePath.isEmpty())
        return;
    if (serial.isEmpty())
        serial = mCurrentDeviceSN;
    SendDataToDeck(0, DeckProtocol::UpdatePackage, packagePath, QString(), serial);
}
