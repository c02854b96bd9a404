// The accessory bridge against a stand-in accessory library that raises its callbacks on demand and
// records every call: loading, a nameless connection, the accessory table across connections,
// message dispatch (messages the real library never sends among them) and the requests.
#include <dialdevicemanager.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <dlfcn.h>

#include <functional>
#include <memory>

namespace {
using TakeCalls = const char *(*)();
using Connect = void (*)(const char *, int, const char *);
using Disconnect = void (*)(const char *, int);
using Message = void (*)(const char *, const char *);

// Gives a record's member as text, so that a data row can state its expectation as "battery=55". A
// name not listed returns a text naming it, which makes the comparison fail with a readable reason
// instead of passing by accident.
QString field(const DialDeviceInfo &info, const QString &name)
{
    if (name == QLatin1String("deviceId"))
        return info.deviceId;
    if (name == QLatin1String("flashId"))
        return info.flashId;
    if (name == QLatin1String("sn"))
        return info.sn;
    if (name == QLatin1String("deviceVersion"))
        return info.deviceVersion;
    if (name == QLatin1String("customCode"))
        return info.customCode;
    if (name == QLatin1String("macAddress"))
        return info.macAddress;
    if (name == QLatin1String("dongleSn"))
        return info.dongleSn;
    if (name == QLatin1String("dongleVersion"))
        return info.dongleVersion;
    if (name == QLatin1String("deviceType"))
        return QString::number(info.deviceType);
    if (name == QLatin1String("battery"))
        return QString::number(info.battery);
    if (name == QLatin1String("charging"))
        return info.charging ? QStringLiteral("true") : QStringLiteral("false");
    if (name == QLatin1String("isActive"))
        return info.isActive ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("<no field %1>").arg(name);
}

// Builds a message as the library would send it: json("deviceSN", "\"code\":\"S1\"") gives
// {"type":"deviceSN","access":2,"code":"S1"}. In the pattern the 2 after "access" is literal and
// the %2 behind it is the comma, left out when there are no further members so that the JSON stays
// valid. All three values go into one arg() call, so a percent sign in the members is not taken
// for a placeholder.
QString json(const QString &type, const QString &members = QString())
{
    return QStringLiteral("{\"type\":\"%1\",\"access\":2%2%3}")
        .arg(type, members.isEmpty() ? QString() : QStringLiteral(","), members);
}
}  // namespace

// Each test gets a fresh manager, while one handle on the fake library lasts for the whole run.
// The test raises a callback through the resolved control functions, the manager queues the work
// to its own thread, and the result shows up in the record table, in signals or in the library's
// list of calls. Nothing of that work is visible until the event loop has run, which is why nearly
// every check is preceded by settle(), a QTRY macro or collectCalls().
class tst_DialDeviceManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void loadFailureRefusesEveryRequest();
    void startedLibraryIsNeverUnloaded();
    void startupRequests_data();
    void startupRequests();
    void callbackOnGuiThreadRunsAfterItReturns();
    void firstConnectionThenReconnectMergesRecord();
    void spontaneousMessageCreatesRecord();
    void dispatch_data();
    void dispatch();
    void updatedOnlyForShownChanges();
    void invalidMessagesAreDropped();
    void standbyKeepsSleepingDialReachable();
    void requests();
    void requestsWithoutAccessory();
    void hotkeysPerModel_data();
    void hotkeysPerModel();

private:
    // Empties the library's list as it reads it: a call is seen by one take only. Tests use it
    // both to check calls and to throw away those they do not care about.
    QStringList takeCalls() const { return QString::fromUtf8(m_takeCalls()).split('\n', Qt::SkipEmptyParts); }
    // The calls recorded until there are at least count of them (or ten seconds passed).
    QStringList collectCalls(int count) const
    {
        // Takes are added up because each one empties the list. qWait() runs the event loop,
        // without which queued work could not make its calls. The result can hold more than count
        // entries, or fewer after the time limit; the caller's comparison of the whole list
        // catches both.
        QStringList calls = takeCalls();
        QDeadlineTimer deadline(10000);
        while (calls.size() < count && !deadline.hasExpired()) {
            QTest::qWait(10);
            calls += takeCalls();
        }
        return calls;
    }
    void connectDevice(const char *id, int mode, const char *name) { m_connect(id, mode, name); }
    void send(const QString &id, const QString &text)
    {
        // The bytes live only until this method returns, and the callback runs inside the call, so
        // the receiver has to copy whatever it wants to handle later.
        const QByteArray i = id.toUtf8();
        const QByteArray t = text.toUtf8();
        m_message(i.constData(), t.constData());
    }
    // Connects an accessory and brings its flash id, so it is registered and online.
    void registerDevice(const char *id, int mode, const char *name, const QString &flashId,
                        const QStringList &before = {});
    // Waits until exactly this text has been passed on under this flash id. Both must match, so it
    // also proves that the message was forwarded unchanged.
    void waitForRaw(const QString &flashId, const QString &text);
    // Everything the library posted so far, and what that posted in turn, has run.
    void settle();

    QLibrary m_fake;
    TakeCalls m_takeCalls = nullptr;
    Connect m_connect = nullptr;
    Disconnect m_disconnect = nullptr;
    Message m_message = nullptr;
    Message m_messageFromThread = nullptr;
    std::unique_ptr<DialDeviceManager> m_manager;
    std::unique_ptr<QSignalSpy> m_raw;
};

