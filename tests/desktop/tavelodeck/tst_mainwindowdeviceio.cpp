// The device I/O half of the main window against stand-in decks on the simulated link: the frames
// the decks send, their device information and firmware, the status texts, and what the decks hear
// of the screen lock and the system's sleep.
#include "deckiobench.h"
#include "dispatchfakes.h"

#include <commonutils.h>
#include <itembeanprofilemanager.h>
#include <modaldialogrunner.h>
#include <settingscontroller.h>
#include <settingswindow.h>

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

// Each slot builds its own TaveloDeck, feeds it a frame, a device report or a lock event, and
// checks the outcome through signals, getters or the frames that arrive at the peers of the bench.
// Profile pages, brightness and the device list live in singletons that outlast a window, so a
// test sets what it relies on first or clears up afterwards. QObject has to stay the first base,
// because moc requires that under multiple inheritance.
class tst_MainWindowDeviceIo : public QObject, protected DeckIoBench
{
    Q_OBJECT

private slots:
    // Runs once, before the first window exists, whereas init() runs again before every test
    // function and every data row, so no row inherits the links of the one before.
    void initTestCase() { setUpHome(); }
    void init() { freshLinks(); }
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
};

// Rows and columns count from zero and come from the position, not the key: position 7 over five
// columns gives row 7 / 5 = 1 and column 7 % 5 = 2. The rows with key 200 and position 13 tell the
// two apart, since they expect 13 / 5 = 2 and 13 % 5 = 3.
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
    // Position 9 over the sending deck's five columns is row 1, column 4; dividing by the four
    // shown columns would give row 2, column 1.
    QTest::newRow("rows from the sending deck's layout, not the shown one's")
        << kDeckA << 1 << 4 << 1014 << 9 << 9 << 1 << "1,4,1" << -2;
    QTest::newRow("unknown deck and a shown layout without columns: no division by zero")
        << QStringLiteral("unlisted") << 1 << 0 << 1014 << 6 << 6 << 1 << "none" << -2;
    QTest::newRow("payload shorter than four bytes ignored") << kDeckA << 1 << 5 << 3 << 7 << 7 << 1 << "none" << -2;
    // Besides storing the page, a status key is still reported as a key event at its position.
    QTest::newRow("status key stores the page") << kDeckA << 1 << 5 << 1014 << 200 << 13 << 1 << "2,3,1" << 200;
    QTest::newRow("ring deck, ring on: press toggles the ring") << kRingDeck << 1 << 5 << 1014 << 2 << 13 << 1
                                                               << "ring" << -2;
    QTest::newRow("ring deck, ring on: release is dropped") << kRingDeck << 1 << 5 << 1014 << 2 << 13 << 0 << "none"
                                                           << -2;
    // With the ring off, the same position 13 is an ordinary status key again: the event goes out,
    // and the stored page is 1 although the frame says 100.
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

    // The layout, the ring setting and the device information must all be in place before the
    // frame is delivered, because its handling depends on them.
    TaveloDeck window;
    window.setLayoutColumns(shownColumns);
    m_context->setActionRingConfig(serial, ringStatus);
    // The ring deck tells its solution code with its device information.
    window.ParsingJson(QStringLiteral("{\"SerialNumber\":\"%1\",\"Dversion\":\"2.0.3\"}").arg(serial), serial);
    // 7 is a page that no row expects, so a write to the page shows up, and -2 in the table
    // translates back to 7 at the end.
    ItemBeanProfileManager::instance()->setSmallWindowPage(serial, 7);

    // Attached only after the setup, so the counts below cover nothing but the one frame.
    QSignalSpy keys(&window, &TaveloDeck::sigDeckKeyEvent);
    QSignalSpy ring(&window, &TaveloDeck::sigActionRingToggleRequested);
    // An announced message that does not appear fails the test, so these lines demand the warning
    // as well as silencing it.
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
        // A key press must not also toggle the ring; each branch checks both spies for that
        // reason.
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
    // The last row switches the ring off; putting 1 back keeps that setting from staying behind in
    // the context.
    m_context->setActionRingConfig(serial, 1);
}

