#include "trustfixture.h"

// The store of authorities every https connection of the door shares: it trusts what the system
// trusts and what the default configuration adds, passes over what is no place for authorities and
// builds soon however many it holds. What is read once per process is checked in a run of its own,
// which builds the store afresh.
class tst_HttpDoorTrust : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void trustsTheSystemsHashedFolder();
    void trustsTheSystemsBundle();
    void rebuildsWhenTheDefaultAuthoritiesChange();
    void aHashLinkToADeviceWithoutEndIsPassedOver();
    void manyAuthoritiesBuildSoon();
    void aFilePastTheBoundIsPassedOver();
    void filesPastTheBoundForAllArePassedOver();
    void anAuthorityListedOftenIsHeldOnce();

private:
    std::unique_ptr<ChainService> m_tls;
};

void tst_HttpDoorTrust::initTestCase()
{
    QVERIFY2(LoopbackTls::instance().isValid(), qPrintable(LoopbackTls::instance().errorString()));
    m_tls = std::make_unique<ChainService>(true);
}

// An authority added by hand, as a system often holds one: a file Qt does not read (corp.cer)
// and the link named by the hash of its subject that OpenSSL looks it up by.
void tst_HttpDoorTrust::trustsTheSystemsHashedFolder()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(), folder.filePath(QStringLiteral("corp.cer"))));
    QProcess rehash;
    rehash.setProcessChannelMode(QProcess::MergedChannels);
    rehash.start(QStringLiteral("openssl"), {QStringLiteral("rehash"), folder.path()});
    QVERIFY(rehash.waitForFinished(30000));
    QVERIFY2(rehash.exitCode() == 0, rehash.readAll().constData());
    const QStringList links = QDir(folder.path()).entryList({QStringLiteral("????????.0")}, QDir::Files);
    QCOMPARE(links.size(), 1);
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    QVERIFY(!QSslConfiguration::defaultConfiguration().caCertificates().contains(
        QSslCertificate::fromPath(LoopbackTls::instance().authorityFile()).value(0)));

    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QCOMPARE(reply->readAll().size(), 100);
}

void tst_HttpDoorTrust::trustsTheSystemsBundle()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString bundle = folder.filePath(QStringLiteral("bundle.pem"));
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(), bundle));
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));

    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QCOMPARE(reply->readAll().size(), 100);
}

// Each step asks on a manager of its own, so that none resumes a TLS session an earlier one made
// (a resumed session's chain is not checked again).
void tst_HttpDoorTrust::rebuildsWhenTheDefaultAuthoritiesChange()
{
    const QSslConfiguration before = QSslConfiguration::defaultConfiguration();
    const QUrl url = m_tls->url(QStringLiteral("/content/100"));
    QNetworkAccessManager untrusted;
    QNetworkAccessManager trusted;
    QNetworkAccessManager untrustedAgain;
    untrustTestAuthority();
    std::unique_ptr<QNetworkReply> reply = fetched(&untrusted, url);
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QVERIFY2(reply->errorString().contains(QLatin1String("unable to get local issuer certificate")),
             qPrintable(reply->errorString()));

    LoopbackTls::instance().trustAuthority();
    reply = fetched(&trusted, url);
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));

    untrustTestAuthority();
    reply = fetched(&untrustedAgain, url);
    QVERIFY(reply->isFinished());
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QSslConfiguration::setDefaultConfiguration(before);
}

// A link of the hashed folder to a device that never ends (nothing in it is a certificate, and
// no read of it ends the file) is passed over with a line in the log: the store is built, and the
// authority trusted by its next link.
void tst_HttpDoorTrust::aHashLinkToADeviceWithoutEndIsPassedOver()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY2(useHashedFolder(folder, 1, Ahead::EndlessDevice), "no hashed folder could be made");
    QTest::ignoreMessage(QtWarningMsg, kNoRegularFile);
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished(), "the store was never built");
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
}

// A hashed folder of many authorities, as a large organisation's may hold: the store is built
// soon, and a chain is checked against the one of them that issued it.
void tst_HttpDoorTrust::manyAuthoritiesBuildSoon()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(240000));
        return;
    }
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QElapsedTimer making;
    making.start();
    QVERIFY2(writtenAuthorities(folder, kManyAuthorities), "the authorities could not be made");
    // Among them, under its own hash, the test authority.
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(),
                        folder.filePath(authorityHash() + QStringLiteral(".9"))));
    qInfo("%d authorities made in %lld ms", kManyAuthorities, making.elapsed());
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));

    QNetworkAccessManager network;
    QElapsedTimer clock;
    clock.start();
    const std::unique_ptr<QNetworkReply> reply = asked(&network, m_tls->url(QStringLiteral("/content/100")));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    const bool ended = reply->isFinished() || finished.wait(int(kMostManyBuildMs + kMostManyBuildMs / 2));
    const qint64 tookMs = clock.elapsed();
    qInfo("the first request, the store's build with it, took %lld ms", tookMs);
    QVERIFY2(ended, qPrintable(QStringLiteral("the first request did not end in %1 ms").arg(tookMs)));
    QVERIFY2(reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    QVERIFY2(tookMs < kMostManyBuildMs, qPrintable(QStringLiteral("the first request took %1 ms").arg(tookMs)));
}

