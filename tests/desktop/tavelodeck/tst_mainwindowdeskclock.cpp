#include "bundlehome.h"
#include "dialogtoast.h"
#include "tavelodeck.h"

#include <QToolButton>
#include <guidedialogs.h>
#include <tikoradevicemanager.h>
#include <translatorresources.h>

#include <appcontext.h>
#include <confirmdialogimpl.h>
#include <customwidgetaction.h>
#include <datapaths.h>
#include <cloudrecords.h>
#include <devicemanager.h>
#include <devicewatcherworker.h>

#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTimer>
#include <QTcpSocket>
#include <QTranslator>
#include <QScopeGuard>
#include <QSettings>
#include <QUdpSocket>
#include <devicewatchermanager.h>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTest>

#include <functional>
#include <memory>

namespace {
// Serials of 17 characters whose product code (index 5..8) names the desk clock.
const QString kClock = QStringLiteral("01AAAQZ35000000C1");
const QString kClock2 = QStringLiteral("01AAAQZ35000000C2");

class FakeClockManager : public TikoraDeviceManagerPort
{
public:
    DeviceTikoraInfo getDeviceInfoBySn(const QString &sn) const override { return clocks.value(sn); }
    QString nameDeviceTikoraBySn(const QString &sn) const override { return clocks.value(sn).name; }
    bool isDeviceOnlineBySn(const QString &sn) const override { return clocks.value(sn).online; }
    void checkBluetoothAndShowWifiGuide() override { ++guides; }

    void addClock(const QString &sn, const QString &name, quint16 port, bool online = true)
    {
        DeviceTikoraInfo info;
        info.name = name;
        info.mac = QStringLiteral("aabbcc000001");
        info.reportedMac = QStringLiteral("AA:BB:CC:00:00:01");
        info.sn = sn;
        info.ip = QHostAddress(QStringLiteral("127.0.0.1"));
        info.port = port;
        info.lastSeen = QDateTime::currentMSecsSinceEpoch();
        info.online = online;
        clocks.insert(sn, info);
    }

    QHash<QString, DeviceTikoraInfo> clocks;
    int guides = 0;
};

class FakeClockModule : public TikoraModulePort
{
public:
    void setModel(const QString &sn, const QString &model) override { calls << QStringLiteral("model %1 %2").arg(sn, model); }
    void loadDataFromDevice(const QString &sn, const QString &address, quint16 port) override
    {
        calls << QStringLiteral("load %1 %2:%3").arg(sn, address).arg(port);
    }
    QWidget *getConfigPanel() override { return &panel; }
    QWidget *getCustomTreeView() override { return &tree; }
    void setDevice(const QString &sn, bool isCurrent) override
    {
        calls << QStringLiteral("device %1 %2").arg(sn).arg(isCurrent);
    }
    void setDeviceConnectState(const QString &sn, bool connected) override
    {
        calls << QStringLiteral("connected %1 %2").arg(sn).arg(connected);
    }
    void setUpdateButtonVisible(const QString &sn, bool visible) override
    {
        calls << QStringLiteral("button %1 %2").arg(sn).arg(visible);
    }
    void setAutomaticFirmwareCheckDevice(const QString &sn) override { calls << QStringLiteral("check ") + sn; }

    QStringList calls;
    QWidget panel;
    QWidget tree;
};

class FakeDialog : public DeviceSettingsDialogView
{
public:
    void setSerialNum(const QString &v) override { calls << QStringLiteral("serial=") + v; }
    void setFirmware(const QString &, bool) override {}
    void setDongleSerialNum(const QString &) override {}
    void setDongleFirmwareVersion(const QString &) override {}
    void setDeviceType(const QString &v) override { calls << QStringLiteral("type=") + v; }
    void setHardwareVersion(const QString &, bool) override {}
    void setMotorLevel(bool) override {}
    void setKevraMicUpdateBtn(bool, const QString &) override {}
    void setKevraDongleUpdateBtn(bool, const QString &) override {}
    QStringList calls;
};

// The desk clock's LAN API on loopback: answers POST /update with a configurable reply.
class FakeClockApi : public QObject
{
public:
    FakeClockApi()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                auto buffer = std::make_shared<QByteArray>();
                QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    if (end < 0)
                        return;
                    qsizetype length = 0;
                    for (const QByteArray &line : buffer->left(end).split('\n')) {
                        if (line.toLower().startsWith("content-length:"))
                            length = line.mid(15).trimmed().toLongLong();
                    }
                    if (buffer->size() < end + 4 + length)
                        return;
                    paths << QString::fromLatin1(buffer->split(' ').value(1));
                    bodies << QJsonDocument::fromJson(buffer->mid(end + 4, length)).object();
                    buffer->clear();
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                  + QByteArray::number(reply.size()) + "\r\nConnection: close\r\n\r\n" + reply);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_server.serverPort(); }

    QByteArray reply = R"({"code":200,"message":"OTA update started"})";
    QStringList paths;
    QList<QJsonObject> bodies;

