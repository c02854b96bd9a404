#include "deckappfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace decktap;
using e2e::DeckAppFixture;
using e2e::kDeckSerial;

namespace {
// How often the threads of a process whose names start with `name` went to sleep so far.
qint64 sleepsOf(qint64 pid, const QByteArray& name)
{
    const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
    qint64 sleeps = 0;
    for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!readText(tasks.filePath(tid + QStringLiteral("/comm"))).toUtf8().startsWith(name))
            continue;
        const QStringList rows = readText(tasks.filePath(tid + QStringLiteral("/status"))).split(QLatin1Char('\n'));
        for (const QString& row : rows) {
            if (row.startsWith(QLatin1String("voluntary_ctxt_switches:")))
                sleeps += row.mid(row.indexOf(QLatin1Char(':')) + 1).trimmed().toLongLong();
        }
    }
    return sleeps;
}
} // namespace

// The first run of the two real programs together: the deck program on its simulated link and
// the desktop application with a fresh data root, observed on the link between them and in the
// deck's board-root files.
class tst_DeckAppSession : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void session();

private:
    std::unique_ptr<DeckAppFixture> m_fixture;
    QString m_marker;
    QString m_profile;
    QStringList m_pageIds;
    bool m_passed = false;
};

// Each run of the session is a first run: a root, a deck and an application of its own.
void tst_DeckAppSession::init()
{
    m_fixture = std::make_unique<DeckAppFixture>();
    m_pageIds.clear();
    m_passed = false;
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    e2e::DeckOptions deck;
    deck.ownLogRules = true; // the test follows the deck's log
    QVERIFY2(m_fixture->startDeck(deck), qPrintable(m_fixture->errorString()));

    // A fresh data root holding one profile of two pages for the deck, as a default profile
    // leaves it: the first page opens a program that leaves a marker file, and goes to the next
    // page; the second page has a key of its own.
    m_marker = m_fixture->path(QStringLiteral("pressed"));
    const QString program = m_fixture->path(QStringLiteral("press.sh"));
    QVERIFY(DeckAppFixture::writeFile(program, "#!/bin/sh\ntouch '" + QFile::encodeName(m_marker) + "'\n"));
    QVERIFY(QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString open = QStringLiteral("com.tavelo.tavelodeck.system.open");
    m_profile = m_fixture->writeProfile(
        {DeckAppFixture::keypadPage(
             {{QStringLiteral("0_0"), DeckAppFixture::keyAction(open, QStringLiteral("FirstKey"), {{QStringLiteral("Path"), program}})},
              {QStringLiteral("1_0"), DeckAppFixture::keyAction(QStringLiteral("com.tavelo.tavelodeck.page.next"), QStringLiteral("Next"))}}),
         DeckAppFixture::keypadPage(
             {{QStringLiteral("2_0"), DeckAppFixture::keyAction(open, QStringLiteral("SecondKey"), {{QStringLiteral("Path"), program}})}})},
        QStringLiteral("Default Profile"), kDeckSerial, &m_pageIds);

    QVERIFY(m_fixture->markInstalled());

    e2e::AppOptions app;
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.deviceio.debug=true");
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
}

void tst_DeckAppSession::cleanup()
{
    // What went over the link, for a run that did not get through.
    m_fixture->stopAll(!m_passed);
    m_fixture.reset();
}

void tst_DeckAppSession::session()
{
    // 1. The application finds the deck (its first scan is 5000 ms after start), asks for its
    // device information and sends its title font; the deck answers.
    QTRY_VERIFY2_WITH_TIMEOUT(!m_fixture->tap().toDeck(3).isEmpty(),
                              "the application sent no device information request after its start", 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->tap().fromDeck(3, 3).isEmpty(), 10000);
    const QJsonObject info =
        QJsonDocument::fromJson(m_fixture->tap().fromDeck(3, 3).first().payload.split('\0').first()).object();
    QCOMPARE(info.value(QStringLiteral("SerialNumber")).toString(), kDeckSerial);
    // The title font of the deck's own settings entry, once it has one (the deck asks for it
    // again until it got a font).
    const auto fontSent = [this] {
        for (const LinkFrame& frame : m_fixture->tap().toDeck(11)) {
            const QJsonObject font = QJsonDocument::fromJson(frame.payload).object();
            if (font.value(QStringLiteral("FontName")).isString() && font.value(QStringLiteral("Size")).isDouble())
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(fontSent(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->deckLog().contains(QStringLiteral("enter set font:")), 10000);

    // After the reply the deck is registered in the device file...
    QTRY_VERIFY_WITH_TIMEOUT(readText(m_fixture->deviceFile()).contains(kDeckSerial), 10000);
    const QJsonArray devices = QJsonDocument::fromJson(readText(m_fixture->deviceFile()).toUtf8())
                                   .object()
                                   .value(QStringLiteral("Devices"))
                                   .toArray();
    bool listed = false;
    for (const QJsonValue& device : devices) {
        const QJsonObject record = device.toObject();
        if (record.value(QStringLiteral("UUID")).toString() == kDeckSerial) {
            listed = true;
            QCOMPARE(record.value(QStringLiteral("Type")).toString(), QStringLiteral("Q310"));
        }
    }
    QVERIFY(listed);

    // ...and its page package arrives and is unpacked on the deck.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->tap().toDeck(1).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->deckPage().contains(QStringLiteral("FirstKey")), 10000);

    // 3. A key pressed on the deck runs the action bound to it: the first key opens the program
    // that leaves the marker file.
    QVERIFY(!QFile::exists(m_marker));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_marker), 20000);
    // The page-next key makes the second page's package arrive and unpack on the deck.
    const int packagesBefore = m_fixture->tap().toDeck(1).size();
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(1, 1)));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(1, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->tap().toDeck(1).size() > packagesBefore, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->deckPage().contains(QStringLiteral("SecondKey")), 20000);
    QVERIFY(!m_fixture->deckPage().contains(QStringLiteral("FirstKey")));

    // 2. The status text, every 5000 ms, seven fields.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->tap().toDeck(6).size() >= 3, 30000);
    const QList<LinkFrame> status = m_fixture->tap().toDeck(6);
    for (const LinkFrame& frame : status) {
        const QStringList fields = QString::fromUtf8(frame.payload).split(QLatin1Char('|'));
        QCOMPARE(fields.size(), 7);
        QVERIFY(QRegularExpression(QStringLiteral("^\\d{2}:\\d{2}:\\d{2}$")).match(fields.at(3)).hasMatch()
                || fields.at(3).isEmpty());
        QVERIFY(fields.at(5) == QLatin1String("24H") || fields.at(5) == QLatin1String("12H"));
    }
    // Timer ticks: apart by about 5000 ms (texts sent for other reasons come in between, and a
    // busy machine delays a tick, so more texts may be needed before two lie a tick apart).
    const auto hasTick = [this] {
        const QList<LinkFrame> texts = m_fixture->tap().toDeck(6);
        for (int i = 1; i < texts.size(); ++i) {
            const qint64 gap = texts.at(i).atMs - texts.at(i - 1).atMs;
            if (gap >= 4000 && gap <= 8000)
                return true;
        }
        return false;
    };
    QTRY_VERIFY2_WITH_TIMEOUT(hasTick(), "no two status texts 5000 ms apart", 60000);

    // 4. The brightness stored for the deck reaches its backlight: 86 % of 255.
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->tap().toDeck(10).isEmpty(), 20000);
    QCOMPARE(m_fixture->tap().toDeck(10).last().payload, QByteArray("86"));
    QTRY_COMPARE_WITH_TIMEOUT(readText(m_fixture->boardPath() + QStringLiteral("/sys/class/backlight/backlight/brightness")).trimmed(),
                              QStringLiteral("219"), 10000);

    // 5. A quiet deck wakes neither the thread that reads its link nor the one that sends to it
    // more often than once a second (status texts and the deck's answers to them included).
    const qint64 app = m_fixture->app().processId();
    QVERIFY(sleepsOf(app, "DeckReader") > 0);
    QVERIFY(sleepsOf(app, "DeckSend") > 0);
    const qint64 readerBefore = sleepsOf(app, "DeckReader");
    const qint64 senderBefore = sleepsOf(app, "DeckSend");
    QTest::qWait(6000);
    QVERIFY2(sleepsOf(app, "DeckReader") - readerBefore <= 6, "the deck link's reader wakes while the deck is quiet");
    QVERIFY2(sleepsOf(app, "DeckSend") - senderBefore <= 6, "the send queue's worker wakes while nothing is sent");

    // 6. Quitting sends APP_EXIT, and the deck goes back to its own pages. The application ends
    // cleanly: its profile store, filled partly on worker threads, goes last at exit.
    QVERIFY(m_fixture->stopApp(30000));
    QCOMPARE(m_fixture->app().exitStatus(), QProcess::NormalExit);
    QCOMPARE(m_fixture->app().exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!m_fixture->tap().toDeck(14).isEmpty(), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->deckLog().contains(QStringLiteral("Protocol::ID::APP_EXIT")),
                             10000);
    // The page the deck showed last is the profile's current page on the disk, though its save
    // was left to a writer of its own.
    const QJsonObject stored = QJsonDocument::fromJson(readText(m_profile + QStringLiteral("manifest.json")).toUtf8()).object();
    QCOMPARE(stored.value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Current")).toString(), m_pageIds.value(1));
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_DeckAppSession)
#include "tst_deckappsession.moc"