// A hash-named file far past the size of any bundle (sparse: nothing of it is on disk) is passed
// over with a line that names it and its size, and the store is built of the rest: the authority
// at its start is not trusted.
void tst_HttpDoorTrust::aFilePastTheBoundIsPassedOver()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(60000));
        return;
    }
    constexpr qint64 kHugeBytes = qint64(512) << 20;
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString hash = authorityHash();
    QVERIFY(!hash.isEmpty());
    const QString huge = folder.filePath(hash + QStringLiteral(".0"));
    QVERIFY(QFile::copy(LoopbackTls::instance().authorityFile(), huge));
    QVERIFY(QFile::resize(huge, kHugeBytes));
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(QStringLiteral("The authorities of .*%1 are not read: its %2 bytes are past")
                                                .arg(QRegularExpression::escape(hash + QStringLiteral(".0")))
                                                .arg(kHugeBytes)));
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished(), "the store was never built");
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QVERIFY2(reply->errorString().contains(QLatin1String("unable to get local issuer certificate")),
             qPrintable(reply->errorString()));
}

// Hash-named files each nearly as large as one may be, more of them than all files together may
// be: those that would take what is read past the bound are passed over, named in one line, and
// the authority at the start of the last is not trusted.
void tst_HttpDoorTrust::filesPastTheBoundForAllArePassedOver()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(120000));
        return;
    }
    // Two of them fit; sparse, they take nothing on disk.
    constexpr int kLargeFiles = 10;
    constexpr qint64 kLargeBytes = TrustedStore::kMostFileBytes - (qint64(64) << 10);
    static_assert(2 * kLargeBytes < TrustedStore::kMostTotalBytes && 3 * kLargeBytes > TrustedStore::kMostTotalBytes);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile authority(LoopbackTls::instance().authorityFile());
    QVERIFY(authority.open(QIODevice::ReadOnly));
    const QByteArray pem = authority.readAll();
    for (int i = 0; i < kLargeFiles; ++i) {
        QFile large(folder.filePath(QStringLiteral("%1.0").arg(i, 8, 10, QLatin1Char('0'))));
        QVERIFY(large.open(QIODevice::WriteOnly) && (i < kLargeFiles - 1 || large.write(pem) == pem.size())
                && large.resize(kLargeBytes));
    }
    qputenv("SSL_CERT_DIR", QFile::encodeName(folder.path()));
    qputenv("SSL_CERT_FILE", QFile::encodeName(folder.filePath(QStringLiteral("no-bundle.pem"))));
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression(QStringLiteral("^The authorities of 8 files are not read: with them the files read would be "
                                          "past the bound of %1 bytes for all together: .*00000002\\.0, .*00000006\\.0 "
                                          "and 3 more$")
                               .arg(TrustedStore::kMostTotalBytes)));
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished(), "the store was never built");
    QCOMPARE(reply->error(), QNetworkReply::SslHandshakeFailedError);
    QVERIFY2(reply->errorString().contains(QLatin1String("unable to get local issuer certificate")),
             qPrintable(reply->errorString()));
}

// A bundle that lists one authority many times (bundles joined by hand do) adds it to the store
// once: the store holds no more than the distinct authorities it was given.
void tst_HttpDoorTrust::anAuthorityListedOftenIsHeldOnce()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun());
        return;
    }
    constexpr int kCopies = 2000;
    QTemporaryDir folder;
    const QString bundle = writtenBundle(folder, kCopies);
    QVERIFY(!bundle.isEmpty());
    QTemporaryDir noFolder;
    QVERIFY(noFolder.isValid());
    qputenv("SSL_CERT_FILE", QFile::encodeName(bundle));
    qputenv("SSL_CERT_DIR", QFile::encodeName(noFolder.path()));
    const HeldAuthorities held;
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = fetched(&network, m_tls->url(QStringLiteral("/content/100")));
    QVERIFY2(reply->isFinished() && reply->error() == QNetworkReply::NoError, qPrintable(told(reply.get())));
    // What Qt reads of the system, the default configuration and the bundle's one, each at most once.
    const qint64 most = QSslConfiguration::systemCaCertificates().size()
                        + QSslConfiguration::defaultConfiguration().caCertificates().size() + 1;
    qInfo("the store holds %lld authorities, of at most %lld distinct ones", held.count(), most);
    QVERIFY2(held.count() > 0 && held.count() <= most, qPrintable(QString::number(held.count())));
}

QTEST_GUILESS_MAIN(tst_HttpDoorTrust)
#include "tst_httpdoortrust.moc"