private:
    QTcpServer m_server;
};

FirmwareInfo entry(const QString &version, const QString &url = QStringLiteral("http://cdn.invalid/fw.bin"))
{
    return FirmwareInfo{version, url, 1024, QStringLiteral("0123456789abcdef0123456789abcdef")};
}

// Calls step on the open toast every 20 ms until it returns true; ends any toast that is left.
void whileToastRuns(TaveloDeck &window, QTimer &timer, std::function<bool(DialogToast *)> step)
{
    QObject::connect(&timer, &QTimer::timeout, &window, [&window, step] {
        if (DialogToast *toast = window.findChild<DialogToast *>()) {
            if (toast->isVisible())
                step(toast);
        }
    });
    timer.start(20);
}

// Answers the next modal notice and returns its text.
void answerNotices(QTimer &timer, QStringList &texts)
{
    QObject::connect(&timer, &QTimer::timeout, &timer, [&texts] {
        if (auto *notice = qobject_cast<ConfirmDialogImpl *>(QApplication::activeModalWidget())) {
            QTextDocument shown;
            shown.setHtml(notice->getContentLabel()->text());
            texts << shown.toPlainText();
            notice->accept();
        }
    });
    timer.start(20);
}
}  // namespace

// The desk clock joining the device list, and its firmware update over the LAN.
class tst_MainWindowDeskClock : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void modelComesFromTheSerial_data();
    void modelComesFromTheSerial();
    void clockJoinsTheDeviceListOnce();
    void newClockBecomesCurrentOnlyBesideAnotherDevice();
    void rowFollowsTheClocksOnlineState();
    void switchingKeepsEachRowsName();
    void moduleFollowsTheAnnouncementAndPanelsStartHidden();
    void wifiSearchGoesThroughTheManager();
    void deviceChangesReachTheModule();
    void automaticOfferIsAskedThenHandedOn();

    void nothingToInstallIsANotice_data();
    void nothingToInstallIsANotice();
    void updateIsRequestedFromTheClock_data();
    void updateIsRequestedFromTheClock();
    void oneRunAtATime();
    void unknownClockEndsTheRun();
    void transportErrorEndsTheRun();
    void aRefusalStopsTheProgress_data();
    void aRefusalStopsTheProgress();
    void lanDiscoveryRunsWithTheWindow();
    void lanWatcherThatCannotStartIsTold();

private:
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
};

void tst_MainWindowDeskClock::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
}

void tst_MainWindowDeskClock::init()
{
    DeviceManager &devices = DeviceManager::instance();
    for (const QString &serial : devices.deviceList())
        devices.removeDeviceByUUID(serial);
}

void tst_MainWindowDeskClock::modelComesFromTheSerial_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("model");
    QTest::newRow("clock code") << kClock << "WM415";
    QTest::newRow("code at index 5, 17 characters") << "01AAAQZ31000000C1"
                                                    << "Q310";
    QTest::newRow("unknown code") << "01AAAZZ99000000C1"
                                  << "WM415";
    QTest::newRow("16 characters") << "01AAAQZ31000000C"
                                   << "WM415";
}

void tst_MainWindowDeskClock::modelComesFromTheSerial()
{
    QFETCH(QString, serial);
    QFETCH(QString, model);
    QCOMPARE(TaveloDeck::deskClockModelOfSerial(serial), model);
}

