#include "deckappfixture.h"
#include "testhost.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QJsonObject>
#include <QScopeGuard>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <poll.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace decktap;
using e2e::DeckAppFixture;
using e2e::kDeckSerial;

namespace {
// How many starts a run makes; a longer series by hand: TAVELO_LOADED_STARTS=20.
int startsToMake()
{
    bool ok = false;
    const int starts = qEnvironmentVariableIntValue("TAVELO_LOADED_STARTS", &ok);
    return ok && starts > 0 ? starts : 6;
}

// A key picture as a person gives one, which does not compress: a page package is many reports.
QByteArray photoPng(quint32 seed)
{
    QImage image(196, 196, QImage::Format_RGB32);
    quint32 state = seed * 2654435761u + 1u;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u;
            image.setPixel(x, y, state >> 8);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

bool anyFrame(const QList<LinkFrame>& frames, bool toDeck, int command, int protocol)
{
    return std::any_of(frames.cbegin(), frames.cend(), [&](const LinkFrame& frame) {
        return frame.toDeck == toDeck && (command < 0 || frame.command == command) && frame.protocol == protocol;
    });
}
} // namespace

// The application started and ended again and again beside one deck program that keeps running,
// a profile of two pages with a picture on every key: every start is answered by the deck within
// seconds of reaching it, and the deck shows the start's page. Whatever an ended application left
// on the deck's side (what it sent that the deck had not read, a frame cut off by its end, a link
// that a relay in between keeps open) must not keep the next start out.
class tst_DeckLoadedStarts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void everyStartReportedAndPaged_data();
    void everyStartReportedAndPaged();
    void deckHeldByAnotherHost();
    void linkHeldByAnotherProcess_data();
    void linkHeldByAnotherProcess();

private:
    bool setCurrentPage(int page);

    DeckAppFixture m_fixture;
    QString m_profile;
    QStringList m_pageIds;
    int m_starts = 0;
    bool m_passed = false;
};

bool tst_DeckLoadedStarts::setCurrentPage(int page)
{
    return DeckAppFixture::setCurrentPage(m_profile, m_pageIds.at(page));
}

void tst_DeckLoadedStarts::initTestCase()
{
    QVERIFY2(m_fixture.init(), qPrintable(m_fixture.errorString()));
    e2e::DeckOptions deck;
    deck.ownLogRules = true; // its log (board/userdata/logs) tells what it did with each host
    deck.quiet = true;
    QVERIFY2(m_fixture.startDeck(deck), qPrintable(m_fixture.errorString()));

    // Two pages, a picture of its own on every key of the deck's three rows of five.
    m_profile = m_fixture.newProfileFolder();
    m_pageIds = QStringList{QStringLiteral("5b1e7a20-0001-4000-8000-000000000001"),
                            QStringLiteral("5b1e7a20-0002-4000-8000-000000000002")};
    const QString open = QStringLiteral("com.tavelo.tavelodeck.system.open");
    const QJsonObject run{{QStringLiteral("Path"), QStringLiteral("/bin/true")}};
    QList<QJsonObject> pages;
    for (int page = 0; page < 2; ++page) {
        QJsonObject actions;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                const QString name = QStringLiteral("p%1k%2_%3").arg(page).arg(column).arg(row);
                const QString file = DeckAppFixture::pageFolder(m_profile, m_pageIds.at(page)) + QStringLiteral("/Images/")
                    + name + QStringLiteral(".png");
                QVERIFY(DeckAppFixture::writeFile(file, photoPng(quint32(page * 100 + row * 10 + column))));
                actions.insert(QStringLiteral("%1_%2").arg(column).arg(row), DeckAppFixture::keyAction(open, name, run, file));
            }
        }
        pages << DeckAppFixture::keypadPage(actions);
    }
    m_fixture.writeProfile(pages, QStringLiteral("Default Profile"), kDeckSerial, &m_pageIds, m_profile);
    QVERIFY(m_fixture.markInstalled());
}

