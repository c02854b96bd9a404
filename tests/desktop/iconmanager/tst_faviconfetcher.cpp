/*
 * Runs FaviconFetcher against servers on the local machine and checks that a fetch ends in one
 * signal, faviconFetched with a picture or faviconError with a text. A fetch given a QUrl takes
 * the download route, where the page is read, its icon link followed and the answer decoded; a
 * fetch given a QString takes the page route, which loads the page and returns a finished 196 x
 * 196 icon. The answers of m_server are set once, before the tests, and shared by them. Tests that
 * need chains, delays, counts from zero or endless answers build a ChainService of their own.
 */
#include "chainservice.h"
#include "loopbackhttpserver.h"
#include "peakmemory.h"
#include "solidpicture.h"

#include <faviconfetcher.h>
#include <httpdoor.h>

#include <QElapsedTimer>
#include <QImage>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

#include <memory>
#include <vector>

namespace {

// The five fields of an answer, as the entries of initTestCase use them: status, content type,
// body, redirect target, and a flag that leaves the request without an answer.
LoopbackHttpServer::Answer html(const QByteArray& body)
{
    return {200, "text/html", body, {}, false};
}

// Tests read the size back to tell which icon was taken: 16 x 16 is the linked picture, 32 x 32
// the fallback /favicon.ico.
LoopbackHttpServer::Answer png(const QSize& size)
{
    return {200, "image/png", testpicture::solidPng(Qt::blue, size), {}, false};
}

} // namespace

class tst_FaviconFetcher : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it creates the application object. Qt requires this attribute
    // to be set by then, so it cannot move to initTestCase.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void downloadRoute_data();
    void downloadRoute();
    void silentServerTimesOutWithOneSignal();
    void redirectIsFollowed();
    void redirectToLocalFileIsRefused();
    void redirectChains_data();
    void redirectChains();
    void aFetchWaitsForAConnectionOfItsSite_data();
    void aFetchWaitsForAConnectionOfItsSite();
    void iconAnswerIsBounded();
    void slowTransfersEndByTheirTime_data();
    void slowTransfersEndByTheirTime();
    void iconLinkIsFound_data();
    void iconLinkIsFound();
    void invalidIconAddress();
    void newFetchAbandonsTheOld();
    void pageRoute();
    void pageRouteFailedLoad();
    void pageRouteRefetchWhileLoading();

private:
    // Waits until the fetch has ended and a little longer, so that a second terminal signal
    // would have had its chance to arrive.
    static void waitForEnd(QSignalSpy& fetched, QSignalSpy& error, int timeout = 15000)
    {
        // On a time-out this macro returns from the helper and not from the test that called it,
        // so callers still compare the counts themselves.
        QTRY_VERIFY_WITH_TIMEOUT(fetched.count() + error.count() > 0, timeout);
        // The extra wait is longer than a whole transfer's time, so a time-out timer left running
        // when the first signal came would still fire within it and be counted.
        QTest::qWait(FaviconFetcher::kTransferTimeoutMs + 500);
    }

    // Shared by all tests that do not build a ChainService. Changing the answer of a path can
    // change what several tests get: /linked alone serves five of them.
    LoopbackHttpServer m_server;
};