void tst_MainWindowDeskClock::clockJoinsTheDeviceListOnce()
{
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    QSignalSpy imports(&window, &TaveloDeck::defaultProfileImportRequested);
    manager.addClock(kClock, QString(), 8080);  // the watcher knows no name for it

    emit manager.deviceTikoraConnected(QStringLiteral("AA:BB"), kClock);
    emit manager.deviceTikoraConnected(QStringLiteral("AA:BB"), kClock);
    const QList<DeviceInfo> listed = DeviceManager::instance().deviceInfosList();
    QCOMPARE(std::count_if(listed.cbegin(), listed.cend(), [](const DeviceInfo &d) { return d.uuid == kClock; }), 1);
    QCOMPARE(DeviceManager::instance().deviceType(kClock), QStringLiteral("WM415"));
    QVERIFY(window.deviceAction(kClock));
    // Without a name from the watcher it is listed under its model's name.
    QCOMPARE(window.deviceAction(kClock)->data().value<DeviceInfo>().name, QStringLiteral("WM415"));
    QCOMPARE(imports.size(), 1);

    // The device list is searched without regard to case.
    QVERIFY(window.isExistsCheckDeviceList(kClock.toLower()));
    emit manager.deviceTikoraConnected(QStringLiteral("AA:BB"), kClock.toLower());
    QCOMPARE(DeviceManager::instance().deviceInfosList().size(), listed.size());
}

void tst_MainWindowDeskClock::newClockBecomesCurrentOnlyBesideAnotherDevice()
{
    TaveloDeck window;
    FakeClockManager manager;
    FakeDialog dialog;
    window.setupDeviceTikoraManager(&manager);
    window.setDeviceSettingsDialog(&dialog);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080);
    manager.addClock(kClock2, QStringLiteral("Desk"), 8081);

    // The only row: not selected.
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    QVERIFY(window.currentDeviceSerial() != kClock);

    // A second row: the new clock is selected and the settings dialog shows it.
    emit manager.deviceTikoraConnected(QStringLiteral("AA:02"), kClock2);
    QCOMPARE(window.currentDeviceSerial(), kClock2);
    QCOMPARE(window.currentDeviceType(), QStringLiteral("WM415"));
    QCOMPARE(dialog.calls, (QStringList{QStringLiteral("serial=") + kClock2, QStringLiteral("type=WM415")}));

    // A row whose serial differs only in case is not selected.
    window.switchTikoraToCurrentDevice(kClock.toLower());
    QCOMPARE(window.currentDeviceSerial(), kClock2);
    window.switchTikoraToCurrentDevice(kClock);
    QCOMPARE(window.currentDeviceSerial(), kClock);
}

void tst_MainWindowDeskClock::rowFollowsTheClocksOnlineState()
{
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080, false);
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    CustomWidgetAction *row = window.deviceAction(kClock);
    QVERIFY(row);
    const auto inOnlineSection = [&window, row] {
        const QList<QAction *> entries = window.deviceMenu()->actions();
        const auto separator = std::find_if(entries.cbegin(), entries.cend(), [](QAction *a) { return a->isSeparator(); });
        return entries.indexOf(row) < int(separator - entries.cbegin());
    };
    QVERIFY(!window.isDeviceOnline(kClock));
    QVERIFY(!inOnlineSection());

    manager.clocks[kClock].online = true;
    emit manager.deviceTikoraUpdateState(QStringLiteral("AA:01"), kClock);
    QVERIFY(window.isDeviceOnline(kClock));
    QVERIFY(inOnlineSection());
    QCOMPARE(row->connectionType(), ::ConnectionWifi);

    manager.clocks[kClock].online = false;
    emit manager.deviceTikoraUpdateState(QStringLiteral("AA:01"), kClock);
    QVERIFY(!inOnlineSection());
    QCOMPARE(row->connectionType(), ::ConnectionNone);

    // Without a device manager no clock is online.
    TaveloDeck bare;
    QVERIFY(!bare.checkTikoraDeviceOnlineStatus(kClock));
}