// An empty model marks input that must be rejected. Otherwise the first two characters of a
// 17-character serial give the solution code, and the product code inside it picks the model: QZ32
// gives Q310H and QZ33 gives Q310X.
void tst_MainWindowDeviceIo::deviceInformation_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("model");      // empty: nothing recorded
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QString>("hardware");

    // H1 is in the report, yet the expected hardware version is empty: it is kept for solution 02
    // only.
    QTest::newRow("serial of 17 characters, solution 01")
        << QByteArray(R"({"SerialNumber":"01AAAQZ32000000AA","Dversion":"2.0.3","HardwareVersion":"H1"})") << "Q310H"
        << "01" << "";
    QTest::newRow("solution 02 reports its hardware version")
        << QByteArray(R"({"SerialNumber":"02AAAQZ33000000AA","Dversion":"2.0.3","HardwareVersion":"H2"})") << "Q310X"
        << "02" << "H2";
    // One character short, the serial is not taken apart at all: although it starts with 02 and
    // contains QZ33, the defaults Q310 and 01 apply.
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
    // Deliberately different from the serial inside the JSON: the solution code is looked up by
    // the link's name, while deckSerial() returns the JSON's own serial in lower case.
    const QString link = QStringLiteral("link-serial");
    if (model.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("JSON")));
    QCOMPARE(window.ParsingJson(QString::fromUtf8(json), link), model);
    QCOMPARE(window.deckReports().solutionCode(link), solution);
    QCOMPARE(window.deckReports().hasDeviceInfo(), !model.isEmpty());
    QCOMPARE(window.deckReports().deckHardwareVersion(), hardware);
    if (!model.isEmpty())
        QCOMPARE(window.deckReports().deckSerial(), QJsonDocument::fromJson(json).object().value(QStringLiteral("SerialNumber")).toString().toLower());

    // A reply that is no JSON registers nothing.
    const int before = DeviceManager::instance().deviceInfosList().size();
    // The frame path parses the text again, so the JSON warning is due a second time, followed by
    // the one about the refused registration.
    if (model.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("JSON")));
    if (model.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unreadable; deck not registered")));
    window.OnDeckFrameReceived(infoFrame(json), QStringLiteral("newdeck"));
    if (model.isEmpty()) {
        // That nothing happens cannot be polled for, so the test gives a late registration 300 ms
        // to show up before it compares the count.
        QTest::qWait(300);
        QCOMPARE(DeviceManager::instance().deviceInfosList().size(), before);
        return;
    }
    // Registration may complete only after the call returns; QTRY_COMPARE keeps the event loop
    // running until the count matches or its timeout expires.
    QTRY_COMPARE(DeviceManager::instance().deviceInfosList().size(), before + 1);
    QCOMPARE(DeviceManager::instance().deviceType(QStringLiteral("newdeck")), model);
    // The device list is shared across rows, and the next valid row registers the same name again
    // and expects one entry more.
    QVERIFY(DeviceManager::instance().removeDeviceByUUID(QStringLiteral("newdeck")));
}

