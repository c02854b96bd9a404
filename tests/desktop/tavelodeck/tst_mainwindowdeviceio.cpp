#include "bundlehome.h"
#include "dispatchfakes.h"
#include "tavelodeck.h"

#include "simulateddeckpeer.h"

#include <appcontext.h>
#include <commonutils.h>
#include <deckframecodec.h>
#include <settingscontroller.h>
#include <settingswindow.h>
#include <modaldialogrunner.h>
#include <devicemanager.h>
#include <hiddevicemanager.h>
#include <itembeanprofilemanager.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
// Decks' serials as the simulated link reports them.
const QString kDeckA = QStringLiteral("01aaaqz31000000aa");
const QString kDeckB = QStringLiteral("01bbbqz31000000bb");
const QString kRingDeck = QStringLiteral("02cccqz31000000cc");

DeckFrame keyFrame(uint8_t key, uint8_t position, uint8_t type, uint8_t status, int payloadSize = 1014)
{
    QByteArray payload(payloadSize, '\0');
    const char bytes[4] = {char(key), char(position), char(type), char(status)};
    payload.replace(0, qMin(4, payloadSize), QByteArray(bytes, qMin(4, payloadSize)));
    DeckFrame frame = DeckFrameCodec::makeFrame(1, DeckProtocol::PagePackage, payload);
    return frame;
}

DeckFrame infoFrame(const QByteArray& json)
{
    QByteArray payload = json;
    payload.append(QByteArray(1014 - json.size(), '\0'));
    return DeckFrameCodec::makeFrame(3, DeckProtocol::GETBASE, payload);
}

struct ReadFrame
{
    uint8_t protocol = 0;
    QByteArray payload;
};

// Frames a stand-in deck has received within the time; only single-report frames are read whole.
QList<ReadFrame> readFrames(SimulatedDeckPeer& peer, int timeoutMs, bool keepStatusTexts = false)
{
    QList<ReadFrame> frames;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs) {
        const QByteArray report = peer.readReport(50);
        if (report.size() < 8 || uchar(report.at(0)) != 0x7C || uchar(report.at(1)) != 0x7C) {
            QCoreApplication::processEvents();
            continue;
        }
        const quint32 length = quint32(uchar(report.at(4))) | quint32(uchar(report.at(5))) << 8
            | quint32(uchar(report.at(6))) << 16 | quint32(uchar(report.at(7))) << 24;
        // The status timer writes its text every 5000 ms whatever a test does.
        if (uint8_t(report.at(3)) == DeckProtocol::StatusScreen && !keepStatusTexts)
            continue;
        frames.append({uint8_t(report.at(3)), report.mid(8, length)});
    }
    return frames;
}

// The page packages a stand-in deck receives before a marker sent after them down the same
// queue; "no marker" ends the list when the marker does not come.
QList<QByteArray> pagesBeforeMarker(SimulatedDeckPeer& peer, TaveloDeck& window, const QString& serial,
                                    const QByteArray& marker)
{
    window.SendPackageToDeck(0, DeckProtocol::KeyPackage, marker, QStringLiteral("marker"), serial);
    QList<QByteArray> pages;
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 10000) {
        const QByteArray report = peer.readReport(50);
        if (report.size() < 8 || uchar(report.at(0)) != 0x7C || uchar(report.at(1)) != 0x7C) {
            QCoreApplication::processEvents();
            continue;
        }
        const quint32 length = quint32(uchar(report.at(4))) | quint32(uchar(report.at(5))) << 8
            | quint32(uchar(report.at(6))) << 16 | quint32(uchar(report.at(7))) << 24;
        const QByteArray payload = report.mid(8, length);
        if (uint8_t(report.at(3)) == DeckProtocol::KeyPackage && payload == marker)
            return pages;
        if (uint8_t(report.at(3)) == DeckProtocol::PagePackage)
            pages << payload;
    }
    pages << "no marker";
    return pages;
}

QList<uint8_t> protocolsOf(const QList<ReadFrame>& frames)
{
    QList<uint8_t> protocols;
    for (const ReadFrame& frame : frames)
        protocols << frame.protocol;
    return protocols;
}
} // namespace

// The device I/O half of the main window against stand-in decks on the simulated link.
class tst_MainWindowDeviceIo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void frameIntake_data();
    void frameIntake();
    void deviceInformation_data();
    void deviceInformation();
    void firmwareNeverDowngrades_data();
    void firmwareNeverDowngrades();
    void statusText_data();
    void statusText();
    void lockAndPowerMasks();
    void decksHearLockSleepAndWake();
    void eachDeckGetsItsOwnStatusPage();
    void combineLocalGifPathStaysInItsFolder();
    void acceptProfileZipResult_data();
    void acceptProfileZipResult();
    void emptyPageSubmitsNothing();
    void settingsEditsReachTheirDeck();
    void connectedDeckIsNotDeleted();
    void clockAtStartLeavesDecksTheirOwnSettings_data();
    void clockAtStartLeavesDecksTheirOwnSettings();
    void pageOnShowActivatesItsPluginActions();
    void unchangedPageGoesOutAtOnce();
    void pageBuiltBeforeTheReportGoesOutOnReport();

private:
    bool openDecks(TaveloDeck& window, int count);

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    QString m_dataRoot;
    SimulatedDeckPeer m_peerA;
    SimulatedDeckPeer m_peerB;
};

void tst_MainWindowDeviceIo::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_dataRoot = prepareBundleHome(m_home);
    QVERIFY(!m_dataRoot.isEmpty());
    const QString decks = m_home.filePath(QStringLiteral("decks"));
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));

    DeviceManager& devices = DeviceManager::instance();
    devices.init();
    for (const QString& serial : {kDeckA, kDeckB, kRingDeck}) {
        devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), serial,
                                     QString());
        QVERIFY(devices.AddDeviceToProfile(serial, QStringLiteral("Q310")));
    }
    devices.setCurrentDevice(kDeckA);
}