void tst_MainWindowDeskClock::switchingKeepsEachRowsName()
{
    // A deck and a clock in the device menu; the user opens the clock, then the deck again.
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080);
    const QString deck = QStringLiteral("01AAAQZ31000000C9");
    DeviceManager &devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Studio Deck"), QStringLiteral("Q310"), deck, QString());
    QVERIFY(devices.AddDeviceToProfile(deck, QStringLiteral("Q310")));
    devices.addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"), QStringLiteral("WM415"), kClock,
                                 QStringLiteral("AA:01"));
    window.AddDevice(devices.deviceInfo(deck));
    window.AddDevice(devices.deviceInfo(kClock));
    QVERIFY(window.deviceAction(deck) && window.deviceAction(kClock));
    window.activateDeviceAction(window.deviceAction(deck));
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Studio Deck"));

    window.activateDeviceAction(window.deviceAction(kClock));
    QCOMPARE(window.currentDeviceSerial(), kClock);
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Kitchen"));
    window.activateDeviceAction(window.deviceAction(deck));
    QCOMPARE(window.currentDeviceSerial(), deck);
    // Each row keeps its own name, and the header reads the deck's.
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Studio Deck"));
    QCOMPARE(window.deviceAction(deck)->text(), QStringLiteral("Studio Deck"));
    QCOMPARE(window.deviceAction(deck)->data().value<DeviceInfo>().name, QStringLiteral("Studio Deck"));
    QCOMPARE(window.deviceAction(kClock)->text(), QStringLiteral("Kitchen"));
    QCOMPARE(window.deviceAction(kClock)->data().value<DeviceInfo>().name, QStringLiteral("Kitchen"));
}

void tst_MainWindowDeskClock::moduleFollowsTheAnnouncementAndPanelsStartHidden()
{
    TaveloDeck window;
    FakeClockManager manager;
    FakeClockModule module;
    window.setupDeviceTikoraManager(&manager);
    window.addTikoraUI(&module);
    QVERIFY(window.tikoraConfigPanel()->isAncestorOf(&module.panel));
    QVERIFY(window.tikoraTree()->isAncestorOf(&module.tree));
    QVERIFY(window.tikoraConfigPanel()->isHidden());
    QVERIFY(window.tikoraTree()->isHidden());

    // Offline: the model is recorded, nothing is loaded; registration happens all the same.
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080, false);
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    QCOMPARE(module.calls, QStringList{QStringLiteral("model %1 WM415").arg(kClock)});
    QVERIFY(window.isExistsCheckDeviceList(kClock));

    manager.clocks[kClock].online = true;
    emit manager.deviceTikoraConnected(QStringLiteral("AA:01"), kClock);
    QCOMPARE(module.calls.last(), QStringLiteral("load %1 127.0.0.1:8080").arg(kClock));
}

void tst_MainWindowDeskClock::deviceChangesReachTheModule()
{
    TaveloDeck window;
    FakeClockManager manager;
    FakeClockModule module;
    window.setupDeviceTikoraManager(&manager);
    window.addTikoraUI(&module);
    manager.addClock(kClock, QStringLiteral("Kitchen"), 8080, true);
    manager.addClock(kClock2, QStringLiteral("Desk"), 8081, false);
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"),
                                                   QStringLiteral("WM415"), kClock, QStringLiteral("AA:01"));
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Desk"),
                                                   QStringLiteral("WM415"), kClock2, QStringLiteral("AA:02"));
    window.setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("Kitchen"), QStringLiteral("WM415"), kClock,
                                                        QStringLiteral("WM415"), QString()});
    // The current clock, online: registered, shown, checked once and loaded from its LAN address.
    QCOMPARE(module.calls, QStringList({QStringLiteral("device %1 1").arg(kClock),
                                        QStringLiteral("button %1 0").arg(kClock),
                                        QStringLiteral("connected %1 1").arg(kClock),
                                        QStringLiteral("model %1 WM415").arg(kClock),
                                        QStringLiteral("check %1").arg(kClock),
                                        QStringLiteral("load %1 127.0.0.1:8080").arg(kClock)}));
    QVERIFY(window.tikoraConfigPanel()->isVisibleTo(&window));
    QVERIFY(window.tikoraTree()->isVisibleTo(&window));
    // The device button tells the clock's state, not the one of the device shown before it.
    QCOMPARE(window.form().device_tool->text(), QStringLiteral("已连接"));

    // Another clock, offline and not current: registered only; the button keeps the current one's.
    module.calls.clear();
    window.OnDeviceChanged(QStringLiteral("Desk"), kClock2);
    QCOMPARE(window.form().device_tool->text(), QStringLiteral("已连接"));
    QCOMPARE(module.calls, QStringList({QStringLiteral("device %1 0").arg(kClock2),
                                        QStringLiteral("connected %1 0").arg(kClock2),
                                        QStringLiteral("model %1 WM415").arg(kClock2)}));

    // The current device without a type ends the check.
    module.calls.clear();
    DeviceManager::instance().addDeviceIfNotExists(QString(), QStringLiteral("Nothing"), QString(),
                                                   QStringLiteral("NO-TYPE"), QString());
    window.setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("Nothing"), QString(),
                                                        QStringLiteral("NO-TYPE"), QString(), QString()});
    QCOMPARE(module.calls, QStringList({QStringLiteral("check ")}));
}