// Versions compare part by part as numbers. 1.2.10 is newer than 1.2.9 because 10 > 9, where a
// text comparison would order them the other way and start an update. 1.2 reads as 1.2.0, which is
// older than 1.2.1.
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

    // Solution 02 has one folder level more than 01. Both paths lie under Q310, which is why the
    // test also insists that QZ31 in the serial resolves to that model.
    const QString folder = m_dataRoot + (serial.startsWith(QLatin1String("02")) ? QStringLiteral("defProfile/Q310/bin/02/01")
                                                                              : QStringLiteral("defProfile/Q310/bin/01"));
    QVERIFY(QDir().mkpath(folder));
    QFile version(folder + QStringLiteral("/binversion"));
    // Several rows write the same file, so Truncate is needed to drop the previous version. The
    // newline added below must not count as part of the version, or the row with equal versions
    // would fail.
    QVERIFY(version.open(QIODevice::WriteOnly | QIODevice::Truncate));
    version.write(localVersion.toUtf8() + "\n");
    version.close();

    // ParsingJson has to come first: setDeviceInfo receives only the model and the link, so the
    // deck's version and solution must already be recorded when it decides about the update.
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
    // Must be set before the text is built, as it decides the wording of the date field.
    window.m_language = QStringLiteral("de_DE");
    // The time reaches the text only this way, since buildSendDataString takes no time argument.
    // The first value here is 0 while the builder gets 12, so field 1 shows that the argument
    // wins.
    window.statusScreen().OnUpdateValue(QStringLiteral("0"), QStringLiteral("41"), QStringLiteral("09:05:07"), QStringLiteral("3.5"));
    ItemBeanProfileManager::instance()->setSmallWindowPage(QStringLiteral("statusdeck"), page);
    const QStringList fields =
        window.statusScreen().buildSendDataString(QStringLiteral("statusdeck"), QStringLiteral("12"), QStringLiteral("41"),
                                   QStringLiteral("3.5"))
            .split(QLatin1Char('|'));
    // Seven fields, thus six separators, for every page, even 999: a page without a date leaves
    // the last field empty instead of dropping it.
    QCOMPARE(fields.size(), 7);
    QCOMPARE(fields.at(0), QString::number(page));
    QCOMPARE(fields.at(1), QStringLiteral("12"));
    QCOMPARE(fields.at(2), QStringLiteral("41"));
    QCOMPARE(fields.at(3), QStringLiteral("09:05:07"));
    QCOMPARE(fields.at(4), QStringLiteral("3.5"));
    // Which of the two appears depends on the clock setting, so both are accepted.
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
        // Expected and actual text come from the same helper and would also agree if both were
        // empty; this rules that out.
        QVERIFY(!fields.at(6).isEmpty());
    } else {
        QCOMPARE(fields.at(6), CommonUtils::getLocalizedDate(locale, today));
        QVERIFY(!fields.at(6).isEmpty());
    }
}

// The events are bits that add up: 1 sleep, 2 wake, 4 lock, 8 unlock. The state falls back to 0
// once each begun pair is complete, so 1 + 2 = 3 clears at the wake, while 4 + 1 + 2 = 7 has to
// wait for the unlock.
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
    // The wake bit ends the sleep but not the lock: at 7 the system counts as awake, and
    // canProceed() still refuses.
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

void tst_MainWindowDeviceIo::decksHearLockSleepAndWake()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    // The greeting: GETBASE and the title font.
    const QList<uint8_t> greeting = protocolsOf(readFrames(m_peerA, 1500, false, true));
    QVERIFY2(greeting.contains(DeckProtocol::GETBASE), qPrintable(QString::number(greeting.size())));
    QVERIFY(greeting.contains(DeckProtocol::KeyTitleFont));
    // Reads away what deck B has received so far; its frames are not examined in this test.
    readFrames(m_peerB, 200);

    window.handleScreenLocked(4);
    // The whole list is compared, so the deck must hear exactly one notice and no other frame.
    QCOMPARE(protocolsOf(readFrames(m_peerA, 800)), QList<uint8_t>{4});
    // Held back while locked: GETBASE and small messages; the lock notice itself went.
    window.SendDataToDeck(0, DeckProtocol::GETBASE, QString(), QString(), kDeckA);
    window.OnSetBrightness(40);
    QCOMPARE(protocolsOf(readFrames(m_peerA, 600, false, true)), QList<uint8_t>{});
    QCOMPARE(DeviceManager::instance().getBrightness(), 40); // stored all the same
    QCOMPARE(DeviceManager::instance().getBrightness(kDeckA), 40);

    // Sleep while locked: the shutdown notice still goes, then another lock notice.
    window.handleScreenLocked(1);
    // The order matters: the shutdown notice comes first, and the second lock notice shows that
    // the lock is back in force after being lifted for it.
    QCOMPARE(protocolsOf(readFrames(m_peerA, 800)), (QList<uint8_t>{DeckProtocol::SHUTDOWN, 4}));
    QVERIFY(window.isScreenLocked());

    // The wake gives every open deck its brightness back, even while still locked.
    window.handleScreenUnlocked(2);
    const QList<ReadFrame> wake = readFrames(m_peerA, 800);
    QCOMPARE(protocolsOf(wake), QList<uint8_t>{DeckProtocol::Brightness});
    // 40 was set while sending was held back, so this also proves that the stored value reaches
    // the deck later and is not lost.
    QCOMPARE(wake.at(0).payload, QByteArray("40"));
    readFrames(m_peerB, 200);

    window.handleScreenUnlocked(8);
    QVERIFY(window.canProceed());
    // The same request that was held back under the lock must now pass.
    window.SendDataToDeck(0, DeckProtocol::GETBASE, QString(), QString(), kDeckA);
    // Requests for the report and nothing else: the window may ask the silent deck again itself.
    const QList<uint8_t> awake = protocolsOf(readFrames(m_peerA, 800, false, true));
    QVERIFY(!awake.isEmpty());
    QCOMPARE(awake.count(DeckProtocol::GETBASE), awake.size());
}