void tst_FaviconFetcher::initTestCase()
{
    QVERIFY(m_server.listen());
    m_server.set("/linked", html("<html><head><link rel=\"shortcut icon\" href=\"/img/site.png\"></head></html>"));
    m_server.set("/img/site.png", png(QSize(16, 16)));
    m_server.set("/reversed", html("<link href=\"/img/site.png\" rel=\"icon\">"));
    m_server.set("/touch", html("<link rel=\"apple-touch-icon\" href=\"/img/site.png\">"));
    m_server.set("/favicon.ico", png(QSize(32, 32)));
    // A relative link. Against /broken it resolves to /not-an-image.png, so the fetch gets as far
    // as decoding the icon.
    m_server.set("/broken", html("<link rel=\"icon\" href=\"not-an-image.png\">"));
    // The content type says PNG but the body is no picture, so the error has to come from the
    // decoder and not from the header.
    m_server.set("/not-an-image.png", {200, "image/png", "garbage", {}, false});
    m_server.set("/missing-icon", html("<link rel=\"icon\" href=\"/nothing-here.png\">"));
    m_server.set("/silent", {200, {}, {}, {}, true});
    // Here the page arrives and the icon does not, which puts the time-out in the second transfer
    // instead of the first.
    m_server.set("/silent-icon", html("<link rel=\"icon\" href=\"/silent\">"));
    m_server.set("/moved", {302, {}, {}, "/linked", false});
    m_server.set("/to-file", {302, {}, {}, "file:///etc/passwd", false});
    m_server.set("/file-icon", html("<link rel=\"icon\" href=\"file:///etc/passwd\">"));
    m_server.set("/inline", html("<link rel=\"icon\" href=\"data:image/png;base64,"
                                 + testpicture::solidPng(Qt::green, QSize(8, 8)).toBase64() + "\">"));
    // The pattern this scan replaced took over a minute on such a page.
    m_server.set("/hostile", html("<html><head><link rel=\"icon\" href=" + QByteArray(320 * 1024, 'a')));
    // The body is more than four times kMaxHtmlBytes, with the link in its first bytes. A fetch
    // that reads no further than the bound can still find the link.
    m_server.set("/huge", html("<link rel=\"icon\" href=\"/img/site.png\">"
                               + QByteArray(4 * FaviconFetcher::kMaxHtmlBytes, ' ')));
}

// An empty error means that a picture of iconSize must arrive. A star accepts an error with any
// text, and other texts must match exactly.
void tst_FaviconFetcher::downloadRoute_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QSize>("iconSize");
    QTest::addColumn<QString>("error");
    QTest::newRow("shortcut icon link") << "/linked" << QSize(16, 16) << QString();
    // The scan wants rel before href, so this page counts as having no icon link and the fetch
    // goes on to /favicon.ico, 32 x 32.
    QTest::newRow("href before rel falls back") << "/reversed" << QSize(32, 32) << QString();
    QTest::newRow("other rel falls back") << "/touch" << QSize(32, 32) << QString();
    // A link that was found but leads to a bad icon ends in an error. There is no second try at
    // /favicon.ico, although the server has one.
    QTest::newRow("undecodable icon") << "/broken" << QSize() << "Could not decode image data";
    QTest::newRow("icon not found") << "/missing-icon" << QSize() << "*";
    QTest::newRow("page not found") << "/no-such-page" << QSize() << "*";
    // A link to a local file is treated like no link at all, so the fallback icon comes and no
    // error.
    QTest::newRow("local file link falls back") << "/file-icon" << QSize(32, 32) << QString();
    QTest::newRow("inline icon") << "/inline" << QSize(8, 8) << QString();
    // The link has an unquoted address of 327,680 characters and no closing bracket. A scan whose
    // time grows steeply with the length would run past the 15 seconds of waitForEnd.
    QTest::newRow("hostile page falls back quickly") << "/hostile" << QSize(32, 32) << QString();
    QTest::newRow("link in the head of a huge page") << "/huge" << QSize(16, 16) << QString();
}

void tst_FaviconFetcher::downloadRoute()
{
    QFETCH(QString, page);
    QFETCH(QSize, iconSize);
    QFETCH(QString, error);
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    // The QUrl argument picks the download route, which hands over the picture at its own size,
    // without the enlarging and margins of the page route.
    fetcher.fetchFavicon(m_server.url(page));
    waitForEnd(fetched, failed);
    // Checked before the kind of signal, so a fetch that reports both a picture and an error fails
    // here.
    QCOMPARE(fetched.count() + failed.count(), 1);
    if (error.isEmpty()) {
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(fetched.first().at(1).value<QImage>().size(), iconSize);
    } else {
        QCOMPARE(failed.count(), 1);
        if (error != "*")
            QCOMPARE(failed.first().at(1).toString(), error);
    }
}