void tst_MainWindowDeskClock::automaticOfferIsAskedThenHandedOn()
{
    FakeClockApi api;
    QVERIFY(api.listen());
    api.reply = R"({"code":200,"message":"ok"})";
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    // The module as the start-up makes it.
    window.initTikoraModule();
    QObject *tikora = window.tikoraModule();
    QVERIFY(tikora);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port(), true);
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"),
                                                   QStringLiteral("WM415"), kClock, QStringLiteral("AA:01"));
    window.setCurrentProfileForCurrentDevice(DeviceInfo{QStringLiteral("Kitchen"), QStringLiteral("WM415"), kClock,
                                                        QStringLiteral("WM415"), QString()});
    // The module loads the online clock; its requests are not the update's.
    QTRY_VERIFY(api.paths.contains(QStringLiteral("/getBase")));
    const auto updates = [&api] { return api.paths.count(QStringLiteral("/update")); };

    const auto offer = [tikora](const QString &serial, bool whole) {
        UpdateResult result;
        result.needUpdate = true;
        result.mcu.version = QStringLiteral("1.2.0");
        result.mcu.downloadUrl = QStringLiteral("http://cdn.invalid/fw.bin");
        result.mcu.md5 = whole ? QStringLiteral("0123456789abcdef0123456789abcdef") : QString();
        result.mcu.size = 1024;
        QVERIFY(QMetaObject::invokeMethod(tikora, "automaticFirmwareUpdateAvailable", Q_ARG(QString, serial),
                                          Q_ARG(UpdateResult, result)));
    };
    QStringList asked;
    QTimer answering;
    connect(&answering, &QTimer::timeout, &window, [&asked] {
        if (auto *dialog = qobject_cast<ConfirmDialogImpl *>(QApplication::activeModalWidget())) {
            asked << dialog->objectName();
            dialog->accept();
        }
    });
    answering.start(20);
    // An image without its checksum, or another clock than the current one: dropped unasked.
    offer(kClock, false);
    offer(kClock2, true);
    QVERIFY(asked.isEmpty());
    QCOMPARE(updates(), 0);

    // A whole offer for the current clock is asked first, then runs the clock's update.
    QTimer driving;
    whileToastRuns(window, driving, [&updates](DialogToast *toast) {
        if (updates() == 0)
            return false;
        toast->accept();  // not waiting out the closing delay
        return true;
    });
    offer(kClock, true);
    QTRY_VERIFY(!window.isTikoraUpdateViewOpen());
    driving.stop();
    answering.stop();
    QCOMPARE(asked, QStringList{QStringLiteral("deskClockFirmwareOffer")});
    QCOMPARE(updates(), 1);
    const QJsonObject body = api.bodies.at(api.paths.indexOf(QStringLiteral("/update")));
    QCOMPARE(body.value(QStringLiteral("mcu")).toObject().value(QStringLiteral("size")).toInt(), 1024);
}

void tst_MainWindowDeskClock::wifiSearchGoesThroughTheManager()
{
    // The window's own onboarding manager takes the request: whatever this computer lacks, a
    // guide or the search window of that manager opens over the window.
    TaveloDeck bare;
    QVERIFY(bare.tikoraDeviceManager());
    int guides = 0;
    QTimer closer;
    connect(&closer, &QTimer::timeout, &bare, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            ++guides;
            dialog->reject();
        }
    });
    closer.start(20);
    emit bare.sigGetTikoraDeviceList();
    QTRY_VERIFY(guides > 0 || bare.tikoraDeviceManager()->scanGuideDialog());
    closer.stop();
    if (bare.tikoraDeviceManager()->scanGuideDialog())
        bare.tikoraDeviceManager()->scanGuideDialog()->close();

    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    emit window.sigGetTikoraDeviceList();
    QCOMPARE(manager.guides, 1);
}