// Each test's window finds the decks on fresh links: a window connects at its start, so the
// links of earlier windows may still wait to be taken.
void tst_MainWindowDeviceIo::init()
{
    const QString decks = m_home.filePath(QStringLiteral("decks"));
    m_peerA.stop();
    m_peerB.stop();
    QVERIFY(m_peerA.listen(decks + QLatin1Char('/') + kDeckA + QStringLiteral(".sock")));
    QVERIFY(m_peerB.listen(decks + QLatin1Char('/') + kDeckB + QStringLiteral(".sock")));
}

bool tst_MainWindowDeviceIo::openDecks(TaveloDeck& window, int count)
{
    // The deck link starts as the program's start-up starts it, after the plug-ins.
    window.startDeckLink();
    QMetaObject::invokeMethod(window.hidDeviceManager(), &HIDDeviceManager::scanDevices, Qt::QueuedConnection);
    if (!QTest::qWaitFor([&] { return window.openDecks().size() == count; }, 10000))
        return false;
    return m_peerA.acceptHost() && m_peerB.acceptHost();
}

void tst_MainWindowDeviceIo::frameIntake_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<int>("ringStatus");
    QTest::addColumn<int>("shownColumns");
    QTest::addColumn<int>("payloadSize");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("expected"); // "row,column,status", "ring", or "none"
    QTest::addColumn<int>("statusPage");  // the deck's status-screen page afterwards, -2 unchanged

    QTest::newRow("plain key press") << kDeckA << 1 << 5 << 1014 << 7 << 7 << 1 << "1,2,1" << -2;
    QTest::newRow("plain key release") << kDeckA << 1 << 5 << 1014 << 7 << 7 << 0 << "1,2,0" << -2;
    QTest::newRow("rows from the sending deck's layout, not the shown one's")
        << kDeckA << 1 << 4 << 1014 << 9 << 9 << 1 << "1,4,1" << -2;
    QTest::newRow("unknown deck and a shown layout without columns: no division by zero")
        << QStringLiteral("unlisted") << 1 << 0 << 1014 << 6 << 6 << 1 << "none" << -2;
    QTest::newRow("payload shorter than four bytes ignored") << kDeckA << 1 << 5 << 3 << 7 << 7 << 1 << "none" << -2;
    QTest::newRow("status key stores the page") << kDeckA << 1 << 5 << 1014 << 200 << 13 << 1 << "2,3,1" << 200;
    QTest::newRow("ring deck, ring on: press toggles the ring") << kRingDeck << 1 << 5 << 1014 << 2 << 13 << 1
                                                               << "ring" << -2;
    QTest::newRow("ring deck, ring on: release is dropped") << kRingDeck << 1 << 5 << 1014 << 2 << 13 << 0 << "none"
                                                           << -2;
    QTest::newRow("ring deck, ring off: knob page 100 becomes 1") << kRingDeck << 0 << 5 << 1014 << 100 << 13 << 1
                                                                 << "2,3,1" << 1;
}

void tst_MainWindowDeviceIo::frameIntake()
{
    QFETCH(QString, serial);
    QFETCH(int, ringStatus);
    QFETCH(int, shownColumns);
    QFETCH(int, payloadSize);
    QFETCH(int, key);
    QFETCH(int, position);
    QFETCH(int, status);
    QFETCH(QString, expected);
    QFETCH(int, statusPage);

    TaveloDeck window;
    window.setLayoutColumns(shownColumns);
    m_context->setActionRingConfig(serial, ringStatus);
    // The ring deck tells its solution code with its device information.
    window.ParsingJson(QStringLiteral("{\"SerialNumber\":\"%1\",\"Dversion\":\"2.0.3\"}").arg(serial), serial);
    ItemBeanProfileManager::instance()->setSmallWindowPage(serial, 7);

    QSignalSpy keys(&window, &TaveloDeck::sigDeckKeyEvent);
    QSignalSpy ring(&window, &TaveloDeck::sigActionRingToggleRequested);
    if (payloadSize < 4)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("shorter than four bytes")));
    if (shownColumns == 0)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("layout without columns")));
    window.OnDeckFrameReceived(keyFrame(uint8_t(key), uint8_t(position), 1, uint8_t(status), payloadSize), serial);

    if (expected == QLatin1String("none")) {
        QCOMPARE(keys.size(), 0);
        QCOMPARE(ring.size(), 0);
    } else if (expected == QLatin1String("ring")) {
        QCOMPARE(keys.size(), 0);
        QCOMPARE(ring.size(), 1);
        QCOMPARE(ring.at(0).at(0).toString(), serial);
    } else {
        QCOMPARE(ring.size(), 0);
        QCOMPARE(keys.size(), 1);
        const QStringList parts = expected.split(QLatin1Char(','));
        QCOMPARE(keys.at(0).at(0).toString(), serial);
        QCOMPARE(keys.at(0).at(1).toInt(), parts.at(0).toInt());
        QCOMPARE(keys.at(0).at(2).toInt(), parts.at(1).toInt());
        const DeckKeyEvent event = keys.at(0).at(3).value<DeckKeyEvent>();
        QCOMPARE(int(event.type), int(KEY_TYPE_KEY));
        QCOMPARE(int(event.status), parts.at(2).toInt());
    }
    QCOMPARE(ItemBeanProfileManager::instance()->getSmallWindowPage(serial), statusPage == -2 ? 7 : statusPage);
    m_context->setActionRingConfig(serial, 1);
}

void tst_MainWindowDeviceIo::deviceInformation_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("model");      // empty: nothing recorded
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QString>("hardware");

    QTest::newRow("serial of 17 characters, solution 01")
        << QByteArray(R"({"SerialNumber":"01AAAQZ32000000AA","Dversion":"2.0.3","HardwareVersion":"H1"})") << "Q310H"
        << "01" << "";
    QTest::newRow("solution 02 reports its hardware version")
        << QByteArray(R"({"SerialNumber":"02AAAQZ33000000AA","Dversion":"2.0.3","HardwareVersion":"H2"})") << "Q310X"
        << "02" << "H2";
    QTest::newRow("serial of 16 characters") << QByteArray(R"({"SerialNumber":"02AAAQZ330000000","Dversion":"1"})")
                                             << "Q310" << "01" << "";
    QTest::newRow("unknown product code") << QByteArray(R"({"SerialNumber":"01AAAZZ99000000AA","Dversion":"1"})")
                                          << "Q310" << "01" << "";
    QTest::newRow("no JSON") << QByteArray("not json at all") << "" << "" << "";
    QTest::newRow("JSON but no object") << QByteArray("[1,2,3]") << "" << "" << "";
}