void tst_DeckLoadedStarts::cleanupTestCase()
{
    m_fixture.stopAll(!m_passed);
}

void tst_DeckLoadedStarts::cleanup()
{
    m_fixture.tap().setHoldDeckLinks(false);
    // A start that failed leaves its application running; the next row starts its own.
    if (m_fixture.app().state() != QProcess::NotRunning)
        QVERIFY(m_fixture.stopApp());
}

void tst_DeckLoadedStarts::everyStartReportedAndPaged_data()
{
    QTest::addColumn<bool>("killed");
    QTest::addColumn<bool>("linksHeld");
    // Ended at once, in the middle of whatever it was sending.
    QTest::newRow("application killed") << true << false;
    // Quit as a person quits it: it tells the deck it leaves.
    QTest::newRow("application quit") << false << false;
    // Killed behind a relay that keeps its link to the deck open after the application ended.
    QTest::newRow("application killed, its link held open") << true << true;
}

void tst_DeckLoadedStarts::everyStartReportedAndPaged()
{
    QFETCH(bool, killed);
    QFETCH(bool, linksHeld);
    LinkTap& tap = m_fixture.tap();
    tap.setHoldDeckLinks(linksHeld);
    const int starts = startsToMake();
    QStringList times;
    for (int i = 0; i < starts; ++i) {
        // Every start has the other page current: the deck still shows the page of the last one.
        const int page = ++m_starts % 2;
        QVERIFY(setCurrentPage(page));
        const QString key = QStringLiteral("\"p%1k0_0\"").arg(page);
        const qsizetype from = tap.frames().size();
        const e2e::AppOptions app = DeckAppFixture::deckLogged(m_fixture.path(QStringLiteral("app-%1.log").arg(m_starts)));
        QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
        const QString which = QStringLiteral("start %1 of %2: ").arg(i + 1).arg(starts);

        // The application reaches the deck (a start on busy cores may take long)...
        QVERIFY2(DeckAppFixture::waitFor([&] { return anyFrame(tap.frames().mid(from), true, -1, 3); }, 90000),
                 qPrintable(which + QStringLiteral("the application asked the deck nothing")));
        QElapsedTimer reached;
        reached.start();
        // ...the deck answers within seconds, not only after the application's requests ran out...
        const bool reported = DeckAppFixture::waitFor([&] { return anyFrame(tap.frames().mid(from), false, 3, 3); }, 20000);
        const qint64 reportMs = reported ? reached.elapsed() : -1;
        // ...and shows the start's page.
        const bool paged = DeckAppFixture::waitFor([&] { return m_fixture.deckPage().contains(key); }, 30000);
        const qint64 pageMs = paged ? reached.elapsed() : -1;
        times << QStringLiteral("start %1: report after %2 ms, page after %3 ms").arg(i + 1).arg(reportMs).arg(pageMs);
        if (!reported || !paged || reportMs > 6000 || pageMs > 10000) {
            qInfo().noquote() << "the starts so far:\n" << times.join(QLatin1Char('\n'));
            m_fixture.dumpLink();
        }
        QVERIFY2(reported && reportMs <= 6000, qPrintable(which + QStringLiteral("the deck reported after %1 ms").arg(reportMs)));
        QVERIFY2(paged && pageMs <= 10000, qPrintable(which + QStringLiteral("the deck showed the page after %1 ms").arg(pageMs)));

        if (killed) {
            m_fixture.app().kill();
            QVERIFY(m_fixture.app().waitForFinished(10000));
        } else {
            QVERIFY(m_fixture.stopApp());
        }
        QVERIFY2(m_fixture.deck().state() == QProcess::Running, qPrintable(which + QStringLiteral("the deck program ended")));
    }
    qInfo().noquote() << times.join(QLatin1Char('\n'));
    // The deck program still takes a host on its own link.
    const int host = connectTo(m_fixture.path(QStringLiteral("deck-link.sock")));
    QVERIFY2(host >= 0, qPrintable(QStringLiteral("the deck program's link takes no host: ") + QString::fromLocal8Bit(std::strerror(errno))));
    ::close(host);
    m_passed = true;
}