void tst_DialDeviceManager::initTestCase()
{
    // The path is the one init() gives the manager, so both share a single loaded library and its
    // globals; that is how the functions resolved here reach the listeners the manager registered.
    // For the same reason connected ids, names and recorded calls carry over from one test to the
    // next.
    m_fake.setFileName(QStringLiteral(FAKE_DIAL_SDK));
    QVERIFY2(m_fake.load(), qPrintable(m_fake.errorString()));
    m_takeCalls = reinterpret_cast<TakeCalls>(m_fake.resolve("fake_takeCalls"));
    m_connect = reinterpret_cast<Connect>(m_fake.resolve("fake_connect"));
    m_disconnect = reinterpret_cast<Disconnect>(m_fake.resolve("fake_disconnect"));
    m_message = reinterpret_cast<Message>(m_fake.resolve("fake_message"));
    m_messageFromThread = reinterpret_cast<Message>(m_fake.resolve("fake_messageFromThread"));
    // The tests call these pointers unchecked, so a symbol that did not resolve has to stop the
    // run here.
    QVERIFY(m_takeCalls && m_connect && m_disconnect && m_message && m_messageFromThread);
}

void tst_DialDeviceManager::init()
{
    m_manager = std::make_unique<DialDeviceManager>(QStringLiteral(FAKE_DIAL_SDK));
    // The instance of the previous test is gone after cleanup(), so the global accessor has to
    // give the new one.
    QCOMPARE(DialDeviceManager::getInstance(), m_manager.get());
    QVERIFY(m_manager->status());
    QVERIFY(m_manager->init());
    // Set up before any message is raised, so its count covers the whole test, the flash id
    // message of registerDevice() included.
    m_raw = std::make_unique<QSignalSpy>(m_manager.get(), &DialDeviceManager::signalRawDeviceMessage);
    // Drops what construction and init() called and anything left from the test before, so that
    // the first take in a test shows its own calls.
    takeCalls();
}

void tst_DialDeviceManager::cleanup()
{
    // The spy watches the manager, so it goes first.
    m_raw.reset();
    m_manager.reset();
}

void tst_DialDeviceManager::registerDevice(const char *id, int mode, const char *name, const QString &flashId,
                                           const QStringList &before)
{
    // The spy has to exist before the connection is raised, or the announcement could be missed.
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    connectDevice(id, mode, name);
    // These messages are queued ahead of the flash id, so the record already holds their values
    // when the accessory is announced. A test uses this for values that must not count as a later
    // change.
    for (const QString &text : before)
        send(QString::fromUtf8(id), text);
    send(QString::fromUtf8(id), json(QStringLiteral("deviceFlashId"), QStringLiteral("\"flashId\":\"%1\"").arg(flashId)));
    // The connection alone announces nothing; the flash id does. Waiting here therefore also means
    // that everything queued before it has been handled.
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
    QCOMPARE(connected.first().at(0).toString(), flashId);
    // Throws away the start-up requests, so that the test's next take shows what the test itself
    // caused.
    takeCalls();
}

void tst_DialDeviceManager::waitForRaw(const QString &flashId, const QString &text)
{
    // Searches the whole history, since other messages may have been passed on before or after the
    // one waited for.
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(m_raw->cbegin(), m_raw->cend(),
                                         [&](const QList<QVariant> &args) {
                                             return args.at(0).toString() == flashId && args.at(1).toString() == text;
                                         }),
                             10000);
}

void tst_DialDeviceManager::settle()
{
    // Queued calls to one object run in the order they were posted, so the first marker runs after
    // everything already waiting. Work posted by that work lies behind the first marker but ahead
    // of the second, hence two rounds. Work posted a further step down is not covered and would
    // need another round.
    for (int round = 0; round < 2; ++round) {
        bool done = false;
        QMetaObject::invokeMethod(m_manager.get(), [&done] { done = true; }, Qt::QueuedConnection);
        QTRY_VERIFY_WITH_TIMEOUT(done, 10000);
    }
}

void tst_DialDeviceManager::loadFailureRefusesEveryRequest()
{
    m_manager.reset();
    // Has to be set before the constructor runs, as that is where loading fails. An announced
    // message that never comes fails the test, so these lines also check that the warning is
    // given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Lib load failed")));
    DialDeviceManager missing(QStringLiteral("/nonexistent/libTavelo_Studio.so"));
    QVERIFY(!missing.status());
    QVERIFY(!missing.init());
    // The pattern is the complete text, with the quotes QDebug puts around a QString. The request
    // returns nothing, so the warning is the only sign that it was refused.
    QTest::ignoreMessage(QtWarningMsg, "Invalid request SetDeviceMotorVibrationParams pointer not set: \"F1\" 3");
    missing.onSetDeviceMotorVibrationParamsFunction(QStringLiteral("F1"), 3);
    QTest::ignoreMessage(QtWarningMsg, "Invalid request or function pointer not set: \"F1\" 2");
    missing.onSetButtonFunction(QStringLiteral("F1"), 2, QStringLiteral("B3"), QStringLiteral("NQ705"));
    QVERIFY(!missing.hasStartDeviceUpgrade());
    QVERIFY(!missing.startDeviceUpgrade(QStringLiteral("dev"), QByteArray("image")));
    QVERIFY(missing.getAllDevices().isEmpty());
}