void tst_MainWindowDeviceIo::deviceInformation()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, model);
    QFETCH(QString, solution);
    QFETCH(QString, hardware);

    TaveloDeck window;
    const QString link = QStringLiteral("link-serial");
    if (model.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("JSON")));
    QCOMPARE(window.ParsingJson(QString::fromUtf8(json), link), model);
    QCOMPARE(window.getSolutionCodeForDevice(link), solution);
    QCOMPARE(window.hasDeviceInfo(), !model.isEmpty());
    QCOMPARE(window.deckHardwareVersion(), hardware);
    if (!model.isEmpty())
        QCOMPARE(window.deckSerial(), QJsonDocument::fromJson(json).object().value(QStringLiteral("SerialNumber")).toString().toLower());

    // A reply that is no JSON registers nothing.
    const int before = DeviceManager::instance().deviceInfosList().size();
    if (model.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("JSON")));
    if (model.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable; deck not registered")));
    window.OnDeckFrameReceived(infoFrame(json), QStringLiteral("newdeck"));
    if (model.isEmpty()) {
        QTest::qWait(300);
        QCOMPARE(DeviceManager::instance().deviceInfosList().size(), before);
        return;
    }
    QTRY_COMPARE(DeviceManager::instance().deviceInfosList().size(), before + 1);
    QCOMPARE(DeviceManager::instance().deviceType(QStringLiteral("newdeck")), model);
    QVERIFY(DeviceManager::instance().removeDeviceByUUID(QStringLiteral("newdeck")));
}

void tst_MainWindowDeviceIo::firmwareNeverDowngrades_data()
{
    QTest::addColumn<QString>("serial");
    QTest::addColumn<QString>("deckVersion");
    QTest::addColumn<QString>("localVersion");
    QTest::addColumn<bool>("update");

    QTest::newRow("01: equal") << "01AAAQZ31000000AA" << "2.0.3" << "2.0.3" << false;
    QTest::newRow("01: deck newer is not downgraded") << "01AAAQZ31000000AA" << "2.0.4" << "2.0.3" << false;
    QTest::newRow("01: deck older") << "01AAAQZ31000000AA" << "2.0.2" << "2.0.3" << true;
    QTest::newRow("02: deck newer") << "02AAAQZ31000000AA" << "1.2.10" << "1.2.9" << false;
    QTest::newRow("02: missing part counts as 0") << "02AAAQZ31000000AA" << "1.2" << "1.2.1" << true;
}

void tst_MainWindowDeviceIo::firmwareNeverDowngrades()
{
    QFETCH(QString, serial);
    QFETCH(QString, deckVersion);
    QFETCH(QString, localVersion);
    QFETCH(bool, update);

    const QString folder = m_dataRoot + (serial.startsWith(QLatin1String("02")) ? QStringLiteral("defProfile/Q310/bin/02/01")
                                                                              : QStringLiteral("defProfile/Q310/bin/01"));
    QVERIFY(QDir().mkpath(folder));
    QFile version(folder + QStringLiteral("/binversion"));
    QVERIFY(version.open(QIODevice::WriteOnly | QIODevice::Truncate));
    version.write(localVersion.toUtf8() + "\n");
    version.close();

    TaveloDeck window;
    QCOMPARE(window.ParsingJson(QStringLiteral("{\"SerialNumber\":\"%1\",\"Dversion\":\"%2\"}").arg(serial, deckVersion),
                                QStringLiteral("link")),
             QStringLiteral("Q310"));
    window.setDeviceInfo(QStringLiteral("Q310"), QStringLiteral("link"));
    QCOMPARE(window.isDeckFirmwareUpdateStarted(), update);
}

void tst_MainWindowDeviceIo::statusText_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("date"); // "date", "week", "date week" or "" for the date field

    QTest::newRow("page 1") << 1 << "";
    QTest::newRow("clock with date and week") << 200 << "date week";
    QTest::newRow("clock with week") << 201 << "week";
    QTest::newRow("clock with date") << 202 << "date";
    QTest::newRow("knob page") << 100 << "";
    QTest::newRow("not a page kind") << 999 << "";
}

void tst_MainWindowDeviceIo::statusText()
{
    QFETCH(int, page);
    QFETCH(QString, date);

    TaveloDeck window;
    window.m_language = QStringLiteral("de_DE");
    window.OnUpdateValue(QStringLiteral("0"), QStringLiteral("41"), QStringLiteral("09:05:07"), QStringLiteral("3.5"));
    ItemBeanProfileManager::instance()->setSmallWindowPage(QStringLiteral("statusdeck"), page);
    const QStringList fields =
        window.buildSendDataString(QStringLiteral("statusdeck"), QStringLiteral("12"), QStringLiteral("41"),
                                   QStringLiteral("3.5"))
            .split(QLatin1Char('|'));
    QCOMPARE(fields.size(), 7);
    QCOMPARE(fields.at(0), QString::number(page));
    QCOMPARE(fields.at(1), QStringLiteral("12"));
    QCOMPARE(fields.at(2), QStringLiteral("41"));
    QCOMPARE(fields.at(3), QStringLiteral("09:05:07"));
    QCOMPARE(fields.at(4), QStringLiteral("3.5"));
    QVERIFY(fields.at(5) == QLatin1String("24H") || fields.at(5) == QLatin1String("12H"));
    const QDate today = QDate::currentDate();
    // The interface language, not the system's, names the date; a system in English shows it.
    const QLocale locale(window.m_language);
    if (date.isEmpty()) {
        QVERIFY(fields.at(6).isEmpty());
    } else if (date == QLatin1String("date week")) {
        QCOMPARE(fields.at(6), CommonUtils::getLocalizedDate(locale, today) + QLatin1Char(' ')
                                   + CommonUtils::getWeek(today, locale.name()));
    } else if (date == QLatin1String("week")) {
        QCOMPARE(fields.at(6), CommonUtils::getWeek(today, locale.name()));
        QVERIFY(!fields.at(6).isEmpty());
    } else {
        QCOMPARE(fields.at(6), CommonUtils::getLocalizedDate(locale, today));
        QVERIFY(!fields.at(6).isEmpty());
    }
}

