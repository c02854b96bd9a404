/*
 * Checks which links leave the program. ExternalLinks::openExternally hands http, https and mailto
 * addresses to the system and refuses the other schemes tried here, while CustomWebPage sends
 * clicked links and the addresses of new windows outside instead of showing them. A UrlRecorder is
 * registered as the handler for the schemes in kSchemes, so no browser starts and the tests can
 * compare exactly what was handed over. init() empties its list before each test function and data
 * row.
 */
#include "customwebpage.h"
#include "externallinks.h"

#include <QApplication>
#include <QDesktopServices>
#include <QSignalSpy>
#include <QTest>

namespace {
// Receives what would be handed to the system.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls the handler by its name, so this has to stay a slot taking a single
    // QUrl.
    void open(const QUrl &url) { opened << url; }
};

// Gives the test the page's protected entry points, as the web engine calls them.
class TestPage : public CustomWebPage
{
public:
    using CustomWebPage::CustomWebPage;
    using CustomWebPage::acceptNavigationRequest;
    using CustomWebPage::createWindow;
};

// Refused schemes are listed too: if one were handed over after all, the recorder would catch it
// and the comparison would fail, instead of the system opening it.
const QStringList kSchemes = {"http", "https", "mailto", "file", "ftp", "javascript", "data",
                              "tavelo", "smb"};
}

class tst_CustomWebPage : public QObject
{
    Q_OBJECT

public:
    // QTEST_MAIN calls this before it constructs the application, which is the latest moment at
    // which this attribute can still be set for the web engine.
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init() { m_recorder.opened.clear(); }
    void schemes_data();
    void schemes();
    void linkClickOpensOutside();
    void blankTargetPage();

private:
    UrlRecorder m_recorder;
};

void tst_CustomWebPage::initTestCase()
{
    for (const QString &scheme : kSchemes)
        QDesktopServices::setUrlHandler(scheme, &m_recorder, "open");
}

void tst_CustomWebPage::cleanupTestCase()
{
    // The registrations point to m_recorder, so they are removed while it still exists.
    for (const QString &scheme : kSchemes)
        QDesktopServices::unsetUrlHandler(scheme);
}

void tst_CustomWebPage::schemes_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("handed");

    QTest::newRow("http") << QUrl("http://example.com/a") << true;
    QTest::newRow("https") << QUrl("https://example.com/b?x=1") << true;
    QTest::newRow("mailto") << QUrl("mailto:support@example.com") << true;
    // QUrl turns the scheme into lower case when parsing, so this row has to behave like the plain
    // https one.
    QTest::newRow("upper-case scheme") << QUrl("HTTPS://example.com") << true;
    QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
    QTest::newRow("ftp") << QUrl("ftp://example.com/") << false;
    QTest::newRow("javascript") << QUrl("javascript:alert(1)") << false;
    QTest::newRow("data") << QUrl("data:text/html,hi") << false;
    QTest::newRow("custom scheme") << QUrl("tavelo://install?x") << false;
    QTest::newRow("smb") << QUrl("smb://host/share") << false;
}

void tst_CustomWebPage::schemes()
{
    QFETCH(QUrl, url);
    QFETCH(bool, handed);
    if (!handed)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Link not opened, scheme not allowed:"));
    QCOMPARE(ExternalLinks::openExternally(url), handed);
    // Comparing the whole list also proves that the address arrives unchanged and just once.
    QCOMPARE(m_recorder.opened, handed ? QList<QUrl>{url} : QList<QUrl>{});
}

void tst_CustomWebPage::linkClickOpensOutside()
{
    TestPage page;
    const QUrl link("https://example.com/docs");
    // A clicked link leaves the view where it is and goes to the browser.
    QVERIFY(!page.acceptNavigationRequest(link, QWebEnginePage::NavigationTypeLinkClicked, true));
    QCOMPARE(m_recorder.opened, QList<QUrl>{link});

    // Every other kind of navigation happens inside the view.
    for (auto type : {QWebEnginePage::NavigationTypeTyped, QWebEnginePage::NavigationTypeReload,
                      QWebEnginePage::NavigationTypeFormSubmitted,
                      QWebEnginePage::NavigationTypeBackForward, QWebEnginePage::NavigationTypeRedirect,
                      QWebEnginePage::NavigationTypeOther}) {
        QVERIFY(page.acceptNavigationRequest(QUrl("https://example.com/other"), type, false));
    }
    // Still the single entry from the click above, because init() does not run within a test.
    QCOMPARE(m_recorder.opened.size(), 1);

    // A clicked link of another scheme is neither followed nor handed out.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Link not opened"));
    QVERIFY(!page.acceptNavigationRequest(QUrl("file:///tmp/x"), QWebEnginePage::NavigationTypeLinkClicked, true));
    QCOMPARE(m_recorder.opened.size(), 1);
}

void tst_CustomWebPage::blankTargetPage()
{
    TestPage page;
    // The pointer is a QPointer because the popup is deleted by other code during the test; it
    // then turns null instead of dangling.
    QPointer<QWebEnginePage> popup = page.createWindow(QWebEnginePage::WebBrowserTab);
    QVERIFY(popup);
    // With the page as parent, a popup that never gets a real address is destroyed along with the
    // page.
    QCOMPARE(popup->parent(), &page);

    // about:blank and empty addresses are ignored; the first real address goes out once.
    emit popup->urlChanged(QUrl("about:blank"));
    emit popup->urlChanged(QUrl());
    QVERIFY(m_recorder.opened.isEmpty());
    const QUrl target("https://example.com/blank");
    emit popup->urlChanged(target);
    QCOMPARE(m_recorder.opened, QList<QUrl>{target});
    // The popup goes away once its address has been handed out. The macro keeps the event loop
    // running while it waits, so a deferred deletion can take place.
    QTRY_VERIFY(popup.isNull());
}

QTEST_MAIN(tst_CustomWebPage)
#include "tst_customwebpage.moc"