void tst_MainWindowDeskClock::nothingToInstallIsANotice_data()
{
    QTest::addColumn<bool>("needUpdate");
    QTest::addColumn<bool>("mcuHasUrl");
    QTest::addColumn<QString>("notice");
    QTest::newRow("latest") << false << true << QStringLiteral("已是最新版本，不需要更新");
    QTest::newRow("entry without address") << true << false << QStringLiteral("暂无可用升级包，当前已是最新版本");
}

void tst_MainWindowDeskClock::nothingToInstallIsANotice()
{
    QFETCH(bool, needUpdate);
    QFETCH(bool, mcuHasUrl);
    QFETCH(QString, notice);
    FakeClockApi api;
    QVERIFY(api.listen());
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port());
    UpdateCheckResult result;
    result.needUpdate = needUpdate;
    result.mcu = entry(QStringLiteral("1.2.0"), mcuHasUrl ? QStringLiteral("http://cdn.invalid/m.bin") : QString());
    QStringList notices;
    QTimer answering;
    answerNotices(answering, notices);
    window.onTikoraUpdateCheckResult(kClock, result);
    QCOMPARE(notices, QStringList{notice});
    QVERIFY(!window.isTikoraUpdateViewOpen());
    QVERIFY(!window.findChild<DialogToast *>());
    QTest::qWait(50);
    QVERIFY(api.paths.isEmpty());
}

void tst_MainWindowDeskClock::updateIsRequestedFromTheClock_data()
{
    QTest::addColumn<bool>("withApp");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("duration");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");  // of the window; empty: the source words
    QTest::newRow("mcu only, started") << false << QByteArray(R"({"code":200,"message":"OTA update started"})") << 30
                                       << QStringLiteral("升级已开始，设备将自动更新并重启，请耐心等待") << QString();
    QTest::newRow("both, started") << true << QByteArray(R"({"code":200})") << 60
                                   << QStringLiteral("升级已开始，设备将自动更新并重启，请耐心等待") << QString();
    // A refusal is told with the clock's code, and its message after it when it sent one.
    QTest::newRow("refused, with the code and the message")
        << false << QByteArray(R"({"code":500,"message":"电量不足 <30%"})") << 30
        << QStringLiteral("升级启动失败: 时钟拒绝了请求(代码 500):电量不足 <30%") << QString();
    QTest::newRow("refused by a code alone, English")
        << false << QByteArray(R"({"code":4001})") << 30
        << QStringLiteral("Failed to start the update: The clock refused the request (code 4001)") << QStringLiteral("en");
    QTest::newRow("refused by a code alone, German")
        << false << QByteArray(R"({"code":4001})") << 30
        << QStringLiteral("Update konnte nicht gestartet werden: Die Uhr hat die Anfrage abgelehnt (Code 4001)")
        << QStringLiteral("de");
    QTest::newRow("refused with a message, German")
        << false << QByteArray(R"({"code":4001,"message":"battery low"})") << 30
        << QStringLiteral("Update konnte nicht gestartet werden: Die Uhr hat die Anfrage abgelehnt (Code 4001): battery low")
        << QStringLiteral("de");
}

void tst_MainWindowDeskClock::updateIsRequestedFromTheClock()
{
    QFETCH(bool, withApp);
    QFETCH(QByteArray, reply);
    QFETCH(int, duration);
    QFETCH(QString, text);
    QFETCH(QString, language);
    FakeClockApi api;
    QVERIFY(api.listen());
    api.reply = reply;
    TaveloDeck window;
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
        QCoreApplication::installTranslator(&translator);
    }
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port());
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    if (withApp)
        result.app = entry(QStringLiteral("2.0.0"), QStringLiteral("http://cdn.invalid/a.bin"));

    int shownDuration = 0;
    QString shown;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        shownDuration = toast->duration();
        if (toast->description() != text)
            return false;
        shown = toast->description();
        toast->accept();  // not waiting out the closing delay
        return true;
    });
    window.onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    QCOMPARE(shown, text);
    QCOMPARE(shownDuration, duration);
    QCOMPARE(api.paths, QStringList{QStringLiteral("/update")});
    const QJsonObject body = api.bodies.first();
    QCOMPARE(body.value(QStringLiteral("mcu")).toObject().value(QStringLiteral("downloadUrl")).toString(),
             QStringLiteral("http://cdn.invalid/fw.bin"));
    QCOMPARE(body.value(QStringLiteral("mcu")).toObject().value(QStringLiteral("size")).toInt(), 1024);
    QCOMPARE(body.contains(QStringLiteral("app")), withApp);
    QVERIFY(!window.isTikoraUpdateViewOpen());
}