void tst_MainWindowDeviceIo::lockAndPowerMasks()
{
    TaveloDeck window;
    // Lock, sleep, wake, unlock.
    window.handleScreenLocked(4);
    QVERIFY(window.isScreenLocked());
    window.handleScreenLocked(1);
    QCOMPARE(window.screenStateBits(), 5);
    QVERIFY(window.isScreenLocked()); // lifted only for the shutdown notice
    QVERIFY(window.isSystemSleeping());
    window.handleScreenUnlocked(2);
    QCOMPARE(window.screenStateBits(), 7);
    QVERIFY(!window.isSystemSleeping());
    QVERIFY(!window.canProceed());
    window.handleScreenUnlocked(8);
    QCOMPARE(window.screenStateBits(), 0);
    QVERIFY(window.canProceed());

    // Sleep and wake alone clear the mask at the wake.
    window.handleScreenLocked(1);
    QVERIFY(!window.canProceed());
    window.handleScreenUnlocked(2);
    QCOMPARE(window.screenStateBits(), 0);
    QVERIFY(window.canProceed());

    // Lock and unlock without sleep: 12, reset by the unlock.
    window.handleScreenLocked(4);
    QCOMPARE(window.screenStateBits(), 4);
    window.handleScreenUnlocked(8);
    QCOMPARE(window.screenStateBits(), 0);
}

// Edits in the settings window leave as frames for the deck they were made for: brightness and
// sleep time to the current deck, a font edit to its own deck only, whichever deck is shown.
// Settings > Device > Delete Device on a plugged-in deck only asks for the deck to be unplugged;
// once it is, the deletion asks, goes through and closes the settings on the deck's page.
void tst_MainWindowDeviceIo::connectedDeckIsNotDeleted()
{
    // A deck of its own, so that the decks of the other tests keep their records.
    const QString serial = QStringLiteral("01dddqz31000000dd");
    DeviceManager& devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), serial,
                                 QString());
    QVERIFY(devices.AddDeviceToProfile(serial, QStringLiteral("Q310")));
    SimulatedDeckPeer peer;
    QVERIFY(peer.listen(m_home.filePath(QStringLiteral("decks/")) + serial + QStringLiteral(".sock")));
    TaveloDeck window;
    QVERIFY(openDecks(window, 3));
    QVERIFY(peer.acceptHost());
    window.activateDeviceAction(window.deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);
    QVERIFY(window.isRunning(serial));
    window.openNewSettings(1);
    SettingsWindow* settings = window.existingSettingsWindow();
    QVERIFY(settings);
    QTRY_VERIFY(settings->isVisible());
    QStringList run;
    QStringList texts;
    ModalDialogRunner::setRunner([&](QDialog* dialog) {
        run << dialog->objectName();
        for (QLabel* label : dialog->findChildren<QLabel*>())
            texts << label->text();
        return int(QDialog::Accepted);
    });
    const auto runner = qScopeGuard([] { ModalDialogRunner::setRunner({}); });

    emit window.settingsController()->deleteDeviceRequested(serial);
    QCOMPARE(run, QStringList{QStringLiteral("deleteDeviceConnectedNotice")});
    QVERIFY2(texts.join('|').contains(QCoreApplication::translate("UiStrings", "请先断开再删除")), qPrintable(texts.join('|')));
    QVERIFY(!devices.deviceInfo(serial).uuid.isEmpty());
    QVERIFY(window.deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), serial);
    QVERIFY(settings->isVisible());

    // Unplugged: the same request asks and deletes, and the settings close.
    peer.stop();
    QTRY_VERIFY_WITH_TIMEOUT(!window.openDecks().contains(serial), 10000);
    run.clear();
    emit window.settingsController()->deleteDeviceRequested(serial);
    QCOMPARE(run, QStringList{QStringLiteral("deleteDeviceConfirm")});
    QVERIFY(devices.deviceInfo(serial).uuid.isEmpty());
    QVERIFY(!window.deviceAction(serial));
    QCOMPARE(window.currentDeviceSerial(), kDeckA);
    QVERIFY(!settings->isVisible());
}