void tst_DialDeviceManager::startedLibraryIsNeverUnloaded()
{
    // Private copies of the stand-in, so that no other handle keeps them loaded.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // RTLD_NOLOAD loads nothing: it gives a handle only if the file is already in the process.
    // Such a handle counts as one more user, so it is closed at once; otherwise the probe itself
    // would keep the library loaded and falsify the next check.
    const auto loadedNow = [](const QString &path) {
        void *handle = dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            dlclose(handle);
        return handle != nullptr;
    };
    // Each case has a file of its own, because a started library stays in the process for good and
    // would make the check for the idle one fail.
    const QString idle = dir.filePath(QStringLiteral("libidle.so"));
    const QString started = dir.filePath(QStringLiteral("libstarted.so"));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_DIAL_SDK), idle));
    QVERIFY(QFile::copy(QStringLiteral(FAKE_DIAL_SDK), started));
    {
        DialDeviceManager manager(idle);
        QVERIFY(manager.status());
        QVERIFY(loadedNow(idle));
    }
    // The manager loaded this copy but init() was never called, so its destructor lets the library
    // go.
    QVERIFY(!loadedNow(idle));
    {
        DialDeviceManager manager(started);
        // init() is what makes the difference from the block above; the manager is destroyed in
        // the same way at the end of the block.
        QVERIFY(manager.init());
        QVERIFY(manager.isStarted());
    }
    // Its callbacks and threads may still run: the library stays.
    QVERIFY(loadedNow(started));
}

void tst_DialDeviceManager::startupRequests_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("calls");
    const QString id = QStringLiteral("dev-s");
    // Gives the text the library records for a request with the id alone, such as
    // "getDeviceName(dev-s)".
    const auto c = [&id](const char *name) { return QStringLiteral("%1(%2)").arg(QLatin1String(name), id); };
    // The start-up requests of named accessories are read off the real library's link
    // (tst_dialdevicemanagerlink); the library gives every accessory it announces a name, so a
    // connection without one comes only from the stand-in.
    QTest::newRow("no name") << 1 << QString()
                             << QStringList{c("getDeviceName"), c("getDeviceFlashId"), c("getDeviceSN"),
                                            c("getDeviceBattery"), c("getDeviceMotorStrength"),
                                            c("getDeviceSleepTime"), c("getDeviceVersion")};
}

void tst_DialDeviceManager::startupRequests()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    QFETCH(QStringList, calls);
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    const QByteArray nameText = name.toUtf8();
    // The test is for null and not for empty: an empty text would be stored by the library as a
    // name, while a null pointer makes getDeviceName() answer null. nameText is a variable so that
    // its bytes are still there during the call.
    connectDevice("dev-s", mode, name.isNull() ? nullptr : nameText.constData());
    // Compares the whole list, so the order of the requests counts as well as their number.
    QCOMPARE(collectCalls(calls.size()), calls);
    // collectCalls() stops as soon as it has enough calls. Running the queue dry and taking once
    // more shows that no further request follows.
    settle();
    QCOMPARE(takeCalls(), QStringList());
    // Provisional until the flash id arrives: kept under the connection id, announced to no one.
    const QList<DialDeviceInfo> devices = m_manager->getAllDevices();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.first().flashId, QStringLiteral("dev-s"));
    // QString treats null and empty as equal, so either passes here.
    QCOMPARE(devices.first().deviceName, name);
    QCOMPARE(devices.first().connectionMode, mode);
    QVERIFY(devices.first().isActive);
    QCOMPARE(connected.size(), 0);
}

void tst_DialDeviceManager::callbackOnGuiThreadRunsAfterItReturns()
{
    connectDevice("dev-q", 1, "NQ705");
    send(QStringLiteral("dev-q"), json(QStringLiteral("deviceSN"), QStringLiteral("\"code\":\"S-1\"")));
    // Both callbacks came on this thread; their work waits for the event loop, in order.
    QVERIFY(m_manager->getAllDevices().isEmpty());
    // The test for an empty list has to come first, because first() may not be called on one. The
    // serial number shows that the second callback's work has also run.
    QTRY_VERIFY_WITH_TIMEOUT(!m_manager->getAllDevices().isEmpty() && m_manager->getAllDevices().first().sn == "S-1",
                             10000);
}