void tst_MainWindowDeskClock::oneRunAtATime()
{
    FakeClockApi api;
    QVERIFY(api.listen());
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), api.port());
    UpdateCheckResult result;
    result.needUpdate = true;
    result.app = entry(QStringLiteral("2.0.0"));
    int toasts = 0;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        if (api.paths.isEmpty() || toasts)
            return false;
        // A second result while the run is open starts nothing.
        window.onTikoraUpdateCheckResult(kClock, result);
        toasts = window.findChildren<DialogToast *>().size();
        toast->accept();
        return true;
    });
    window.onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    QCOMPARE(toasts, 1);
    QTest::qWait(50);
    QCOMPARE(api.paths.size(), 1);
}

void tst_MainWindowDeskClock::unknownClockEndsTheRun()
{
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    window.onTikoraUpdateCheckResult(kClock, result);
    QVERIFY(window.isTikoraUpdateViewOpen());
    DialogToast *toast = window.findChild<DialogToast *>();
    QVERIFY(toast);
    QCOMPARE(toast->description(), QStringLiteral("获取设备信息失败，本次升级终止"));
    QTRY_VERIFY_WITH_TIMEOUT(!window.isTikoraUpdateViewOpen(), 10000);
    QTRY_VERIFY(!window.findChild<DialogToast *>());
}

void tst_MainWindowDeskClock::transportErrorEndsTheRun()
{
    // A port nobody listens on: the request fails at once.
    quint16 closedPort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        closedPort = probe.serverPort();
    }
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), closedPort);
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    QString shown;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        if (!toast->description().startsWith(QStringLiteral("网络错误，升级失败: ")))
            return false;
        shown = toast->description();
        return true;
    });
    QElapsedTimer clock;
    clock.start();
    window.onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    // The toast closes by itself a few seconds after the error, well before its 30 s run out.
    QVERIFY(shown.size() > QStringLiteral("网络错误，升级失败: ").size());
    QVERIFY(clock.elapsed() < 25000);
    QVERIFY(!window.isTikoraUpdateViewOpen());
}

void tst_MainWindowDeskClock::aRefusalStopsTheProgress_data()
{
    QTest::addColumn<bool>("clockUp");
    QTest::addColumn<QString>("told");
    QTest::newRow("the clock refuses") << true << QStringLiteral("升级启动失败: ");
    QTest::newRow("the clock cannot be reached") << false << QStringLiteral("网络错误，升级失败: ");
}