void tst_MainWindowDeviceIo::settingsEditsReachTheirDeck()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    readFrames(m_peerA, 1500);
    readFrames(m_peerB, 200);
    window.installSettingsWindow();
    SettingsController* controller = window.settingsController();
    QVERIFY(controller);
    QCOMPARE(window.currentDeviceSerial(), kDeckA);
    controller->setCurrentDevice(QStringLiteral("Q310"), kDeckA, DeviceVariant::DeckRk);

    controller->onScreenBrightnessEdited(60);
    const QList<ReadFrame> brightness = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(brightness), QList<uint8_t>{DeckProtocol::Brightness});
    QCOMPARE(brightness.at(0).payload, QByteArray("60"));
    QCOMPARE(DeviceManager::instance().storedBrightness(kDeckA), 60);
    controller->onDeckStandbyEdited(30);
    const QList<ReadFrame> sleep = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(sleep), QList<uint8_t>{DeckProtocol::SleepTime});
    QCOMPARE(sleep.at(0).payload, QByteArray("30"));
    QCOMPARE(protocolsOf(readFrames(m_peerB, 200)), QList<uint8_t>{});

    // The settings were on deck B when a typed font size was flushed.
    const QJsonObject before = DeviceManager::instance().fontStyler();
    const QJsonObject font{{"FontName", "Source Han Sans SC"}, {"Size", 14}, {"Weight", 80},
                           {"Color", 0xFFFFFF}, {"Align", "top"}, {"ShowTitle", true}};
    controller->setCurrentDevice(QStringLiteral("Q310"), kDeckB, DeviceVariant::DeckRk);
    controller->onFontEdited(font);
    const QList<ReadFrame> onB = readFrames(m_peerB, 800);
    QCOMPARE(protocolsOf(onB), QList<uint8_t>{DeckProtocol::KeyTitleFont});
    QCOMPARE(onB.at(0).payload, QJsonDocument(font).toJson(QJsonDocument::Indented));
    QCOMPARE(protocolsOf(readFrames(m_peerA, 300)), QList<uint8_t>{});
    QCOMPARE(DeviceManager::instance().storedFontStyler(kDeckB), font);
    QCOMPARE(DeviceManager::instance().fontStyler(), before);

    // Each deck keeps its own font: an edit for the shown deck reaches it and no other.
    QJsonObject forA = font;
    forA.insert("Size", 18);
    controller->setCurrentDevice(QStringLiteral("Q310"), kDeckA, DeviceVariant::DeckRk);
    controller->onFontEdited(forA);
    const QList<ReadFrame> onA = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(onA), QList<uint8_t>{DeckProtocol::KeyTitleFont});
    QCOMPARE(onA.at(0).payload, QJsonDocument(forA).toJson(QJsonDocument::Indented));
    QCOMPARE(protocolsOf(readFrames(m_peerB, 300)), QList<uint8_t>{});

    // Deck B asking for its font hears its own; the shown deck hears nothing.
    window.OnDeckFrameReceived(DeckFrameCodec::makeFrame(1, DeckProtocol::KeyTitleFont, QByteArray(1014, '\0')),
                               kDeckB);
    const QList<ReadFrame> asked = readFrames(m_peerB, 800);
    QCOMPARE(protocolsOf(asked), QList<uint8_t>{DeckProtocol::KeyTitleFont});
    QCOMPARE(asked.at(0).payload, QJsonDocument(font).toJson(QJsonDocument::Indented));
    QCOMPARE(protocolsOf(readFrames(m_peerA, 300)), QList<uint8_t>{});
    QCOMPARE(DeviceManager::instance().fontStyler(), forA);

    // A deck plugged in greets every open deck again, each with its own font.
    window.handleDeviceConnected(kDeckB);
    const auto fontOf = [](const QList<ReadFrame>& frames) {
        for (const ReadFrame& frame : frames) {
            if (frame.protocol == DeckProtocol::KeyTitleFont)
                return frame.payload;
        }
        return QByteArray();
    };
    QCOMPARE(fontOf(readFrames(m_peerA, 1500)), QJsonDocument(forA).toJson(QJsonDocument::Indented));
    QCOMPARE(fontOf(readFrames(m_peerB, 300)), QJsonDocument(font).toJson(QJsonDocument::Indented));
}

void tst_MainWindowDeviceIo::clockAtStartLeavesDecksTheirOwnSettings_data()
{
    // A font value that is undefined leaves the entry without "Font"; an empty object is an empty
    // font record. The keys' font is what the keys start with; a deck without a font of its own
    // hears the keys' font, never the clock's.
    QTest::addColumn<QJsonValue>("clockFont");
    QTest::addColumn<QJsonObject>("deckAFont");
    QTest::addColumn<QJsonObject>("deckBFont");
    QTest::addColumn<QJsonObject>("keysFont");
    const QJsonObject deckFont{{"FontName", "Source Han Sans SC"}, {"Size", 12}, {"Weight", 80},
                               {"Color", 0xFF3EC8}, {"Align", "top"}, {"ShowTitle", true}};
    const QJsonObject otherDeckFont{{"FontName", "Source Han Sans SC"}, {"Size", 9}, {"Weight", 50},
                                    {"Color", 0x3E8CFF}, {"Align", "middle"}, {"ShowTitle", true}};
    const QJsonObject clockOwn{{"FontName", "Source Han Sans SC"}, {"Size", 16}, {"Weight", 80},
                               {"Color", 0x00FF00}, {"Align", "bottom"}, {"ShowTitle", true}};
    QTest::newRow("as registered") << QJsonValue(DeviceManager::defaultTitleFont()) << deckFont << otherDeckFont
                                   << deckFont;
    QTest::newRow("no font record") << QJsonValue(QJsonValue::Undefined) << deckFont << otherDeckFont << deckFont;
    QTest::newRow("empty font record") << QJsonValue(QJsonObject()) << deckFont << otherDeckFont << deckFont;
    QTest::newRow("no deck with a stored font: the factory font")
        << QJsonValue(clockOwn) << QJsonObject() << QJsonObject() << DeviceManager::defaultTitleFont();
    QTest::newRow("a deck with an empty font record beside a clock with a font")
        << QJsonValue(clockOwn) << QJsonObject() << otherDeckFont << otherDeckFont;
}