void tst_DialDeviceManager::firstConnectionThenReconnectMergesRecord()
{
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    // The connection modes seen in these tests are 0 for the accessory's own USB link, 1 for
    // Bluetooth and 2 for a receiver.
    connectDevice("dev-1", 2, "NQ705");
    send(QStringLiteral("dev-1"), json(QStringLiteral("deviceSN"), QStringLiteral("\"code\":\"SN-A\"")));
    // The customer code is padded with blanks on purpose; the record is still expected to come out
    // with deviceType 1.
    send(QStringLiteral("dev-1"),
         json(QStringLiteral("deviceVersion"), QStringLiteral("\"version\":\"1.2.0\",\"customCode\":\" 410000 \"")));
    send(QStringLiteral("dev-1"), json(QStringLiteral("deviceBattery"), QStringLiteral("\"battery\":80")));
    send(QStringLiteral("dev-1"), json(QStringLiteral("dongleVersion"), QStringLiteral("\"version\":\"3.0\"")));
    settle();
    QCOMPARE(m_raw->size(), 0);  // no flash id yet to send them under
    QCOMPARE(connected.size(), 0);
    // The start-up requests are dropped here, so that the comparison further down shows only what
    // the flash id sets off.
    takeCalls();
    const QString flash = json(QStringLiteral("deviceFlashId"), QStringLiteral("\"flashId\":\"F1\""));
    send(QStringLiteral("dev-1"), flash);
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
    QCOMPARE(connected.first().at(0).toString(), QStringLiteral("F1"));
    const auto first = connected.first().at(1).value<DialDeviceInfo>();
    QCOMPARE(first.deviceId, QStringLiteral("dev-1"));
    QCOMPARE(first.deviceName, QStringLiteral("NQ705"));
    QCOMPARE(first.sn, QStringLiteral("SN-A"));
    QCOMPARE(first.deviceVersion, QStringLiteral("1.2.0"));
    QCOMPARE(first.deviceType, 1);
    QCOMPARE(first.battery, 80);
    // The flash id leads to exactly one request, for the serial number, even though the record
    // already has one.
    QCOMPARE(takeCalls(), QStringList{QStringLiteral("getDeviceSN(dev-1)")});
    waitForRaw(QStringLiteral("F1"), flash);
    // Five messages were sent, but only the one with the flash id is passed on. The four before it
    // went into the record and are not sent again later.
    QCOMPARE(m_raw->size(), 1);
    // The result is an optional, so the expected value is wrapped too; an unset one would not
    // compare equal.
    QCOMPARE(m_manager->getFlashIdByConnectionId(QStringLiteral("dev-1")), std::optional<QString>(QStringLiteral("F1")));
    QVERIFY(m_manager->hasActiveNq705FamilyDevice());

    // Going offline keeps the record but empties its connection id, since a later connection may
    // come with another one. The signal carries the record as it is after that change.
    m_disconnect("dev-1", 2);
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 10000);
    const auto offline = disconnected.first().at(1).value<DialDeviceInfo>();
    QVERIFY(!offline.isActive);
    QVERIFY(offline.deviceId.isEmpty());
    QCOMPARE(m_manager->getAllDevices().size(), 1);
    QVERIFY(!m_manager->hasActiveNq705FamilyDevice());

    // Plugged in again: a new connection id; the record comes back with what it knew.
    connectDevice("dev-2", 2, "NQ705");
    // A battery message without a level, ahead of the flash id. The new connection therefore knows
    // no level when it is joined to the old record, and the 80 from before has to survive, as
    // checked below.
    send(QStringLiteral("dev-2"), json(QStringLiteral("deviceBattery")));
    send(QStringLiteral("dev-2"), json(QStringLiteral("deviceFlashId"), QStringLiteral("\"flashId\":\"F1\"")));
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 2, 10000);
    const auto again = connected.at(1).at(1).value<DialDeviceInfo>();
    QCOMPARE(connected.at(1).at(0).toString(), QStringLiteral("F1"));
    QCOMPARE(again.deviceId, QStringLiteral("dev-2"));
    QVERIFY(again.isActive);
    QCOMPARE(again.sn, QStringLiteral("SN-A"));
    QCOMPARE(again.deviceVersion, QStringLiteral("1.2.0"));
    QCOMPARE(again.dongleVersion, QStringLiteral("3.0"));
    QCOMPARE(again.battery, 80);
    QCOMPARE(again.deviceType, 1);
    // Still one record: the provisional one kept under "dev-2" has been merged into F1 and does
    // not stay beside it.
    QCOMPARE(m_manager->getAllDevices().size(), 1);
}

void tst_DialDeviceManager::spontaneousMessageCreatesRecord()
{
    QSignalSpy connected(m_manager.get(), &DialDeviceManager::signalDeviceConnected);
    // A key event from an id no callback announced: a record, offline, and no announcement.
    send(QStringLiteral("dev-y"), json(QStringLiteral("deviceKeyEvent"), QStringLiteral("\"index\":1")));
    // That no signal comes cannot be waited for, so the queue is emptied before the count is
    // checked.
    settle();
    QCOMPARE(m_manager->getAllDevices().size(), 1);
    // Without a flash id the connection id fills that field and serves as the key of the record.
    QCOMPARE(m_manager->getAllDevices().first().flashId, QStringLiteral("dev-y"));
    QVERIFY(!m_manager->getAllDevices().first().isActive);
    QCOMPARE(connected.size(), 0);
    // An online report as first word: announced under its connection id, start-up queries follow.
    send(QStringLiteral("dev-x"), json(QStringLiteral("deviceActive"), QStringLiteral("\"active\":1")));
    // The count was still 0 after the key event, so this one announcement belongs to dev-x.
    QTRY_COMPARE_WITH_TIMEOUT(connected.size(), 1, 10000);
    QCOMPARE(connected.first().at(0).toString(), QStringLiteral("dev-x"));
    QVERIFY(takeCalls().contains(QStringLiteral("getDeviceFlashId(dev-x)")));
}

