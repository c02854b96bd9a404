#include "externallinks.h"
#include "systemopener.h"

#include <QTemporaryDir>
#include <QTest>

// The system cannot open anything when xdg-open is not on the PATH: every way out of the program
// (a web address, a page's link, a file) ends in one warning and one report to the window's port.
class tst_SystemOpener : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void failuresReachThePort_data();
    void failuresReachThePort();
    void cleanupTestCase();

private:
    QTemporaryDir m_emptyPath;
    QByteArray m_path;
};

void tst_SystemOpener::initTestCase()
{
    QVERIFY(m_emptyPath.isValid());
    m_path = qgetenv("PATH");
    qputenv("PATH", m_emptyPath.path().toLocal8Bit());
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
}

void tst_SystemOpener::cleanupTestCase()
{
    qputenv("PATH", m_path);
    SystemOpener::setFailurePort({});
}

void tst_SystemOpener::failuresReachThePort_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("fromWebPage");
    QTest::newRow("web address") << QUrl(QStringLiteral("https://example.invalid/help")) << false;
    QTest::newRow("page link") << QUrl(QStringLiteral("https://example.invalid/terms")) << true;
    QTest::newRow("file") << QUrl::fromLocalFile(m_emptyPath.filePath(QStringLiteral("notes.txt"))) << false;
}

void tst_SystemOpener::failuresReachThePort()
{
    QFETCH(QUrl, url);
    QFETCH(bool, fromWebPage);
    QList<QUrl> reported;
    SystemOpener::setFailurePort([&reported](const QUrl &failed) { reported << failed; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The system could not open")));
    const bool opened = fromWebPage ? ExternalLinks::openExternally(url) : SystemOpener::open(url);
    QVERIFY(!opened);
    QCOMPARE(reported, QList<QUrl>{url});
}

QTEST_MAIN(tst_SystemOpener)
#include "tst_systemopener.moc"
