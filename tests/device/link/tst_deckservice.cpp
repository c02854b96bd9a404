#include "board.h"
#include "protocol.h"
#include "service.h"
#include "testhost.h"
#include "testzip.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// The types of the events the spy saw, a state change with its state: "9(3)", "3", "5", ...
QStringList eventOrder(const QSignalSpy &spy)
{
    QStringList order;
    for (const QList<QVariant> &args : spy) {
        const HostEvent event = args.first().value<HostEvent>();
        order << QString::number(event.type());
        if (const int *state = event.get<int>())
            order.last() += QStringLiteral("(%1)").arg(*state);
    }
    return order;
}
}

class tst_DeckService : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void keyEventsFollowTheHostKind();
    void standaloneSwitchesSendNothing();
    void rawReportsGoToTheKeyboardNode();
    void leavingHostModeClearsHostKeys();
    void appExitEventOrder();
    void runResultsMarkKeys();
    void silentHostIsWoken();

private:
    void waitForState(int state);
    QByteArray readFile(const QString &path) const;

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Service> m_service;
    std::unique_ptr<TestHost> m_host;
};

void tst_DeckService::initTestCase()
{
    qRegisterMetaType<HostEvent>("HostEvent");
}

void tst_DeckService::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Board::setRoot(m_dir->path());
    Board::setLinkPath(m_dir->filePath(QStringLiteral("ABC123.sock")));
    QDir().mkpath(m_dir->filePath(QStringLiteral("dev")));
    QDir().mkpath(m_dir->filePath(QStringLiteral("userdata")));
    QFile keyboardNode(m_dir->filePath(QStringLiteral("dev/hidg1")));
    QVERIFY(keyboardNode.open(QIODevice::WriteOnly));
    keyboardNode.close();

    m_service = std::make_unique<Service>();
    m_host = std::make_unique<TestHost>();
    QVERIFY2(m_host->connectTo(Board::linkPath()), qPrintable(m_host->errorString()));
    waitForState(Protocol::STANDALONE);
}

void tst_DeckService::cleanup()
{
    m_host.reset();
    m_service.reset();
    m_dir.reset();
}

QByteArray tst_DeckService::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DeckService::waitForState(int state)
{
    QTRY_COMPARE_WITH_TIMEOUT(m_service->getDeviceType(), state, 5000);
}

void tst_DeckService::keyEventsFollowTheHostKind()
{
    QSignalSpy events(m_service.get(), &Service::hostEvent);
    QVERIFY(m_host->sendFrame(3, {}));
    QVERIFY(m_host->waitFor(3, 3));
    waitForState(Protocol::TAVELO_DECK);
    const auto becameDesktopHost = [&events] {
        for (const QList<QVariant> &args : events) {
            const HostEvent event = args.first().value<HostEvent>();
            if (event.type() == HostEvent::HostStateChange && event.get<int>() && *event.get<int>() == Protocol::TAVELO_DECK)
                return true;
        }
        return false;
    };
    QTRY_VERIFY(becameDesktopHost());

    m_service->slotSendCommandMessage(1, 1, Protocol::package(Protocol::DeckKey{1, 7, 1, 1}));
    std::optional<DeckReply> key = m_host->waitFor(1, 1);
    QVERIFY(key);
    QCOMPARE(key->payload.left(5), QByteArray::fromHex("0107010100"));

    // The second host kind is woken with command 5.
    QVERIFY(m_host->sendFrame(3, {}, 4));
    waitForState(Protocol::SECOND_HOST);
    m_host->drain();
    detail::wakeUp(m_service.get());
    QVERIFY(m_host->waitFor(5, 3));
}

void tst_DeckService::standaloneSwitchesSendNothing()
{
    QSignalSpy events(m_service.get(), &Service::hostEvent);
    m_host->drain();
    m_service->slotSendCommandMessage(1, 2, Protocol::package(Protocol::DeckKey{1, 12, 1, 0}));
    QTRY_VERIFY(!events.isEmpty());
    QCOMPARE(events.first().first().value<HostEvent>().type(), HostEvent::HostStateChange);
    // The switches run in the worker's thread.
    m_service->slotSendCommandMessage(1, 2, Protocol::package(Protocol::DeckKey{1, 11, 1, 0}));
    QTRY_COMPARE(readFile(m_dir->filePath(QStringLiteral("userdata/keyMode"))), QByteArray("mac"));
    m_service->slotSendCommandMessage(1, 2, Protocol::package(Protocol::DeckKey{1, 11, 1, 0}));
    QTRY_COMPARE(readFile(m_dir->filePath(QStringLiteral("userdata/keyMode"))), QByteArray("win"));
    QVERIFY(!m_host->receive(500));
}

void tst_DeckService::rawReportsGoToTheKeyboardNode()
{
    const QByteArray report = QByteArray::fromHex("0100060000000000");
    m_service->slotSendRawData(report);
    m_service->slotSendRawData(QByteArray(8, '\0'));
    QCOMPARE(readFile(m_dir->filePath(QStringLiteral("dev/hidg1"))), report + QByteArray(8, '\0'));
    QVERIFY(!m_host->receive(300)); // nothing on the framed link
}