// The silence is tried at both transfers of a fetch, the page and then the icon, and both must end
// with the same text. The 15 seconds of waitForEnd have to stay above one transfer's time for this
// to hold.
void tst_FaviconFetcher::silentServerTimesOutWithOneSignal()
{
    for (const char* page : {"/silent", "/silent-icon"}) {
        FaviconFetcher fetcher;
        QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
        QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
        fetcher.fetchFavicon(m_server.url(page));
        waitForEnd(fetched, failed);
        QCOMPARE(fetched.count(), 0);
        QCOMPARE(failed.count(), 1);
        QCOMPARE(failed.first().at(1).toString(), QStringLiteral("reply is timeout"));
    }
}

void tst_FaviconFetcher::redirectIsFollowed()
{
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    fetcher.fetchFavicon(m_server.url("/moved"));
    waitForEnd(fetched, failed);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(fetched.count(), 1);
    // The path is /moved, /linked, /img/site.png. A size of 32 x 32 would mean that the link of
    // the redirected page was not used.
    QCOMPARE(fetched.first().at(1).value<QImage>().size(), QSize(16, 16));
}

// A page link to a local file only leads to the fallback icon, but a redirect to one ends the
// fetch with an error of its own.
void tst_FaviconFetcher::redirectToLocalFileIsRefused()
{
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    fetcher.fetchFavicon(m_server.url("/to-file"));
    waitForEnd(fetched, failed);
    QCOMPARE(fetched.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Redirect refused"));
}

void tst_FaviconFetcher::redirectChains_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("icon");  // the page's icon link
    QTest::addColumn<QString>("error");
    QTest::newRow("page behind three redirects") << "/hops/3/page" << "/icon.png" << QString();
    QTest::newRow("icon behind three redirects") << "/page" << "/hops/3/icon.png" << QString();
    // The loop ends the fetch before a page has been read, so the icon link plays no part;
    // redirectChains checks that /icon.png was asked for 0 times.
    QTest::newRow("page in a loop") << "/loop/a" << "/icon.png" << "Too many redirects";
    // Each hop half the transfer's time, the chain longer than it.
    const QString late = QStringLiteral("/late/%1").arg(FaviconFetcher::kTransferTimeoutMs / 2);
    // Three hops of half a transfer's time add up to one and a half times it. One clock for the
    // whole chain would end this fetch before the page came.
    QTest::newRow("page behind three slow redirects") << late + late + late + "/page" << "/icon.png" << QString();
    QTest::newRow("icon behind three slow redirects") << "/page" << late + late + late + "/icon.png" << QString();
}

// The redirects of a site and of its icon are followed, each hop checked, to their content; a
// loop ends with an error. Each hop is a transfer with a time of its own.
void tst_FaviconFetcher::redirectChains()
{
    QFETCH(QString, page);
    QFETCH(QString, icon);
    QFETCH(QString, error);
    // A new service for each row, so the request counts compared below start at zero.
    ChainService site;
    site.setAnswer(QStringLiteral("/page"),
                   ChainService::ok("<html><head><link rel=\"icon\" href=\"" + icon.toUtf8() + "\"></head></html>",
                                    "text/html"));
    site.setAnswer(QStringLiteral("/icon.png"), ChainService::ok(testpicture::solidPng(Qt::red, QSize(24, 24)), "image/png"));
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    fetcher.fetchFavicon(site.url(page));
    waitForEnd(fetched, failed);
    QCOMPARE(fetched.count() + failed.count(), 1);
    if (error.isEmpty()) {
        QCOMPARE(fetched.count(), 1);
        QCOMPARE(fetched.first().at(1).value<QImage>().size(), QSize(24, 24));
        // The end of the chain may be asked for under either path, depending on the row. The sum
        // must be 1: the icon is fetched, and fetched once.
        QCOMPARE(site.requests(QStringLiteral("/icon.png")) + site.requests(QStringLiteral("/hops/0/icon.png")), 1);
    } else {
        QCOMPARE(failed.first().at(1).toString(), error);
        QCOMPARE(site.requests(QStringLiteral("/icon.png")), 0);
    }
}

void tst_FaviconFetcher::aFetchWaitsForAConnectionOfItsSite_data()
{
    QTest::addColumn<QString>("redirected");  // which transfer a redirect leads to the held host
    QTest::newRow("a site whose connections are taken") << QString();
    QTest::newRow("its page redirected there") << "page";
    QTest::newRow("its icon redirected there") << "icon";
}

