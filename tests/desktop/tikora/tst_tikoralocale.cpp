#include <documentationlink.h>
#include <logcapture.h>
#include <settingsstore.h>
#include <tikoralocale.h>

#include <QBuffer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class tst_TikoraLocale : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        QVERIFY(m_config.isValid());
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }
    void languages_data();
    void languages();
    void dataUrlRoundTrips_data();
    void dataUrlRoundTrips();
    void dataUrlEdges();
    void formatDetection();
    void hubWiresTokenAnswers();
    void folders();
    void documentationLinks_data();
    void documentationLinks();

private:
    QTemporaryDir m_config;
};

void tst_TikoraLocale::languages_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("cn");
    QTest::addColumn<bool>("zh");
    QTest::newRow("zh_CN") << "zh_CN" << true << true;
    QTest::newRow("ZH_cn") << "ZH_cn" << true << true;
    QTest::newRow("zh_TW") << "zh_TW" << false << true;
    QTest::newRow("Zh") << "Zh" << false << true;
    QTest::newRow("en_US") << "en_US" << false << false;
}

void tst_TikoraLocale::languages()
{
    QFETCH(QString, locale);
    TikoraLocale hub;
    QCOMPARE(hub.m_locale, QString("en_US"));
    hub.m_locale = locale;
    QTEST(hub.isCN(), "cn");
    QTEST(hub.isZH(), "zh");
}

void tst_TikoraLocale::dataUrlRoundTrips_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("png") << QByteArray("png");
    QTest::newRow("jpeg") << QByteArray("jpeg");
    QTest::newRow("gif") << QByteArray("gif");
}

void tst_TikoraLocale::dataUrlRoundTrips()
{
    QFETCH(QByteArray, format);
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    if (format == "gif") {
        bytes = QByteArray::fromBase64("R0lGODlhAQABAIAAAP8AAAAAACwAAAAAAQABAAACAkQBADs="); // 1x1 red GIF
    } else {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QVERIFY(image.save(&buffer, format));
    }
    const QString url = TikoraLocale::byteArrayToBase64(bytes, QString::fromLatin1(format));
    QVERIFY(url.startsWith("data:image/" + format + ";base64,"));
    QString detected = "unchanged";
    QCOMPARE(TikoraLocale::base64ToByteArray(url, detected), bytes);
    QCOMPARE(detected, QString::fromLatin1(format).toUpper());
    detected = "unchanged";
    const QImage decoded = TikoraLocale::base64ToQImage(url, detected);
    QVERIFY(!decoded.isNull());
    QCOMPARE(detected, QString::fromLatin1(format));
    QCOMPARE(TikoraLocale::getImageFormatFromByteArray(bytes), format);
    if (format == "png") {
        QCOMPARE(TikoraLocale::qimageToBase64(image, "png"), url);
        QCOMPARE(decoded.pixel(3, 2), image.pixel(3, 2));
    }
}

void tst_TikoraLocale::dataUrlEdges()
{
    QCOMPARE(TikoraLocale::getBase64FormatPrefix("png"), QString("data:image/png;base64,"));
    QCOMPARE(TikoraLocale::byteArrayToBase64(QByteArray(), "png"), QString());
    QCOMPARE(TikoraLocale::qimageToBase64(QImage(), "png"), QString());
    // Without the exact prefix the whole text is the payload and the format stays.
    QString format = "kept";
    QCOMPARE(TikoraLocale::base64ToByteArray("DATA:IMAGE/png;base64,QUJD", format).isEmpty(), false);
    QCOMPARE(format, QString("kept"));
    QCOMPARE(TikoraLocale::base64ToByteArray("QUJD", format), QByteArray("ABC"));
    QVERIFY(TikoraLocale::base64ToQImage("data:image/png;base64,QUJD", format).isNull());
    QCOMPARE(format, QString("png"));
}

void tst_TikoraLocale::formatDetection()
{
    QCOMPARE(TikoraLocale::getImageFormatFromByteArray(QByteArray()), QByteArray());
    QCOMPARE(TikoraLocale::getImageFormatFromByteArray(QString("/no/such/file.png")), QByteArray());
    QTemporaryDir dir;
    const QString path = dir.filePath("x.bin");
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QVERIFY(image.save(path, "png"));
    QCOMPARE(TikoraLocale::getImageFormatFromByteArray(path), QByteArray("png"));
}