// The clock refused the update, or could not be asked: nothing updates, and the toast's bar stays
// where it was for the seconds the toast still shows the failure, rather than climb on as if the
// update ran.
void tst_MainWindowDeskClock::aRefusalStopsTheProgress()
{
    QFETCH(bool, clockUp);
    QFETCH(QString, told);
    FakeClockApi api;
    QVERIFY(api.listen());
    api.reply = QByteArray(R"({"code":4001,"message":"battery low"})");
    quint16 port = api.port();
    if (!clockUp) {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    TaveloDeck window;
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    manager.addClock(kClock, QStringLiteral("Kitchen"), port);
    UpdateCheckResult result;
    result.needUpdate = true;
    result.mcu = entry(QStringLiteral("1.2.0"));
    int atRefusal = -1;
    QList<int> after;
    QTimer driving;
    whileToastRuns(window, driving, [&](DialogToast *toast) {
        if (!toast->description().startsWith(told))
            return false;
        if (atRefusal < 0)
            atRefusal = toast->progress();
        else
            after << toast->progress();
        return true;
    });
    // The toast closes by itself, some seconds after the failure.
    window.onTikoraUpdateCheckResult(kClock, result);
    driving.stop();
    QVERIFY2(atRefusal >= 0, "the failure was not shown");
    QVERIFY(!after.isEmpty());
    QCOMPARE(after.last(), atRefusal);
    QVERIFY(!window.isTikoraUpdateViewOpen());
}

void tst_MainWindowDeskClock::lanDiscoveryRunsWithTheWindow()
{
    TaveloDeck window;
    QVERIFY(window.deskClockWatcher());
    QTRY_VERIFY_WITH_TIMEOUT(window.deskClockWatcher()->isWatching(), 20000);
    TikoraDeviceManagerPort *lan = window.deviceTikoraManager();
    QVERIFY(lan);

    // A clock announces itself on the clocks' port; the window learns it without onboarding.
    QUdpSocket clock;
    QVERIFY(clock.bind(QHostAddress(QStringLiteral("127.0.0.12")), 0));
    QVERIFY(QTest::qWaitFor([&] {
        clock.writeDatagram("Kitchen:AA-BB-CC-00-00-09:" + kClock.toUtf8(), QHostAddress(QStringLiteral("127.255.255.255")),
                            55555);
        return lan->isDeviceOnlineBySn(kClock);
    }, 20000));
    QCOMPARE(lan->nameDeviceTikoraBySn(kClock), QStringLiteral("Kitchen"));
    QCOMPARE(lan->getDeviceInfoBySn(kClock).ip, QHostAddress(QStringLiteral("127.0.0.12")));

    // An onboarding manager, once set, takes over the window's questions.
    FakeClockManager manager;
    window.setupDeviceTikoraManager(&manager);
    QCOMPARE(window.deviceTikoraManager(), &manager);
}

void tst_MainWindowDeskClock::lanWatcherThatCannotStartIsTold()
{
    // The clocks' broadcast port is taken by another program, and this machine has no network
    // on which to ask for clocks by multicast: the watcher cannot start, and the user is told
    // once, in the window. Its mDNS queries, which the other tests keep on loopback, go to the
    // network as the program's own default.
    // (The address is read when a window starts; an earlier window of this process set it.)
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    QSettings(loopbackservices::settingsFile(configHome), QSettings::IniFormat).remove(QStringLiteral("Tikora/mdnsAddress"));
    const DeviceWatcherWorker::MdnsEndpoint kept = DeviceWatcherWorker::mdnsEndpoint();
    DeviceWatcherWorker::setMdnsEndpoint({});
    const auto restore = qScopeGuard([configHome, kept] {
        loopbackservices::pointAtLoopback(configHome);
        DeviceWatcherWorker::setMdnsEndpoint(kept);
    });
    QUdpSocket taken;
    // The watcher of the test before may still be letting the port go.
    QVERIFY(QTest::qWaitFor([&taken] { return taken.bind(QHostAddress::AnyIPv4, 55555, QAbstractSocket::DontShareAddress); },
                            10000));
    TaveloDeck window;
    QStringList toasts;
    window.setToastFactory([&toasts](const QString &text, QWidget *, int) { toasts << text; });
    QVERIFY(window.deskClockWatcher());
    QTRY_COMPARE_WITH_TIMEOUT(toasts.size(), 1, 20000);
    QVERIFY2(toasts.first().contains(QStringLiteral("55555")), qPrintable(toasts.first()));
    // Started again, it fails again: the user has heard of it already.
    QStringList events;
    connect(window.deskClockWatcher(), &DeviceWatcherManager::errorOccurred, this, [&events] { events << "error"; });
    connect(window.deskClockWatcher(), &DeviceWatcherManager::watchingStatusChanged, this,
            [&events](bool watching) { events << (watching ? "watching" : "not watching"); });
    window.deskClockWatcher()->stopWatching();
    window.deskClockWatcher()->startWatching(0, 5);
    QTRY_VERIFY_WITH_TIMEOUT(events.indexOf("not watching", int(events.indexOf("error"))) > 0, 20000);
    QCOMPARE(toasts.size(), 1);
}

QTEST_MAIN(tst_MainWindowDeskClock)
#include "tst_mainwindowdeskclock.moc"
