#include "../iconmanager/loopbackhttpserver.h"

#include <checkeddownload.h>

#include <QCryptographicHash>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

QString md5Of(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace

// Downloads against a loopback server that lies about sizes, sends too much or trickles.
class tst_CheckedDownload : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void verifiedFileIsKept();
    void hostileServerFails_data();
    void hostileServerFails();
    void expectedSizeAboveTheCapIsRefused();

private:
    LoopbackHttpServer m_server;
    QNetworkAccessManager m_network;
    QTemporaryDir m_dir;
    QByteArray m_body = QByteArray(4 << 20, 'x');
};

void tst_CheckedDownload::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(m_server.listen());
    m_server.set("/good", {200, "application/octet-stream", "firmware", {}, false});
    m_server.set("/unannounced", {200, {}, m_body, {}, false, 0, 0, -2});
    m_server.set("/announced", {200, {}, m_body, {}, false});
    m_server.set("/trickled-headers", {200, {}, "firmware", {}, false, 50});
    m_server.set("/trickled-body", {200, {}, QByteArray(4000, 'x'), {}, false, 50, 200});
}

void tst_CheckedDownload::verifiedFileIsKept()
{
    CheckedDownload download(&m_network);
    download.setStallTimeout(1000);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("good.bin");
    QVERIFY(download.start(m_server.url("/good"), target, {8, md5Of("firmware")}));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 10000);
    QVERIFY2(finished.first().at(0).toBool(), qPrintable(finished.first().at(2).toString()));
    // The stall timer ends with the transfer, so no second ending can follow.
    const QList<QTimer*> timers = download.findChildren<QTimer*>();
    QVERIFY(!timers.isEmpty());
    for (const QTimer* timer : timers)
        QVERIFY(!timer->isActive());
    QCOMPARE(finished.size(), 1);
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("firmware"));
}

void tst_CheckedDownload::hostileServerFails_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("expectedSize");
    QTest::addColumn<qint64>("maxSize");
    QTest::addColumn<QString>("error");
    const qint64 cap = CheckedDownload::kDefaultMaxSize;
    QTest::newRow("sends more than the expected size")
        << "/unannounced" << qint64(16) << cap << "size mismatch: more than 16 bytes";
    QTest::newRow("no size, sends more than the cap")
        << "/unannounced" << qint64(-1) << qint64(65536) << "size mismatch: more than 65536 bytes";
    QTest::newRow("announces more than the cap")
        << "/announced" << qint64(-1) << qint64(65536) << "size mismatch: 4194304 bytes announced, at most 65536 accepted";
    // A trickle keeps the connection alive without progress.
    QTest::newRow("trickled headers") << "/trickled-headers" << qint64(8) << cap << "transfer stalled*";
    QTest::newRow("trickled body") << "/trickled-body" << qint64(4000) << cap << "transfer stalled*";
}

void tst_CheckedDownload::hostileServerFails()
{
    QFETCH(QString, path);
    QFETCH(qint64, expectedSize);
    QFETCH(qint64, maxSize);
    QFETCH(QString, error);
    CheckedDownload download(&m_network);
    download.setStallTimeout(1000);
    QSignalSpy finished(&download, &CheckedDownload::finished);
    const QString target = m_dir.filePath("hostile.bin");
    CheckedDownload::Expected expected{expectedSize, md5Of(m_body), maxSize};
    QVERIFY(download.start(m_server.url(path), target, expected));
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    QCOMPARE(finished.first().at(0).toBool(), false);
    const QString message = finished.first().at(2).toString();
    if (error.endsWith('*'))
        QVERIFY2(message.startsWith(error.chopped(1)), qPrintable(message));
    else
        QCOMPARE(message, error);
    QVERIFY(!download.isRunning());
    QVERIFY(!QFile::exists(target));
}

void tst_CheckedDownload::expectedSizeAboveTheCapIsRefused()
{
    CheckedDownload download(&m_network);
    const int hits = m_server.hits("/good");
    QVERIFY(!download.start(m_server.url("/good"), m_dir.filePath("big.bin"), {2048, md5Of("firmware"), 1024}));
    QCOMPARE(download.errorString(), QStringLiteral("file larger than 1024 bytes"));
    QCOMPARE(m_server.hits("/good"), hits);
}

QTEST_MAIN(tst_CheckedDownload)
#include "tst_checkeddownload.moc"