void tst_DialDeviceManager::dispatch_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("messages");
    // All messages of a row are sent before anything is checked, so the expectations describe the
    // final state and not the steps between. Fields a row does not name are not checked.
    QTest::addColumn<QStringList>("expected");  // field=value of the record afterwards

    const QString battery = QStringLiteral("deviceBattery");
    QTest::newRow("battery and charging")
        << 2 << QStringList{json(battery, QStringLiteral("\"battery\":55,\"charging\":1"))}
        << QStringList{"battery=55", "charging=true"};
    // Traced: the first message gives 40 and charging. The second has 101, which is refused, and
    // the third has no level, so 40 stays. Neither of the last two has a charging member, and that
    // reads as false, so charging ends up off. Level and charging are thus handled differently
    // when absent.
    QTest::newRow("battery out of range or missing keeps the level; no charging member is false")
        << 2
        << QStringList{json(battery, QStringLiteral("\"battery\":40,\"charging\":1")),
                       json(battery, QStringLiteral("\"battery\":101")), json(battery)}
        << QStringList{"battery=40", "charging=false"};
    QTest::newRow("type in capitals") << 2 << QStringList{json(QStringLiteral("DEVICEBATTERY"), "\"battery\":7")}
                                      << QStringList{"battery=7"};
    QTest::newRow("serial, receiver and address")
        << 2
        << QStringList{json(QStringLiteral("deviceSN"), "\"code\":\"S1\""),
                       json(QStringLiteral("dongleSN"), "\"code\":\"R1\""),
                       json(QStringLiteral("dongleVersion"), "\"version\":\"2.1\""),
                       json(QStringLiteral("deviceMacAddress"), "\"macAddress\":\"AA:BB\"")}
        << QStringList{"sn=S1", "dongleSn=R1", "dongleVersion=2.1", "macAddress=AA:BB"};
    // The customer code also sets the kind of accessory: 400049 gives deviceType 3. The standby
    // test relies on the same code.
    QTest::newRow("version with customer code")
        << 2 << QStringList{json(QStringLiteral("deviceVersion"), "\"version\":\"1.0.3\",\"customCode\":\"400049\"")}
        << QStringList{"deviceVersion=1.0.3", "customCode=400049", "deviceType=3"};
    // Here 410000 is a JSON number and not a string, so it reads as empty and the type stays 0.
    // The version in the same message is still taken.
    QTest::newRow("version with a number for a code")
        << 2 << QStringList{json(QStringLiteral("deviceVersion"), "\"version\":\"1.0.4\",\"customCode\":410000")}
        << QStringList{"deviceVersion=1.0.4", "customCode=", "deviceType=0"};
    // A level given as the text "50" counts as absent, so the battery keeps -1, the value of a
    // record that has never had a level. A numeric serial number reads as empty text.
    QTest::newRow("members of the wrong type read as defaults")
        << 2 << QStringList{json(battery, "\"battery\":\"50\""), json(QStringLiteral("deviceSN"), "\"code\":5")}
        << QStringList{"battery=-1", "sn="};
    // This row and the next two send the same message and differ only in the connection mode. In
    // modes 1 and 2 the report is ignored; in mode 0 it takes the accessory offline and empties
    // its connection id.
    QTest::newRow("deviceActive over Bluetooth changes nothing")
        << 1 << QStringList{json(QStringLiteral("deviceActive"), "\"active\":0")} << QStringList{"isActive=true"};
    QTest::newRow("deviceActive through a receiver changes nothing")
        << 2 << QStringList{json(QStringLiteral("deviceActive"), "\"active\":0")} << QStringList{"isActive=true"};
    QTest::newRow("deviceActive on the own USB link takes it offline")
        << 0 << QStringList{json(QStringLiteral("deviceActive"), "\"active\":0")}
        << QStringList{"isActive=false", "deviceId="};
    // The same message does take a dial with customer code 400049 offline, as
    // standbyKeepsSleepingDialReachable() shows. No such code is sent here, so the accessory stays
    // active.
    QTest::newRow("standby of an accessory that is no small dial changes nothing")
        << 1 << QStringList{json(QStringLiteral("deviceStandbyStatus"), "\"status\":1")} << QStringList{"isActive=true"};
    // The message carries a battery level that would be valid, which shows that the type decides
    // and not the members.
    QTest::newRow("unknown type changes nothing")
        << 1 << QStringList{json(QStringLiteral("deviceWhatever"), "\"battery\":3")} << QStringList{"battery=-1"};
}

void tst_DialDeviceManager::dispatch()
{
    QFETCH(int, mode);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, expected);
    registerDevice("dev-d", mode, "Kevra", QStringLiteral("FD"));
    for (const QString &text : messages)
        send(QStringLiteral("dev-d"), text);
    // The last message may change nothing and so give no signal to wait for; emptying the queue
    // works for every row.
    settle();
    const auto record = m_manager->getDeviceInfoByFlashId(QStringLiteral("FD"));
    // The lookup gives an optional, so it is checked before the loop dereferences it.
    QVERIFY(record);
    for (const QString &check : expected) {
        // Splits at the first equals sign only: the name is what stands before it, the value
        // everything after it. "sn=" therefore expects an empty text, and a value may contain an
        // equals sign itself.
        const QString name = check.section('=', 0, 0);
        QCOMPARE(field(*record, name), check.section('=', 1));
    }
}

void tst_DialDeviceManager::updatedOnlyForShownChanges()
{
    // The level of 50 is sent during registration, so that the message below, again with 50,
    // changes nothing but the charging state.
    registerDevice("dev-u", 1, "NQ705", QStringLiteral("FU"), {json(QStringLiteral("deviceBattery"), "\"battery\":50")});
    // Lets the work left from registration finish before the spies are made; otherwise an update
    // from it could be counted below.
    settle();
    QSignalSpy updated(m_manager.get(), &DialDeviceManager::signalDeviceUpdated);
    QSignalSpy version(m_manager.get(), &DialDeviceManager::signalFirmwareVersionArrived);
    const QString charging = json(QStringLiteral("deviceBattery"), QStringLiteral("\"battery\":50,\"charging\":1"));
    send(QStringLiteral("dev-u"), charging);
    waitForRaw(QStringLiteral("FU"), charging);
    // The charging state is stored, as the next line shows, but a change of it alone raises no
    // update signal.
    QCOMPARE(updated.size(), 0);
    QVERIFY(m_manager->getDeviceInfoByFlashId(QStringLiteral("FU"))->charging);

    const QString newVersion = json(QStringLiteral("deviceVersion"), QStringLiteral("\"version\":\"2.0.0\""));
    send(QStringLiteral("dev-u"), newVersion);
    // One update in total: the charging message before it added none.
    QTRY_COMPARE_WITH_TIMEOUT(updated.size(), 1, 10000);
    QCOMPARE(updated.first().at(1).value<DialDeviceInfo>().deviceVersion, QStringLiteral("2.0.0"));
    QTRY_COMPARE_WITH_TIMEOUT(version.size(), 1, 10000);
    QCOMPARE(version.first().at(0).toString(), QStringLiteral("FU"));

    // The version is forgotten without a signal, so it is read again after a reboot.
    m_manager->clearDeviceVersion(QStringLiteral("FU"));
    // An unknown flash id has to be ignored and must not create an empty record; the count of one
    // record below checks this.
    m_manager->clearDeviceVersion(QStringLiteral("nobody"));
    QVERIFY(m_manager->getDeviceInfoByFlashId(QStringLiteral("FU"))->deviceVersion.isEmpty());
    QCOMPARE(m_manager->getAllDevices().size(), 1);
}