// Slow answers take every connection the site's host gets. A fetch of it, or one a redirect leads
// there, waits in the queue meanwhile: its transfer's time is not running, and the icon comes
// once a connection frees.
void tst_FaviconFetcher::aFetchWaitsForAConnectionOfItsSite()
{
    QFETCH(QString, redirected);
    // The connections of site are the ones that get taken. Those of front stay free, so what it
    // serves comes without waiting.
    ChainService site;
    ChainService front;
    // The address of front that leads to this one of site.
    const auto through = [&front](const QUrl& target) {
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("url"), QString::fromLatin1(target.toEncoded()));
        QUrl url = front.url(QStringLiteral("/to"));
        url.setQuery(query);
        return url;
    };
    const QUrl icon = site.url(QStringLiteral("/icon.png"));
    // In the icon case the page lives on front and loads at once, so the wait falls on the icon's
    // transfer, which front then redirects to site. In the other two cases the page is on site and
    // links straight to the icon there.
    const QByteArray page = "<html><head><link rel=\"icon\" href=\""
                            + (redirected == "icon" ? through(icon) : icon).toEncoded() + "\"></head></html>";
    (redirected == "icon" ? front : site).setAnswer(QStringLiteral("/page"), ChainService::ok(page, "text/html"));
    site.setAnswer(QStringLiteral("/icon.png"), ChainService::ok(testpicture::solidPng(Qt::red, QSize(24, 24)), "image/png"));
    FaviconFetcher fetcher;
    // Held through the fetcher's own manager: one queue for the host.
    auto* network = fetcher.findChild<QNetworkAccessManager*>();
    // This needs the manager to be a child object of the fetcher that exists before the first
    // fetch. Another manager would have its own connections, and the fetch would not have to wait.
    QVERIFY(network);
    // Declared after fetcher, so the replies are destroyed before it and before the manager they
    // came from.
    std::vector<std::unique_ptr<QNetworkReply>> holding;
    // Held for twice a transfer's time. If the clock of the waiting fetch ran while it was queued,
    // it would time out before a connection came free.
    const QNetworkRequest slow(site.url(QStringLiteral("/delay/%1").arg(2 * FaviconFetcher::kTransferTimeoutMs)));
    for (int i = 0; i < HttpDoor::kMostConnectionsPerHost; ++i) {
        // The long times keep the holding requests from being ended by their own limits before the
        // delayed answers come.
        holding.emplace_back(
            HttpDoor::get(network, slow, HttpDoor::anySite(1024, HttpDoor::Times().withStall(30000).withDeadline(60000))));
    }
    // The fetch may start only once the service has seen every holding request. Before that it
    // could get one of the connections itself and would not wait at all.
    QTRY_COMPARE_WITH_TIMEOUT(site.totalRequests(), HttpDoor::kMostConnectionsPerHost, 10000);
    // For the page case the address is /to on front with site's /page as its url value, so the
    // first transfer starts on a free host and continues on the full one.
    const QUrl address = redirected == "icon"  ? front.url(QStringLiteral("/page"))
                         : redirected == "page" ? through(site.url(QStringLiteral("/page")))
                                                : site.url(QStringLiteral("/page"));
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    fetcher.fetchFavicon(address);
    // This limit has to cover the hold of two transfer times and the fetch that follows it.
    QTRY_VERIFY_WITH_TIMEOUT(fetched.count() + failed.count() > 0, 15000);
    const QString why = failed.isEmpty() ? QString() : failed.first().at(1).toString();
    QVERIFY2(failed.isEmpty(), qPrintable(why));
    QCOMPARE(fetched.first().at(1).value<QImage>().size(), QSize(24, 24));
    QCOMPARE(site.requests(QStringLiteral("/icon.png")), 1);
}