void tst_DeckService::leavingHostModeClearsHostKeys()
{
    // This test program has no built-in pages, so the standalone pages cannot replace the host's.
    QVERIFY(m_host->sendFrame(3, {}));
    waitForState(Protocol::TAVELO_DECK);
    QSignalSpy events(m_service.get(), &Service::hostEvent);
    const QByteArray manifest = R"({"0_0":{"State":0,"ViewParam":[{"Icon":"a.png"}],"ActionParam":{"Path":"calc"}}})";
    QVERIFY(m_host->sendFrame(1, testzip::build({testzip::Entry{"manifest.json", manifest}})));
    const auto pathOfKey0 = [&events]() -> std::optional<QString> {
        std::optional<QString> path;
        for (const QList<QVariant> &args : events) {
            const HostEvent event = args.first().value<HostEvent>();
            if (const KeyAction *key = event.get<KeyAction>(); key && key->id == 0)
                path = key->path;
        }
        return path;
    };
    QTRY_COMPARE(pathOfKey0(), std::optional<QString>(QStringLiteral("calc")));

    QVERIFY(m_host->sendFrame(14, {}));
    waitForState(Protocol::STANDALONE);
    QTRY_COMPARE(pathOfKey0(), std::optional<QString>(QString()));
}

void tst_DeckService::appExitEventOrder()
{
    // The screen learns the new state before the pages arrive, and the file frame's own "show the
    // page" comes last.
    // Everything before the change to the desktop host has reached the service once that change has.
    QSignalSpy before(m_service.get(), &Service::hostEvent);
    QVERIFY(m_host->sendFrame(3, {}));
    QTRY_VERIFY(eventOrder(before).contains(QStringLiteral("9(1)")));
    m_host->drain();
    QSignalSpy events(m_service.get(), &Service::hostEvent);
    QVERIFY(m_host->sendFrame(14, {}));
    // The brightness text behind it marks the end of what the exit frame brought (its command byte
    // makes the host the desktop one again first).
    QVERIFY(m_host->sendFrame(10, "50"));
    QTRY_VERIFY(eventOrder(events).contains(QStringLiteral("6")));
    QStringList expected{QStringLiteral("9(3)"), QStringLiteral("3")};
    for (int i = 0; i < 14; ++i)
        expected << QStringLiteral("5");
    expected << QStringLiteral("3") << QStringLiteral("9(1)") << QStringLiteral("6");
    QCOMPARE(eventOrder(events), expected);
}

void tst_DeckService::runResultsMarkKeys()
{
    QVERIFY(m_host->sendFrame(3, {}));
    waitForState(Protocol::TAVELO_DECK);
    QSignalSpy events(m_service.get(), &Service::hostEvent);
    const QByteArray manifest = R"({"1_0":{"State":2,"Progress":40},"4_2":{"State":1},"2_0":{}})";
    QVERIFY(m_host->sendFrame(224, testzip::build({testzip::Entry{"manifest.json", manifest}})));
    const auto results = [&events] {
        QList<RunResultMessage> found;
        for (const QList<QVariant> &args : events) {
            const HostEvent event = args.first().value<HostEvent>();
            if (const RunResultMessage *result = event.get<RunResultMessage>())
                found.append(*result);
        }
        return found;
    };
    QTRY_COMPARE(results().size(), 1);
    // A brightness text behind the package: once its event is here, the package's are too.
    QVERIFY(m_host->sendFrame(10, "50"));
    QTRY_VERIFY(eventOrder(events).contains(QStringLiteral("6")));
    QCOMPARE(results().size(), 1); // position 14 and the entry without a state give nothing
    QCOMPARE(results().first().id, 1);
    QCOMPARE(results().first().state, 2);
    QCOMPARE(results().first().progress, 40);
    QCOMPARE(results().first().keyType, 1);
}

void tst_DeckService::silentHostIsWoken()
{
    QVERIFY(m_host->sendFrame(3, {}));
    QVERIFY(m_host->waitFor(3, 3));
    waitForState(Protocol::TAVELO_DECK);
    QSignalSpy errors(m_service.get(), &Service::error);
    m_host->drain(500);
    QElapsedTimer silence;
    silence.start();
    // Ten quiet seconds make one error; the wake-up follows on the next even tick. The service's
    // timer runs in this thread, so the wait keeps the event loop turning. A wake-up of the
    // handshake itself can still arrive late on a busy machine: only one after the error counts.
    bool woken = false;
    const auto pollWake = [this, &woken, &errors] {
        while (const std::optional<DeckReply> reply = m_host->receive(0))
            woken = woken || (reply->command == 1 && reply->id == 3 && !errors.isEmpty());
        return woken;
    };
    QTRY_VERIFY_WITH_TIMEOUT(pollWake(), 30000);
    QVERIFY2(silence.elapsed() > 8000, qPrintable(QString::number(silence.elapsed())));
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.first().first().toString(), QStringLiteral("Host information not received, requesting reconnection"));
}

QTEST_GUILESS_MAIN(tst_DeckService)
#include "tst_deckservice.moc"
