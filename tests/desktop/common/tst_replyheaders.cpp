#include <replyheaders.h>

#include <QNetworkReply>
#include <QTest>

namespace {

// A reply whose headers are set as Qt leaves them after a followed redirect.
class HeaderReply : public QNetworkReply
{
public:
    HeaderReply(const QByteArray &length, const QByteArray &type)
    {
        if (!length.isNull())
            setRawHeader("Content-Length", length);
        if (!type.isNull())
            setRawHeader("Content-Type", type);
    }
    void abort() override {}

protected:
    qint64 readData(char *, qint64) override { return -1; }
};

} // namespace

class tst_ReplyHeaders : public QObject
{
    Q_OBJECT
private slots:
    void finalResponseWins_data();
    void finalResponseWins();
};

void tst_ReplyHeaders::finalResponseWins_data()
{
    QTest::addColumn<QByteArray>("length");
    QTest::addColumn<QByteArray>("type");
    QTest::addColumn<qint64>("expectedLength"); // -1: none
    QTest::addColumn<QString>("expectedType");
    QTest::newRow("one response") << QByteArray("6") << QByteArray("image/png") << qint64(6) << "image/png";
    QTest::newRow("redirect joined") << QByteArray("0, 6") << QByteArray("application/json, image/png") << qint64(6)
                                     << "image/png";
    QTest::newRow("two redirects") << QByteArray("0, 0, 123") << QByteArray("text/html, text/plain, application/zip")
                                   << qint64(123) << "application/zip";
    QTest::newRow("comma inside a parameter")
        << QByteArray("12") << QByteArray("text/plain, multipart/mixed; boundary=\"a, b\"") << qint64(12)
        << "multipart/mixed; boundary=\"a, b\"";
    QTest::newRow("no headers") << QByteArray() << QByteArray() << qint64(-1) << "";
    QTest::newRow("not a number") << QByteArray("6, many") << QByteArray("image/png") << qint64(-1) << "image/png";
    QTest::newRow("negative") << QByteArray("-5") << QByteArray("image/png") << qint64(-1) << "image/png";
}

void tst_ReplyHeaders::finalResponseWins()
{
    QFETCH(QByteArray, length);
    QFETCH(QByteArray, type);
    QFETCH(qint64, expectedLength);
    QFETCH(QString, expectedType);
    HeaderReply reply(length, type);
    QCOMPARE(ReplyHeaders::contentLength(&reply).value_or(-1), expectedLength);
    QCOMPARE(ReplyHeaders::contentType(&reply), expectedType);
}

QTEST_GUILESS_MAIN(tst_ReplyHeaders)
#include "tst_replyheaders.moc"