// An icon whose answer never ends is cut at the bound of an icon file, holding little memory.
void tst_FaviconFetcher::iconAnswerIsBounded()
{
    const QString icon = QStringLiteral("/endless");
    ChainService site;
    site.setAnswer(QStringLiteral("/page"),
                   ChainService::ok("<link rel=\"icon\" href=\"" + icon.toUtf8() + "\">", "text/html"));
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    // Created just before the fetch, so that the growth measured is that of the fetch and not of
    // the setup above.
    PeakMemory memory;
    fetcher.fetchFavicon(site.url(QStringLiteral("/page")));
    // No waitForEnd here: the growth is read as soon as the fetch has ended.
    QTRY_VERIFY_WITH_TIMEOUT(fetched.count() + failed.count() > 0, 15000);
    const qint64 taken = memory.growth();
    QCOMPARE(fetched.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(1).toString(),
             QStringLiteral("answer larger than %1 bytes").arg(FaviconFetcher::kMaxIconBytes));
    // The limit is 24 MiB, 25,165,824 bytes. An answer collected without a bound would pass it.
    QVERIFY2(taken < (qint64(24) << 20), qPrintable(QStringLiteral("%1 bytes taken by one icon").arg(taken)));
    QCOMPARE(site.requests(icon), 1);
}

// The first row needs no icon link, because its page never comes to an end. In the second the page
// is answered at once, so nearly all of the time measured is the icon's.
void tst_FaviconFetcher::slowTransfersEndByTheirTime_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("icon");  // the page's icon link
    // A byte every 200 ms: never a pause as long as a transfer's time.
    QTest::newRow("a page that trickles") << "/trickle/200" << QString();
    QTest::newRow("an icon that trickles") << "/page" << "/trickle/200";
}

// A transfer that keeps sending, slowly, without end, ends at the transfer's time with the
// fetch's time-out, and not long after it.
void tst_FaviconFetcher::slowTransfersEndByTheirTime()
{
    QFETCH(QString, page);
    QFETCH(QString, icon);
    // How late a busy machine may end it.
    constexpr int kLateMs = 3000;
    ChainService site;
    site.setAnswer(QStringLiteral("/page"),
                   ChainService::ok("<link rel=\"icon\" href=\"" + icon.toUtf8() + "\">", "text/html"));
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    QElapsedTimer clock;
    clock.start();
    fetcher.fetchFavicon(site.url(page));
    // The wait is also the upper limit of the test: a fetch still running 3 seconds after the
    // transfer's time fails here.
    QTRY_VERIFY_WITH_TIMEOUT(fetched.count() + failed.count() > 0, FaviconFetcher::kTransferTimeoutMs + kLateMs);
    const qint64 took = clock.elapsed();
    QCOMPARE(fetched.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("reply is timeout"));
    // A coarse timer may fire 5 % early.
    QVERIFY2(took >= FaviconFetcher::kTransferTimeoutMs * 95 / 100, qPrintable(QString::number(took)));
    // One request shows that the transfer was not tried again after its time-out.
    QCOMPARE(site.requests(QStringLiteral("/trickle/200")), 1);
}

// An empty link means that none is found. Null and empty strings compare equal, so QString()
// accepts either from findIconLink.
void tst_FaviconFetcher::iconLinkIsFound_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("link");
    QTest::newRow("double quotes") << R"(<link rel="icon" href="/a.png">)" << "/a.png";
    QTest::newRow("single quotes") << "<link rel=\"icon\" href='/a.png' >" << "/a.png";
    // A newline, a tab and two spaces inside the rel value are all accepted, and an unquoted
    // address ends at the next white space.
    QTest::newRow("unquoted") << "<link\n rel=\"shortcut  icon\"\thref=/a.png type=x>" << "/a.png";
    QTest::newRow("first of several") << R"(<link rel="stylesheet" href="s.css"><link rel="icon" href="b.ico"><link rel="icon" href="c.ico">)"
                                      << "b.ico";
    QTest::newRow("href before rel") << R"(<link href="/a.png" rel="icon">)" << QString();
    QTest::newRow("other rel") << R"(<link rel="apple-touch-icon" href="/a.png">)" << QString();
    // The address holds a space, and the scan gives no link for it.
    QTest::newRow("unclosed quote") << R"(<link rel="icon" href="/a b.png">)" << QString();
    QTest::newRow("empty address") << R"(<link rel="icon" href="">)" << QString();
    // The address is complete, but with no closing bracket after it the link does not count.
    QTest::newRow("no closing bracket") << R"(<link rel="icon" href="/a.png")" << QString();
    // The address ends at the newline, and the bracket that completes the match is the one of the
    // following p tag.
    QTest::newRow("bracket later") << "<link rel=\"icon\" href=/a.png\n<p>" << "/a.png";
    QTest::newRow("cut off") << "<link rel=\"shortcut" << QString();
}