// A desk clock current at start-up lends the decks none of its settings: the keys start with a
// deck's title font (the factory one when no deck has one), each deck hears its own font, or the
// keys' when it has none, and its own brightness and sleep time, at its greeting, when it asks
// for its font, when it joins the list and in its device information; the title bar names the
// clock, and the start stores nothing over the clock's entry, whatever its font record holds.
void tst_MainWindowDeviceIo::clockAtStartLeavesDecksTheirOwnSettings()
{
    QFETCH(QJsonValue, clockFont);
    QFETCH(QJsonObject, deckAFont);
    QFETCH(QJsonObject, deckBFont);
    QFETCH(QJsonObject, keysFont);
    const QString clock = QStringLiteral("01AAAQZ35000000C7");
    DeviceManager& devices = DeviceManager::instance();
    QMap<QString, QJsonObject> fontsBefore;
    for (const QString& deck : {kDeckA, kDeckB, kRingDeck})
        fontsBefore.insert(deck, devices.storedFontStyler(deck));
    const int brightnessBefore = devices.storedBrightness(kDeckA);
    const int brightnessBBefore = devices.storedBrightness(kDeckB);
    const auto restore = qScopeGuard([&] {
        devices.removeDeviceByUUID(clock);
        devices.setCurrentDevice(kDeckB);
        devices.setBrightness(brightnessBBefore);
        devices.setCurrentDevice(kDeckA);
        devices.setBrightness(brightnessBefore);
        for (auto it = fontsBefore.cbegin(); it != fontsBefore.cend(); ++it)
            QVERIFY(devices.storeFontStyler(it.key(), it.value()));
    });
    QVERIFY(devices.storeFontStyler(kDeckA, deckAFont));
    QVERIFY(devices.storeFontStyler(kDeckB, deckBFont));
    // The deck no window opens has no font either where no deck has one.
    QVERIFY(devices.storeFontStyler(kRingDeck, deckAFont.isEmpty() && deckBFont.isEmpty() ? QJsonObject() : deckBFont));
    devices.setCurrentDevice(kDeckB);
    devices.setBrightness(55);
    devices.setCurrentDevice(kDeckA);
    devices.setBrightness(40);
    devices.setSleepTimeDeck(30);
    devices.addDeviceIfNotExists(QStringLiteral("WM415"), QStringLiteral("Kitchen"), QStringLiteral("WM415"), clock,
                                 QStringLiteral("AA:01"));
    QVERIFY(devices.AddDeviceToProfile(clock, QStringLiteral("WM415")));
    devices.setCurrentDevice(clock);
    // The clock's entry as an earlier run left it, with a brightness and a sleep time of its own.
    const QString settingFile = devices.configPath() + QStringLiteral("setting_source.json");
    const auto clockEntry = [&] {
        QFile file(settingFile);
        file.open(QIODevice::ReadOnly);
        for (const QJsonValue& entry : QJsonDocument::fromJson(file.readAll()).object().value("Devices").toArray()) {
            if (entry.toObject().value("CurrentDevice").toString() == clock)
                return entry.toObject();
        }
        return QJsonObject();
    };
    {
        QFile file(settingFile);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonObject settings = QJsonDocument::fromJson(file.readAll()).object();
        file.close();
        QJsonArray entries = settings.value("Devices").toArray();
        for (qsizetype i = 0; i < entries.size(); ++i) {
            QJsonObject entry = entries.at(i).toObject();
            if (entry.value("CurrentDevice").toString() != clock)
                continue;
            if (clockFont.isUndefined())
                entry.remove("Font");
            else
                entry.insert("Font", clockFont);
            entry.insert("Brightness", 77);
            entry.insert("SleepTime", 5);
            entries.replace(i, entry);
        }
        settings.insert("Devices", entries);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QJsonDocument(settings).toJson(QJsonDocument::Compact));
    }
    const QJsonObject storedClock = clockEntry();

    TaveloDeck window; // reads the files again, as a start does
    QCOMPARE(window.currentDeviceSerial(), clock);
    QCOMPARE(window.form().lb_deviceName->text(), QStringLiteral("Kitchen"));
    QCOMPARE(ItemBeanProfileManager::instance()->getDefaultFont(), keysFont);

    const auto payloadOf = [](const QList<ReadFrame>& frames, uint8_t protocol) {
        for (const ReadFrame& frame : frames) {
            if (frame.protocol == protocol)
                return frame.payload;
        }
        return QByteArray();
    };
    const auto fontText = [](const QJsonObject& font) { return QJsonDocument(font).toJson(QJsonDocument::Indented); };
    const QJsonObject heardByA = deckAFont.isEmpty() ? keysFont : deckAFont;
    const QJsonObject heardByB = deckBFont.isEmpty() ? keysFont : deckBFont;
    // Greeted, each deck hears its own font, or the keys'.
    QVERIFY(openDecks(window, 2));
    QCOMPARE(payloadOf(readFrames(m_peerA, 1500), DeckProtocol::KeyTitleFont), fontText(heardByA));
    QCOMPARE(payloadOf(readFrames(m_peerB, 300), DeckProtocol::KeyTitleFont), fontText(heardByB));
    // Asked for by deck A, the same font.
    window.OnDeckFrameReceived(DeckFrameCodec::makeFrame(1, DeckProtocol::KeyTitleFont, QByteArray(1014, '\0')),
                               kDeckA);
    QCOMPARE(payloadOf(readFrames(m_peerA, 800), DeckProtocol::KeyTitleFont), fontText(heardByA));
    // Deck A's device information brings its own brightness and sleep time, not the clock's.
    window.OnDeckFrameReceived(infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3"})"), kDeckA);
    const QList<ReadFrame> settings = readFrames(m_peerA, 1000);
    QCOMPARE(payloadOf(settings, DeckProtocol::Brightness), QByteArray("40"));
    QCOMPARE(payloadOf(settings, DeckProtocol::SleepTime), QByteArray("30"));
    // Deck B joining the list while the clock is current: its own font and brightness.
    window.installDeviceToList(QStringLiteral("Q310"), kDeckB);
    const QList<ReadFrame> joined = readFrames(m_peerB, 1500);
    QCOMPARE(payloadOf(joined, DeckProtocol::KeyTitleFont), fontText(heardByB));
    QCOMPARE(payloadOf(joined, DeckProtocol::Brightness), QByteArray("55"));
    QCOMPARE(window.currentDeviceSerial(), clock);
    QCOMPARE(clockEntry(), storedClock);
}

