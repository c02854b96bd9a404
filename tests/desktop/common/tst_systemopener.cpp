#include "externallinks.h"
#include "systemopener.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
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
    void openerExitStatusIsRead_data();
    void openerExitStatusIsRead();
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

void tst_SystemOpener::openerExitStatusIsRead_data()
{
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("reported");
    QTest::newRow("opened") << 0 << false;
    // xdg-open's own code for "no program handles this".
    QTest::newRow("no handler") << 3 << true;
    QTest::newRow("other failure") << 4 << true;
}

void tst_SystemOpener::openerExitStatusIsRead()
{
    // An xdg-open on the PATH that takes the URL and ends with the given code: the system took
    // the request, and its failure is only known when xdg-open ends.
    QFETCH(int, exitCode);
    QFETCH(bool, reported);
    QTemporaryDir bin;
    QVERIFY(bin.isValid());
    QFile opener(bin.filePath(QStringLiteral("xdg-open")));
    QVERIFY(opener.open(QIODevice::WriteOnly));
    opener.write(QByteArray("#!/bin/sh\necho \"$1\" > \"$(dirname \"$0\")/asked\"\nexit ") + QByteArray::number(exitCode) + "\n");
    opener.close();
    QVERIFY(opener.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("PATH", bin.path().toLocal8Bit() + ":/usr/bin:/bin");
    auto restore = qScopeGuard([this] { qputenv("PATH", m_emptyPath.path().toLocal8Bit()); });

    QList<QUrl> reported_;
    SystemOpener::setFailurePort([&reported_](const QUrl &failed) { reported_ << failed; });
    const QUrl url(QStringLiteral("https://example.invalid/help?page=1"));
    if (reported)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^The system could not open")));
    QVERIFY(SystemOpener::open(url));
    const auto asked = [&bin] {
        QFile file(bin.filePath(QStringLiteral("asked")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
    };
    QTRY_COMPARE(asked(), url.toEncoded());
    if (reported) {
        QTRY_COMPARE(reported_, QList<QUrl>{url});
    } else {
        // The opener's end is seen: its process object is gone, and nothing was reported.
        QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess *>().isEmpty());
        QVERIFY(reported_.isEmpty());
    }
}

QTEST_MAIN(tst_SystemOpener)
#include "tst_systemopener.moc"