void tst_FaviconFetcher::iconLinkIsFound()
{
    QFETCH(QString, html);
    QFETCH(QString, link);
    QCOMPARE(FaviconFetcher::findIconLink(html), link);
}

void tst_FaviconFetcher::invalidIconAddress()
{
    FaviconFetcher fetcher;
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    // Called by name, so downloadFavicon has to stay a slot or invokable method taking a QUrl. The
    // call runs directly in this thread, and the error is counted without waiting.
    QVERIFY(QMetaObject::invokeMethod(&fetcher, "downloadFavicon", Q_ARG(QUrl, QUrl())));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral("Invalid favicon URL"));
}

// Both fetches start before the event loop runs. The time-out of the first would fall into the
// extra wait of waitForEnd, so zero errors show that it was really dropped.
void tst_FaviconFetcher::newFetchAbandonsTheOld()
{
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    fetcher.fetchFavicon(m_server.url("/silent"));
    fetcher.fetchFavicon(m_server.url("/linked"));
    waitForEnd(fetched, failed);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(fetched.count(), 1);
}

void tst_FaviconFetcher::pageRoute()
{
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    const QString address = m_server.url("/linked").toString();
    fetcher.fetchFavicon(address);
    // The address is known as soon as fetchFavicon returns, before anything has been loaded.
    QCOMPARE(fetcher.urlString(), address);
    QTRY_VERIFY_WITH_TIMEOUT(fetched.count() + failed.count() > 0, 30000);
    QTest::qWait(500);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(fetched.count(), 1);
    QCOMPARE(fetched.first().at(0).toString(), address);
    // A 16 x 16 icon is enlarged to 92 x 92 in the middle of a 196 x 196 picture.
    const QImage image = fetched.first().at(1).value<QImage>();
    QCOMPARE(image.size(), QSize(196, 196));
    // The margin is (196 - 92) / 2 = 52 pixels wide, so column 51 is the last transparent one and
    // column 98 lies inside the icon.
    QCOMPARE(qAlpha(image.pixel(51, 98)), 0);
    QVERIFY(qAlpha(image.pixel(98, 98)) > 0);
}

void tst_FaviconFetcher::pageRouteFailedLoad()
{
    // A port nobody listens on: the page fails to load.
    QTcpServer closed;
    // Port 0 lets the system choose a free port.
    QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
    // The port is read before close, because a server that is not listening reports port 0.
    const QString address = QStringLiteral("http://127.0.0.1:%1/").arg(closed.serverPort());
    closed.close();
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    fetcher.fetchFavicon(address);
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() > 0, 30000);
    QTest::qWait(500);
    QCOMPARE(fetched.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toString(), address);
    QCOMPARE(failed.first().at(1).toString(), QStringLiteral(". Failed to load the page."));
}

void tst_FaviconFetcher::pageRouteRefetchWhileLoading()
{
    FaviconFetcher fetcher;
    QSignalSpy fetched(&fetcher, &FaviconFetcher::faviconFetched);
    QSignalSpy failed(&fetcher, &FaviconFetcher::faviconError);
    fetcher.fetchFavicon(m_server.url("/silent").toString());
    QTRY_VERIFY_WITH_TIMEOUT(m_server.hits("/silent") > 0, 30000);
    const QString address = m_server.url("/linked").toString();
    fetcher.fetchFavicon(address);
    QTRY_VERIFY_WITH_TIMEOUT(fetched.count() + failed.count() > 0, 30000);
    QTest::qWait(1000);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(fetched.count(), 1);
    // The one signal carries the second address, and no error came for /silent during the extra
    // second.
    QCOMPARE(fetched.first().at(0).toString(), address);
}

QTEST_MAIN(tst_FaviconFetcher)
#include "tst_faviconfetcher.moc"