void tst_MainWindowDeviceIo::decksHearLockSleepAndWake()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    // The greeting: GETBASE and the title font.
    const QList<uint8_t> greeting = protocolsOf(readFrames(m_peerA, 1500));
    QVERIFY2(greeting.contains(DeckProtocol::GETBASE), qPrintable(QString::number(greeting.size())));
    QVERIFY(greeting.contains(DeckProtocol::KeyTitleFont));
    readFrames(m_peerB, 200);

    window.handleScreenLocked(4);
    QCOMPARE(protocolsOf(readFrames(m_peerA, 800)), QList<uint8_t>{4});
    // Held back while locked: GETBASE and small messages; the lock notice itself went.
    window.SendDataToDeck(0, DeckProtocol::GETBASE, QString(), QString(), kDeckA);
    window.OnSetBrightness(40);
    QCOMPARE(protocolsOf(readFrames(m_peerA, 600)), QList<uint8_t>{});
    QCOMPARE(DeviceManager::instance().getBrightness(), 40); // stored all the same
    QCOMPARE(DeviceManager::instance().getBrightness(kDeckA), 40);

    // Sleep while locked: the shutdown notice still goes, then another lock notice.
    window.handleScreenLocked(1);
    QCOMPARE(protocolsOf(readFrames(m_peerA, 800)), (QList<uint8_t>{DeckProtocol::SHUTDOWN, 4}));
    QVERIFY(window.isScreenLocked());

    // The wake gives every open deck its brightness back, even while still locked.
    window.handleScreenUnlocked(2);
    const QList<ReadFrame> wake = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(wake), QList<uint8_t>{DeckProtocol::Brightness});
    QCOMPARE(wake.at(0).payload, QByteArray("40"));
    readFrames(m_peerB, 200);

    window.handleScreenUnlocked(8);
    QVERIFY(window.canProceed());
    window.SendDataToDeck(0, DeckProtocol::GETBASE, QString(), QString(), kDeckA);
    QCOMPARE(protocolsOf(readFrames(m_peerA, 800)), QList<uint8_t>{DeckProtocol::GETBASE});
}

void tst_MainWindowDeviceIo::eachDeckGetsItsOwnStatusPage()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    // Pages first: the window's own 5 s status timer may fire at any moment, and a text it
    // builds must already carry the pages this test checks (an earlier test left deck A on 200).
    ItemBeanProfileManager::instance()->setSmallWindowPage(kDeckA, 1);
    ItemBeanProfileManager::instance()->setSmallWindowPage(kDeckB, 200);
    readFrames(m_peerA, 800);
    readFrames(m_peerB, 200);
    window.OnUpdateValue(QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("10:00:00"), QStringLiteral("1"));

    window.SendSmallWindowDataEx(kDeckA);
    const QList<ReadFrame> a = readFrames(m_peerA, 800, true);
    const QList<ReadFrame> b = readFrames(m_peerB, 300, true);
    // The status timer may have written a text of its own, with the values of the moment, just
    // before: the texts of this send are those that carry its time.
    auto firstOwnText = [](const QList<ReadFrame>& frames) {
        for (const ReadFrame& frame : frames) {
            const QStringList fields = QString::fromUtf8(frame.payload).split(QLatin1Char('|'));
            if (frame.protocol == DeckProtocol::StatusScreen && fields.size() > 3
                && fields.at(3) == QLatin1String("10:00:00"))
                return fields;
        }
        return QStringList();
    };
    QVERIFY(!a.isEmpty() && !b.isEmpty());
    const QStringList fieldsA = firstOwnText(a);
    const QStringList fieldsB = firstOwnText(b);
    QCOMPARE(fieldsA.size(), 7);
    QCOMPARE(fieldsB.size(), 7);
    QCOMPARE(fieldsA.at(0), QStringLiteral("1"));
    QCOMPARE(fieldsB.at(0), QStringLiteral("200"));
    QVERIFY(fieldsA.at(6).isEmpty());
    QVERIFY(!fieldsB.at(6).isEmpty());

    // A text of four fields goes to no deck.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid message format for device")));
    window.SendSmallWinInfoToDeck(0, DeckProtocol::StatusScreen, QStringLiteral("1|2|3|4"), kDeckA);
    for (SimulatedDeckPeer* peer : {&m_peerA, &m_peerB}) {
        for (const ReadFrame& frame : readFrames(*peer, 500, true))
            QCOMPARE(frame.payload.count('|'), 6); // only the timer's own texts
    }
}

void tst_MainWindowDeviceIo::combineLocalGifPathStaysInItsFolder()
{
    TaveloDeck window;
    const QString source = m_home.filePath(QStringLiteral("anim.gif"));
    QFile gif(source);
    QVERIFY(gif.open(QIODevice::WriteOnly));
    gif.write("GIF89a");
    gif.close();

    const QString result = window.combineLocalGifPath(true, source, QStringLiteral("plugin"), QStringLiteral("key"));
    QVERIFY(result.endsWith(QStringLiteral(".gif")));
    QVERIFY(QFile::exists(result));
    QVERIFY(result.startsWith(m_dataRoot + QStringLiteral("Version/js/") + kDeckA + QStringLiteral("/plugin/key/")));

    // A part that would climb out: nothing outside is deleted or written.
    const QString outside = m_dataRoot + QStringLiteral("Version/keep");
    QVERIFY(QDir().mkpath(outside));
    for (const QString& bad : {QStringLiteral(".."), QStringLiteral("../.."), QStringLiteral("a/b"), QString()}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("GIF folder refused")));
        QVERIFY(window.combineLocalGifPath(true, source, bad, QStringLiteral("keep")).isEmpty());
    }
    QVERIFY(QFileInfo(outside).isDir());
}

void tst_MainWindowDeviceIo::acceptProfileZipResult_data()
{
    QTest::addColumn<QString>("name"); // below the temporary home; empty for an empty path
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("archive with content") << "page.zip" << QByteArray("PK\x03\x04") << true;
    QTest::newRow("empty path") << "" << QByteArray() << false;
    QTest::newRow("zero-byte file") << "empty.zip" << QByteArray() << false;
    QTest::newRow("a folder") << "folder.zip" << QByteArray() << false;
    QTest::newRow("missing file") << "missing.zip" << QByteArray() << false;
}

void tst_MainWindowDeviceIo::acceptProfileZipResult()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);

    QString path;
    if (!name.isEmpty()) {
        path = m_home.filePath(name);
        if (name == QLatin1String("folder.zip")) {
            QVERIFY(QDir().mkpath(path));
        } else if (name != QLatin1String("missing.zip")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }
    TaveloDeck window;
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Profile ZIP creation failed")));
    QCOMPARE(window.acceptProfileZipResult(kDeckA, path), accepted);
}