void tst_DialDeviceManager::invalidMessagesAreDropped()
{
    registerDevice("dev-i", 1, "NQ705", QStringLiteral("FI"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON from device: \"dev-i\"")));
    send(QStringLiteral("dev-i"), QStringLiteral("{not json"));
    // A null pointer in place of the text is treated as empty text, which is no valid JSON. The
    // empty pair of quotes at the end of the pattern is that text.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Invalid JSON from device: \"dev-i\" \"\"")));
    m_message("dev-i", nullptr);
    // This is valid JSON but an array and not an object, so it has no type to go by. The count at
    // the end of the test shows that it was not passed on.
    send(QStringLiteral("dev-i"), QStringLiteral("[1,2]"));
    // A message from the library's worker thread is handled on the manager's thread.
    QThread *handledOn = nullptr;
    connect(m_manager.get(), &DialDeviceManager::signalRawDeviceMessage, this,
            [&handledOn] { handledOn = QThread::currentThread(); });
    const QString timeout = json(QStringLiteral("deviceMotorStrength"), QStringLiteral("\"errorCode\":6"));
    const QByteArray raw = timeout.toUtf8();
    // Returns after the worker thread has finished, but the manager's part is queued and runs only
    // while waitForRaw() turns the event loop.
    m_messageFromThread("dev-i", raw.constData());
    waitForRaw(QStringLiteral("FI"), timeout);
    QCOMPARE(handledOn, QThread::currentThread());
    QCOMPARE(m_raw->size(), 2);  // the flash id message and the time-out; nothing of the three
}

void tst_DialDeviceManager::standbyKeepsSleepingDialReachable()
{
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    QSignalSpy updated(m_manager.get(), &DialDeviceManager::signalDeviceUpdated);
    // The customer code goes ahead of the flash id, so the accessory is already known as
    // deviceType 3 when it is announced. Only then does the standby message below count.
    registerDevice("dev-t", 1, "Turnlet", QStringLiteral("FT"),
                   {json(QStringLiteral("deviceVersion"), "\"version\":\"1\",\"customCode\":\"400049\"")});
    send(QStringLiteral("dev-t"), json(QStringLiteral("deviceStandbyStatus"), QStringLiteral("\"status\":1")));
    // Standby is reported by the same signal as a lost connection, although the library has raised
    // no disconnect.
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 10000);
    QVERIFY(!m_manager->getDeviceInfoByFlashId(QStringLiteral("FT"))->isActive);
    // Still mapped: the sleeping dial's messages reach its record and go on under its flash id.
    const QString wake = json(QStringLiteral("deviceStandbyStatus"), QStringLiteral("\"status\":0"));
    // After a real disconnect the record would have lost its connection id. Here the id still
    // leads to the record, so the wake message finds it.
    send(QStringLiteral("dev-t"), wake);
    waitForRaw(QStringLiteral("FT"), wake);
    const auto record = m_manager->getDeviceInfoByFlashId(QStringLiteral("FT"));
    QVERIFY(record->isActive);
    QCOMPARE(record->deviceId, QStringLiteral("dev-t"));
    // The wake-up is reported as an update. Earlier updates may be in the spy as well, so only the
    // last one is looked at, and only once there is one.
    QTRY_VERIFY_WITH_TIMEOUT(!updated.isEmpty() && updated.last().at(1).value<DialDeviceInfo>().isActive, 10000);
}