void tst_MainWindowDeviceIo::eachDeckGetsItsOwnStatusPage()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    // Pages first: the window's own 5 s status timer may fire at any moment, and a text it
    // builds must already carry the pages this test checks (an earlier test left deck A on 200).
    ItemBeanProfileManager::instance()->setSmallWindowPage(kDeckA, 1);
    ItemBeanProfileManager::instance()->setSmallWindowPage(kDeckB, 200);
    // Empties both links of the greeting and of any status text built before the pages were set.
    readFrames(m_peerA, 800);
    readFrames(m_peerB, 200);
    // 10:00:00 serves as the marker by which the texts of this send are recognised further down.
    window.statusScreen().OnUpdateValue(QStringLiteral("0"), QStringLiteral("50"), QStringLiteral("10:00:00"), QStringLiteral("1"));

    // Only deck A is named, yet deck B is expected to receive a text too, carrying its own page
    // 200 and not A's page 1.
    window.statusScreen().SendSmallWindowDataEx(kDeckA);
    const QList<ReadFrame> a = readFrames(m_peerA, 800, true);
    const QList<ReadFrame> b = readFrames(m_peerB, 300, true);
    // The status timer may have written a text of its own, with the values of the moment, just
    // before: the texts of this send are those that carry its time.
    auto firstOwnText = [](const QList<ReadFrame>& frames) {
        for (const ReadFrame& frame : frames) {
            const QStringList fields = QString::fromUtf8(frame.payload).split(QLatin1Char('|'));
            // The size test must precede at(3), which may not be called beyond the end of the
            // list. If no frame matches, the empty list returned fails the check for seven fields
            // before at(0) is reached.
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
    // Page 1 has no date and page 200 has one, so the last field too must follow each deck's own
    // page.
    QVERIFY(fieldsA.at(6).isEmpty());
    QVERIFY(!fieldsB.at(6).isEmpty());

    // A text of four fields goes to no deck.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Invalid message format for device")));
    window.SendSmallWinInfoToDeck(0, DeckProtocol::StatusScreen, QStringLiteral("1|2|3|4"), kDeckA);
    // Both peers are checked, since a status text can reach more decks than the one named. The
    // refused text has three separators and would fail the count of six; receiving no frame at all
    // is fine.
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
    // Only the six signature bytes, no picture: the test is about where the copy lands, not about
    // what it shows.
    gif.write("GIF89a");
    gif.close();

    const QString result = window.combineLocalGifPath(true, source, QStringLiteral("plugin"), QStringLiteral("key"));
    QVERIFY(result.endsWith(QStringLiteral(".gif")));
    QVERIFY(QFile::exists(result));
    // Serial, plugin and key each form one folder level, and the trailing slash makes sure that
    // the file lies inside the last of them.
    QVERIFY(result.startsWith(m_dataRoot + QStringLiteral("Version/js/") + kDeckA + QStringLiteral("/plugin/key/")));

    // A part that would climb out: nothing outside is deleted or written.
    const QString outside = m_dataRoot + QStringLiteral("Version/keep");
    QVERIFY(QDir().mkpath(outside));
    // "a/b" does not climb but is refused all the same, as a part must be a single folder name;
    // the empty string is refused too. The warning is announced inside the loop because each
    // announcement covers one message.
    for (const QString& bad : {QStringLiteral(".."), QStringLiteral("../.."), QStringLiteral("a/b"), QString()}) {
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("GIF folder refused")));
        QVERIFY(window.combineLocalGifPath(true, source, bad, QStringLiteral("keep")).isEmpty());
    }
    // An empty result alone would not show that the folder was left alone, so its existence is
    // checked after all the refused calls.
    QVERIFY(QFileInfo(outside).isDir());
}

// Supplies main() with the application object that the windows need. The .moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(tst_MainWindowDeviceIo)
#include "tst_mainwindowdeviceio.moc"