// Another application of the same user holds the deck: it spoke first and reads its link, as a
// running application does. The application started beside it is told the deck is in use, says
// so once, and asks again every few seconds; once the other one ends, it takes the deck within
// seconds.
void tst_DeckLoadedStarts::deckHeldByAnotherHost()
{
    LinkTap& tap = m_fixture.tap();
    TestHost holder;
    QVERIFY2(holder.connectTo(m_fixture.path(QStringLiteral("deck-link.sock"))), qPrintable(holder.errorString()));
    QVERIFY(holder.sendFrame(3, {}));
    std::atomic<bool> stop{false};
    std::atomic<int> answers{0};
    std::thread reader([&] {
        while (!stop) {
            const std::optional<DeckReply> reply = holder.receive(50);
            if (reply && reply->command == 3 && reply->id == 3)
                ++answers;
        }
    });
    auto endReader = qScopeGuard([&] {
        stop = true;
        reader.join();
    });
    QVERIFY2(DeckAppFixture::waitFor([&] { return answers > 0; }, 20000), "the holder is not answered");

    const int page = ++m_starts % 2;
    QVERIFY(setCurrentPage(page));
    const QString key = QStringLiteral("\"p%1k0_0\"").arg(page);
    const qsizetype from = tap.frames().size();
    // The application's output of an earlier run of this function is not this run's.
    QFile::remove(m_fixture.path(QStringLiteral("app-in-use.log")));
    const e2e::AppOptions app = DeckAppFixture::deckLogged(m_fixture.path(QStringLiteral("app-in-use.log")));
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));

    // The deck answers the application's first frame with its notice, and the window says so.
    const auto toldInUse = [&] {
        const QList<LinkFrame> frames = tap.frames().mid(from);
        return std::any_of(frames.cbegin(), frames.cend(), [](const LinkFrame& frame) {
            return !frame.toDeck && frame.command == 3 && frame.protocol == 3 && frame.payload.contains("\"InUse\":\"1\"");
        });
    };
    QVERIFY2(DeckAppFixture::waitFor(toldInUse, 90000), "the deck did not tell the application it is in use");
    const QString inUseLine = QStringLiteral("Deck \"%1\" is in use by another application").arg(kDeckSerial);
    QVERIFY2(DeckAppFixture::waitFor([&] { return readText(app.outputFile).contains(inUseLine); }, 20000),
             "the application does not say the deck is in use");

    // It asks again within seconds, and is told so again: the holder keeps the deck, and the
    // application's page does not reach it.
    const qsizetype told = tap.frames().size();
    const auto toldAgain = [&] {
        const QList<LinkFrame> frames = tap.frames().mid(told);
        return std::any_of(frames.cbegin(), frames.cend(), [](const LinkFrame& frame) {
            return !frame.toDeck && frame.command == 3 && frame.protocol == 3 && frame.payload.contains("\"InUse\":\"1\"");
        });
    };
    QVERIFY2(DeckAppFixture::waitFor(toldAgain, 20000), "the application did not ask the deck in use again");
    const int before = answers;
    QVERIFY(holder.sendFrame(3, {}));
    QVERIFY2(DeckAppFixture::waitFor([&] { return answers > before; }, 20000), "the holder lost the deck");
    QVERIFY2(!m_fixture.deckPage().contains(key), "the page of the application told the deck is in use reached the deck");
    QVERIFY2(readText(app.outputFile).count(inUseLine) == 1, "the application said the deck is in use more than once");

    // The holder ends: the application takes the deck within seconds, and pages it.
    endReader.dismiss();
    stop = true;
    reader.join();
    holder.disconnect();
    QElapsedTimer freed;
    freed.start();
    QVERIFY2(DeckAppFixture::waitFor([&] { return m_fixture.deckPage().contains(key); }, 90000),
             "the application did not take the deck once it was free");
    qInfo() << "the deck free, paged after" << freed.elapsed() << "ms";
    QVERIFY2(freed.elapsed() < 15000, qPrintable(QStringLiteral("paged %1 ms after the deck was free").arg(freed.elapsed())));
    QVERIFY(m_fixture.stopApp());
}