void tst_DialDeviceManager::requests()
{
    registerDevice("dev-r", 2, "NQ705", QStringLiteral("FR"));
    DialDeviceManager *m = m_manager.get();
    const QString f = QStringLiteral("FR");
    // Pairs a request with the one library call it has to cause, written as the library records
    // it.
    struct Row
    {
        std::function<void()> call;
        QString expected;
    };
    // Most rows pass the flash id FR and expect dev-r, which checks that the manager translates
    // one into the other. The last few take the connection id directly. The microphone row shows
    // that the manager adds two values of its own: level 3 goes out as 3,1600,1000. The lambdas
    // copy the pointer and the id, so they do not depend on the variables above.
    const QList<Row> rows = {
        {[=] { m->onSetDeviceMotorVibrationParamsFunction(f, 3); }, "setDeviceMotorStrength(dev-r,3)"},
        {[=] { m->onGetDeviceMotorStrength(f); }, "getDeviceMotorStrength(dev-r)"},
        {[=] { m->onSetDeviceSleepTimeParamsFunction(f, 4); }, "setDeviceSleepTime(dev-r,4)"},
        {[=] { m->onGetDeviceSleepTime(f); }, "getDeviceSleepTime(dev-r)"},
        {[=] { m->onSetDeviceStandbyTime(f, 600); }, "setDeviceStandbyTime(dev-r,600)"},
        {[=] { m->onGetDeviceStandbyTime(f); }, "getDeviceStandbyTime(dev-r)"},
        {[=] { m->onSetIndicatorLightCurrentMode(f, 2); }, "setDeviceIndicatorLightCurrentMode(dev-r,2)"},
        {[=] { m->onGetDeviceIndicatorLightAllParams(f); }, "getDeviceIndicatorLightAllParams(dev-r)"},
        {[=] { m->onSetIndicatorLightAllOnBrightness(f, 5); }, "setDeviceIndicatorLightAllOnModeBrightnessLevel(dev-r,5)"},
        {[=] { m->onSetIndicatorLightWorkModeType(f, 1, 2); }, "setDeviceIndicatorLightWorkModeType(dev-r,1,2)"},
        {[=] { m->onSetIndicatorLightWorkModeTime(f, 1, 30); }, "setDeviceIndicatorLightWorkModeTime(dev-r,1,30)"},
        {[=] { m->onSetIndicatorLightWorkModeBreatheLevel(f, 0, 3); },
         "setDeviceIndicatorLightWorkModeBreatheLevel(dev-r,0,3)"},
        {[=] { m->onSetIndicatorLightWorkModeBreatheBrightness(f, 3, 4); },
         "setDeviceIndicatorLightWorkModeBreatheBrightnessLevel(dev-r,3,4)"},
        {[=] { m->onSetIndicatorLightWorkModeAlwaysOnBrightness(f, 2, 9); },
         "setDeviceIndicatorLightWorkModeAlwaysOnBrightnessLevel(dev-r,2,9)"},
        {[=] { m->onSetAudioButtonSystemMode(f, 1); }, "setDeviceAudioButtonSystemMode(dev-r,1)"},
        {[=] { m->onGetDeviceTurnletLedParams(f); }, "getDeviceTurnletLedParams(dev-r)"},
        {[=] { m->onSetDeviceTurnletLedCurrentMode(f, 1); }, "setDeviceTurnletLedCurrentMode(dev-r,1)"},
        {[=] { m->onSetDeviceTurnletLedWorkModeType(f, 2); }, "setDeviceTurnletLedWorkModeType(dev-r,2)"},
        {[=] { m->onSetDeviceTurnletLedWorkModeBreatheSpeed(f, 3); }, "setDeviceTurnletLedWorkModeBreatheSpeed(dev-r,3)"},
        {[=] { m->onSetDeviceTurnletLedBrightness(f, 80); }, "setDeviceTurnletLedBrightness(dev-r,80)"},
        {[=] { m->onSetDeviceTurnletLedHeartbeat(f, 1); }, "setDeviceTurnletLedHeartbeat(dev-r,1)"},
        {[=] { m->onSetDeviceMicNRLevel(f, 3); }, "setDeviceMicNRLevel(dev-r,3,1600,1000)"},
        {[=] { m->onGetDeviceMicNRLevel(f); }, "getDeviceMicNRLevel(dev-r)"},
        {[=] { m->onSetDeviceHooksMode(f, 1); }, "setDeviceHooksMode(dev-r,1)"},
        {[=] { m->onGetDeviceHooksMode(f); }, "getDeviceHooksMode(dev-r)"},
        {[=] { m->onGetDeviceMuteMode(f); }, "getDeviceMuteMode(dev-r)"},
        {[=] { m->onSetDeviceMuteMode(f, 2); }, "setDeviceMuteMode(dev-r,2)"},
        {[=] { m->onGetHeadphoneJackMode(f); }, "getHeadphoneJackMode(dev-r)"},
        {[=] { m->onSetHeadphoneJackMode(f, 1); }, "setHeadphoneJackMode(dev-r,1)"},
        {[=] { m->onGetDeviceMuteEnableStatus(f); }, "getDeviceMuteEnableStatus(dev-r)"},
        {[=] { m->onSetDeviceMuteEnableStatus(f, 0); }, "setDeviceMuteEnableStatus(dev-r,0)"},
        {[=] { m->onGetDeviceButtonShortcutFunction3(f, 2, 1); }, "getDeviceButtonShortcutFunction3(dev-r,2,1)"},
        {[=] { m->onSetDeviceButtonShortcutFunction3(f, 2, 1, QStringLiteral("E0|04")); },
         "setDeviceButtonShortcutFunction3(dev-r,2,1,E0|04)"},
        {[=] { m->onStopDeviceUpgrade(f); }, "stopDeviceUpgrade(dev-r)"},
        {[=] { m->getDeviceMotorStrengthState(QStringLiteral("dev-r")); }, "getDeviceMotorStrength(dev-r)"},
        {[=] { m->getDeviceSleepTimeState(QStringLiteral("dev-r")); }, "getDeviceSleepTime(dev-r)"},
        {[=] { m->setDeviceReboot(QStringLiteral("dev-r"), 500); }, "setDeviceReboot(dev-r,500)"},
        {[=] { QVERIFY(m->startDeviceUpgrade(QStringLiteral("dev-r"), QByteArray(1000, 'x'))); },
         "startDeviceUpgrade(dev-r,1000)"},
    };
    // Every row empties the list, so a request that makes a second, late call shows up as a
    // mismatch in the next row. A QVERIFY inside a lambda leaves only that lambda; the failure is
    // still recorded, but the loop goes on.
    for (const Row &row : rows) {
        row.call();
        QCOMPARE(collectCalls(1), QStringList{row.expected});
    }
}