void tst_MainWindowDeviceIo::emptyPageSubmitsNothing()
{
    TaveloDeck window;
    QSignalSpy built(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Profile package snapshot is empty")));
    window.submitProfilePackage(kDeckA, {}, ProfilePackageJobKind::FullPage, QString(), DeckProtocol::PagePackage);
    QCOMPARE(window.latestPageJob(kDeckA), quint64(0));
    QTest::qWait(200);
    QCOMPARE(built.size(), 0);
}

// A page going on show on a deck (its connection, a wake) activates the page's plug-in actions
// as its package leaves, so plug-ins hear of them without waiting for a key press.
void tst_MainWindowDeviceIo::pageOnShowActivatesItsPluginActions()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    CallLog log;
    FakePluginHost plugins(log);
    TaveloDeckPorts ports = window.dispatchPorts();
    ports.plugins = &plugins;
    window.setDispatchPorts(ports);
    const QStringList pages = addDeviceWithProfile(kDeckA, QStringLiteral("Q310"), QStringLiteral("Plugged"), 1);
    storeAction(kDeckA, QStringLiteral("Plugged"), pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), QStringLiteral("plug-on-show")));

    plugins.activated.clear();
    window.SendCurrentPageZip(kDeckA);
    QVERIFY2(plugins.activated.contains(QStringLiteral("plug-on-show")), qPrintable(plugins.activated.join(' ')));
}

// A page shown again unchanged goes to its deck as it is asked for, before any build, and the
// build that follows only confirms it; after an edit of the page its new content is built first.
void tst_MainWindowDeviceIo::unchangedPageGoesOutAtOnce()
{
    TaveloDeck window;
    QSignalSpy ready(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    QVERIFY(openDecks(window, 2));
    // What the decks' connection asked for is built (and dropped: no deck has reported yet).
    const auto buildsDone = [&] {
        QSet<quint64> done;
        for (const QList<QVariant>& r : std::as_const(ready))
            done.insert(r.at(0).value<ProfilePackageRequest>().requestId);
        return (window.latestPageJob(kDeckA) == 0 || done.contains(window.latestPageJob(kDeckA)))
            && (window.latestPageJob(kDeckB) == 0 || done.contains(window.latestPageJob(kDeckB)));
    };
    QTRY_VERIFY(buildsDone());
    window.ParsingJson(QStringLiteral("{\"SerialNumber\":\"%1\",\"Dversion\":\"2.0.3\"}").arg(kDeckA), kDeckA);
    // A profile of its own in each run of the function: an earlier run's stays the deck's current
    // one, whose page the connection then built, and the first send below would be unchanged.
    static int runs = 0;
    const QString profile = QStringLiteral("Kept%1").arg(++runs);
    const QStringList pages = addDeviceWithProfile(kDeckA, QStringLiteral("Q310"), profile, 1);
    storeAction(kDeckA, profile, pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), QStringLiteral("kept-key")));
    QVERIFY(!pagesBeforeMarker(m_peerA, window, kDeckA, "drain").contains("no marker"));

    // The build of the deck's newest page job has come back (other decks' jobs may come too).
    const auto built = [&] {
        const quint64 job = window.latestPageJob(kDeckA);
        return std::any_of(ready.cbegin(), ready.cend(), [job](const QList<QVariant>& r) {
            return r.at(0).value<ProfilePackageRequest>().requestId == job;
        });
    };
    window.SendCurrentPageZip(kDeckA);
    QVERIFY(!window.pageJobQueued(kDeckA, window.latestPageJob(kDeckA)));
    QTRY_VERIFY(built());
    // The deck's last page is the one asked for (the program may have sent its pages before).
    const QList<QByteArray> first = pagesBeforeMarker(m_peerA, window, kDeckA, "first");
    QVERIFY(!first.isEmpty() && !first.contains("no marker"));

    window.SendCurrentPageZip(kDeckA);
    QVERIFY(window.pageJobQueued(kDeckA, window.latestPageJob(kDeckA)));
    QTRY_VERIFY(built());
    const QList<QByteArray> again = pagesBeforeMarker(m_peerA, window, kDeckA, "again");
    QCOMPARE(again, QList<QByteArray>{first.last()});

    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const QSharedPointer<ItemBeanProfile> key = manager->getItemBeanProfileFromCurrentPage(kDeckA, QStringLiteral("0_0"));
    QVERIFY(key);
    key->setText(0, QStringLiteral("Edited"), 0, false);
    manager->updateProfileToDeck(key, DeckSyncPolicy::Suppress);
    window.SendCurrentPageZip(kDeckA);
    QVERIFY(!window.pageJobQueued(kDeckA, window.latestPageJob(kDeckA)));
    QTRY_VERIFY(built());
    const QList<QByteArray> edited = pagesBeforeMarker(m_peerA, window, kDeckA, "edited");
    QVERIFY(!edited.isEmpty() && !edited.contains("no marker"));
    QVERIFY(edited.last() != first.last());
}

// A deck's page whose package is built before any deck has reported itself is refused; the
// deck's report sends its page then, once: a second report sends nothing more.
void tst_MainWindowDeviceIo::pageBuiltBeforeTheReportGoesOutOnReport()
{
    TaveloDeck window;
    QSignalSpy ready(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    const QStringList pages = addDeviceWithProfile(kDeckA, QStringLiteral("Q310"), QStringLiteral("Held"), 1);
    storeAction(kDeckA, QStringLiteral("Held"), pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), QStringLiteral("held-key")));
    QVERIFY(openDecks(window, 2));
    const auto built = [&] {
        const quint64 job = window.latestPageJob(kDeckA);
        return job != 0 && std::any_of(ready.cbegin(), ready.cend(), [job](const QList<QVariant>& r) {
            return r.at(0).value<ProfilePackageRequest>().requestId == job;
        });
    };
    // The connection's page is built and refused: nothing has reached the deck.
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "before"), QList<QByteArray>{});

    const DeckFrame info = infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3"})");
    const quint64 refused = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QVERIFY(window.latestPageJob(kDeckA) != refused);
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "reported").size(), 1);

    const quint64 sent = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QCOMPARE(window.latestPageJob(kDeckA), sent);
}

QTEST_MAIN(tst_MainWindowDeviceIo)
#include "tst_mainwindowdeviceio.moc"