void tst_DeckLoadedStarts::linkHeldByAnotherProcess_data()
{
    QTest::addColumn<bool>("reads");
    // A relay: it reads the deck's side into nowhere, the application behind it gone.
    QTest::newRow("held by a process that reads it") << true;
    // A process started by the ended application that inherited its link and never reads it.
    QTest::newRow("held by a process that never reads it") << false;
}

// An application served by the deck ends while another process still holds its link's
// descriptor. The next start is served and paged within seconds, and the held link let go.
void tst_DeckLoadedStarts::linkHeldByAnotherProcess()
{
    QFETCH(bool, reads);
    LinkTap& tap = m_fixture.tap();
    // The ended application: served, it answered the deck as a running application does.
    TestHost ended;
    QVERIFY2(ended.connectTo(m_fixture.path(QStringLiteral("deck-link.sock"))), qPrintable(ended.errorString()));
    QVERIFY(ended.sendFrame(3, {}));
    QVERIFY2(ended.waitFor(3, 3), "the deck did not answer the application");
    const int link = ended.descriptor();
    const pid_t holder = ::fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
        // It holds the application's link and nothing else of this program's.
        for (int fd = 3; fd < 1024; ++fd) {
            if (fd != link)
                ::close(fd);
        }
        char buffer[2048];
        for (;;) {
            pollfd waiter{link, POLLIN, 0};
            if (reads && ::poll(&waiter, 1, 1000) > 0 && ::recv(link, buffer, sizeof(buffer), MSG_DONTWAIT) == 0
                && (waiter.revents & POLLHUP))
                ::_exit(0); // let go of by the deck
            if (!reads)
                ::pause();
        }
    }
    auto endHolder = qScopeGuard([holder] {
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
    });
    ended.disconnect(); // the application ends; the holder's copy of its link stays open

    const int page = ++m_starts % 2;
    QVERIFY(setCurrentPage(page));
    const QString key = QStringLiteral("\"p%1k0_0\"").arg(page);
    const qsizetype from = tap.frames().size();
    const e2e::AppOptions app = DeckAppFixture::deckLogged(m_fixture.path(QStringLiteral("app-held-%1.log").arg(m_starts)));
    QVERIFY2(m_fixture.startApp(app), qPrintable(m_fixture.errorString()));
    QVERIFY2(DeckAppFixture::waitFor([&] { return anyFrame(tap.frames().mid(from), true, -1, 3); }, 90000),
             "the application asked the deck nothing");
    QElapsedTimer reached;
    reached.start();
    const bool paged = DeckAppFixture::waitFor([&] { return m_fixture.deckPage().contains(key); }, 30000);
    qInfo() << "paged after" << reached.elapsed() << "ms";
    QVERIFY2(paged && reached.elapsed() <= 10000,
             qPrintable(QStringLiteral("the deck showed the page after %1 ms").arg(paged ? reached.elapsed() : -1)));
    const QList<LinkFrame> frames = tap.frames().mid(from);
    QVERIFY2(std::none_of(frames.cbegin(), frames.cend(),
                          [](const LinkFrame& frame) { return !frame.toDeck && frame.payload.contains("\"InUse\":\"1\""); }),
             "the start was told the deck is in use");
    if (reads) {
        // The deck let go of the held link: the holder read its end.
        QVERIFY2(DeckAppFixture::waitFor([holder] { return ::waitpid(holder, nullptr, WNOHANG) == holder; }, 10000),
                 "the held link was not let go");
        endHolder.dismiss();
    }
    QVERIFY(m_fixture.stopApp());
}

QTEST_GUILESS_MAIN(tst_DeckLoadedStarts)
#include "tst_deckloadedstarts.moc"