void tst_DialDeviceManager::requestsWithoutAccessory()
{
    QSignalSpy disconnected(m_manager.get(), &DialDeviceManager::signalDeviceDisconnected);
    // Not in the table: nothing reaches the library.
    m_manager->onSetDeviceMotorVibrationParamsFunction(QStringLiteral("nobody"), 3);
    m_manager->onSetButtonFunction(QStringLiteral("nobody"), 1, QStringLiteral("B3"), QStringLiteral("NQ705"));
    QTest::ignoreMessage(QtWarningMsg, "onSetDeviceHooksMode: Invalid request or pointer not set: \"\"");
    // An empty flash id is refused with a warning that names the method, before any search for a
    // record.
    m_manager->onSetDeviceHooksMode(QString(), 1);
    // One check for all three requests above: none of them may reach the library.
    QCOMPARE(takeCalls(), QStringList());

    // Found by its connection id before the flash id arrives.
    connectDevice("dev-p", 1, "NQ704");
    // The record appears only once the queued connection has been handled; before that, the
    // request below would find nothing.
    QTRY_COMPARE_WITH_TIMEOUT(m_manager->getAllDevices().size(), 1, 10000);
    takeCalls();
    // The provisional record is kept under its connection id, so that id works in place of the
    // flash id.
    m_manager->onSetDeviceSleepTimeParamsFunction(QStringLiteral("dev-p"), 2);
    QCOMPARE(takeCalls(), QStringList{QStringLiteral("setDeviceSleepTime(dev-p,2)")});

    // Offline but known: the request goes out with the empty id, which the library refuses.
    registerDevice("dev-o", 2, "NQ705", QStringLiteral("FO"));
    m_disconnect("dev-o", 2);
    // The request must not go out before the record is offline, or it would still carry dev-o.
    QTRY_COMPARE_WITH_TIMEOUT(disconnected.size(), 1, 10000);
    takeCalls();
    m_manager->onSetDeviceMuteMode(QStringLiteral("FO"), 1);
    // Nothing stands before the comma because the id is empty text; a null pointer would have been
    // recorded as <null>. The empty id is not among the connected ones, so the library answers
    // false.
    QCOMPARE(takeCalls(), QStringList{QStringLiteral("setDeviceMuteMode(,1)")});
    // The optional is set and holds an empty text: the record was found but has no connection. The
    // argument here is the flash id, in spite of the method's name.
    QCOMPARE(m_manager->getDeviceIdFromSn(QStringLiteral("FO")), std::optional<QString>(QString()));
}

void tst_DialDeviceManager::hotkeysPerModel_data()
{
    // The model decides both which library function is used and how the keys are written; every
    // row is for button 3.
    QTest::addColumn<QString>("model");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("expected");
    // USB HID usages as two hexadecimal digits, modifiers first: ⌘ is E3, ⇧ is E1 and A is 04,
    // joined by bars.
    QTest::newRow("wireless key: HID usages in the second form")
        << "NQ705" << QStringLiteral("⌘ ⇧ A") << "setDeviceButtonShortcutFunction2(dev-h,3,E3|E1|04)";
    // The model is recognised in small letters and with a suffix. The R- prefix picks the
    // right-hand key: right ⌥ is E6, while F12 is 45.
    QTest::newRow("wireless key variant, any letter case")
        << "nq705-x" << QStringLiteral("R-⌥ F12") << "setDeviceButtonShortcutFunction2(dev-h,3,E6|45)";
    // Media keys go out as a single number through another library function, here 7 for B3.
    QTest::newRow("media key goes to the fixed function") << "NQ705-B" << "B3" << "setDeviceButtonFixedFunction(dev-h,3,7)";
    // A media key with no code of its own is still sent, with -1, and is not dropped.
    QTest::newRow("media key without a code") << "NQ705" << "AC" << "setDeviceButtonFixedFunction(dev-h,3,-1)";
    QTest::newRow("small dial: key codes pass unchanged")
        << "Q150N" << "37|8" << "setDeviceButtonShortcutFunction(dev-h,3,37|8)";
    QTest::newRow("dial: key codes pass unchanged") << "Dial" << "37|38|6" << "setDeviceButtonShortcutFunction(dev-h,3,37|38|6)";
    // Here the codes are not HID usages: ⌘ is 37 and Z is 6, written without a leading zero.
    QTest::newRow("talk: hotkey text parsed into key codes")
        << "NQ704" << QStringLiteral("⌘ Z") << "setDeviceButtonShortcutFunction(dev-h,3,37|6)";
    // Two hotkeys run together into one list with nothing to mark the border: ⌘ ⇧ A gives 37|38|0,
    // ⌘ Z gives 37|6. The 0 is the code of A and not a separator.
    QTest::newRow("ring: two hotkeys") << "NQ703" << QStringLiteral("⌘ ⇧ A, ⌘ Z")
                                       << "setDeviceButtonShortcutFunction(dev-h,3,37|38|0|37|6)";
    QTest::newRow("ring: media key") << "NQ703" << "AD" << "setDeviceButtonFixedFunction(dev-h,3,11)";
    // Only a content that is a media text as a whole counts as a media key. In this list B3 adds
    // no code, so ⌘ Z alone remains, as E3|1D.
    QTest::newRow("a media text inside a hotkey is no media key")
        << "NQ705" << QStringLiteral("B3, ⌘ Z") << "setDeviceButtonShortcutFunction2(dev-h,3,E3|1D)";
}

void tst_DialDeviceManager::hotkeysPerModel()
{
    QFETCH(QString, model);
    QFETCH(QString, content);
    QFETCH(QString, expected);
    // The accessory's own name is none of the models, so the model passed with the request is what
    // selects the form.
    registerDevice("dev-h", 1, "accessory", QStringLiteral("FH"));
    m_manager->onSetButtonFunction(QStringLiteral("FH"), 3, content, model);
    // Taken straight after the request without running the event loop, so the call has to be made
    // before onSetButtonFunction() returns. Comparing the whole list also rules out a second call
    // in another form.
    QCOMPARE(takeCalls(), QStringList{expected});
}

QTEST_GUILESS_MAIN(tst_DialDeviceManager)
#include "tst_dialdevicemanager.moc"