void tst_TikoraLocale::hubWiresTokenAnswers()
{
    TikoraLocale* hub = TikoraLocale::instance();
    QCOMPARE(TikoraLocale::instance(), hub);
    QSignalSpy failed(&hub->m_tokenManager, &TokenManager::tokenInfoFetchFailed);
    hub->m_apiService.fetchWeiboTokenInfo(QString(), TikoraLocale::getVersion(), "sn");
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(1).toString(), QString("Token is empty"));
    TokenRemoteInfo info;
    info.isValid = true;
    info.expireIn = 600;
    emit hub->m_apiService.weiboTokenInfoReceived("tok", info);
    QVERIFY(hub->m_tokenManager.isTokenValid("tok"));
    QCOMPARE(TikoraLocale::getVersion(), QString("3.4.16"));
    QVERIFY(TikoraLocale::getAppDataDir().endsWith("/../Tavelo/Tikora/"));
    QVERIFY(TikoraLocale::imageFileFilter().endsWith(" (*.png *.jpg *.jpeg *.gif)"));
}

void tst_TikoraLocale::folders()
{
    QTemporaryDir dir;
    QVERIFY(TikoraLocale::createDir(dir.path()));
    QVERIFY(TikoraLocale::createDir(dir.filePath("a/b/c")));
    QVERIFY(QFileInfo(dir.filePath("a/b/c")).isDir());
}

void tst_TikoraLocale::documentationLinks_data()
{
    QTest::addColumn<QString>("base"); // empty: setting absent
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("logged"); // the line a refused base gives, with why; empty: none
    QTest::newRow("default base, en_US when no language")
        << QString() << "ugc/diy-images.html" << QString()
        << "https://docs.tavelo.com/wm415/ugc/diy-images.html?lang=en_US" << QString();
    QTest::newRow("configured base, trailing slash")
        << "http://127.0.0.1:8123/" << "ugc/mqtt.html" << "zh_CN"
        << "http://127.0.0.1:8123/wm415/ugc/mqtt.html?lang=zh_CN" << QString();
    QTest::newRow("base with a path")
        << "https://help.example/docs" << "calendar.html" << "de_DE"
        << "https://help.example/docs/wm415/calendar.html?lang=de_DE" << QString();
    QTest::newRow("language and path are encoded")
        << "https://help.example" << "a b.html" << "x&y=z"
        << "https://help.example/wm415/a%20b.html?lang=x%26y%3Dz" << QString();
    QTest::newRow("plain http to another host falls back")
        << "http://help.example" << "ugc/diy-images.html" << "en_US"
        << "https://docs.tavelo.com/wm415/ugc/diy-images.html?lang=en_US"
        << "ignoring documentation base, plain http to a host that is not loopback: http://help.example";
    QTest::newRow("not an http address falls back")
        << "file:///etc" << "ugc/diy-images.html" << "en_US"
        << "https://docs.tavelo.com/wm415/ugc/diy-images.html?lang=en_US"
        << R"(ignoring documentation base, scheme "file": https only, or plain http to a loopback host: file:///etc)";
    QTest::newRow("a query falls back")
        << "https://help.example/?page=1" << "ugc/diy-images.html" << "en_US"
        << "https://docs.tavelo.com/wm415/ugc/diy-images.html?lang=en_US"
        << "ignoring documentation base, the address carries a query or fragment: https://help.example/";
    QTest::newRow("a user part on loopback falls back")
        << "http://bob:hunter2@127.0.0.1:8123" << "ugc/diy-images.html" << "en_US"
        << "https://docs.tavelo.com/wm415/ugc/diy-images.html?lang=en_US"
        << "ignoring documentation base, the address carries a user name or password: http://127.0.0.1:8123";
    QTest::newRow("a user part and a token fall back")
        << "https://bob:hunter2@help.example/?token=hunter2" << "ugc/diy-images.html" << "en_US"
        << "https://docs.tavelo.com/wm415/ugc/diy-images.html?lang=en_US"
        << "ignoring documentation base, the address carries a user name or password: https://help.example/";
}

void tst_TikoraLocale::documentationLinks()
{
    QFETCH(QString, base);
    QFETCH(QString, path);
    QFETCH(QString, language);
    QFETCH(QString, logged);
    {
        const auto store = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
        if (base.isEmpty())
            store->remove(QStringLiteral("DocsOrigin"));
        else
            store->setValue(QStringLiteral("DocsOrigin"), base);
    }
    const LogCapture log;
    QTEST(TikoraNameSpace::makeDocumentationLink(path, language), "link");
    // A refused base is logged with why, and without its password or token.
    QCOMPARE(log.lines().filter(QStringLiteral("documentation base")),
             logged.isEmpty() ? QStringList() : QStringList{logged});
    for (const QString &line : log.lines())
        QVERIFY2(!line.contains(QStringLiteral("hunter2")), qPrintable(line));
}

QTEST_MAIN(tst_TikoraLocale)
#include "tst_tikoralocale.moc"
