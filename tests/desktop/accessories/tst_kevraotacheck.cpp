// The firmware upgrade manager's check request: bounded in time and size, with no user part
// or secret in what it sends and logs, and redirects only where the rule allows them.
#include "kevraotafixture.h"

class tst_KevraOtaCheck : public QObject
{
    Q_OBJECT

private slots:
    void silentServiceTimesOut();
    void checkAnswerIsBounded_data();
    void checkAnswerIsBounded();
    void checkSendsNoUserPart_data();
    void checkSendsNoUserPart();
    void checkLinesMaskSecrets_data();
    void checkLinesMaskSecrets();
    void checkAsksNoRedirectTheRuleRefuses_data();
    void checkAsksNoRedirectTheRuleRefuses();
    void checkFollowsRedirectsOnItsOrigin_data();
    void checkFollowsRedirectsOnItsOrigin();
};

void tst_KevraOtaCheck::silentServiceTimesOut()
{
    Fixture f;
    f.server.silence("/api/kevrakey/firmware/checkUpdate");
    f.manager.setCurrentFlashId(kKey);
    QSignalSpy availability(&f.manager, &KevraOtaManager::kevraUpdateAvailabilityChanged);
    QElapsedTimer clock;
    clock.start();
    f.manager.checkFirmwareAvailability();
    // Both parts give up after the check time-out and the run still completes.
    QTRY_COMPARE_WITH_TIMEOUT(availability.count(), 2, 30000);
    QVERIFY(clock.elapsed() >= KevraOtaManager::kCheckTimeoutMs - 500);
    QCOMPARE(availability.at(1), (QList<QVariant>{kKey, true, false, true, false}));
    QCOMPARE(f.server.requests().size(), 2);
}

void tst_KevraOtaCheck::checkAnswerIsBounded_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("just under the cap") << HttpDoor::kMaxServiceAnswerBytes << true;
    QTest::newRow("past the cap") << HttpDoor::kMaxServiceAnswerBytes + 1 << false;
}

// A check's answer is read whole: past the bound the web services' answers have, it is ended and
// counts as no offer.
void tst_KevraOtaCheck::checkAnswerIsBounded()
{
    QFETCH(qint64, size);
    QFETCH(bool, accepted);
    Fixture f;
    const QByteArray offer = answer(true, f.url("/fw/t.bin"), "2.0", kImage);
    // The offer with a padding member that brings it to the row's size.
    const QByteArray head = offer.left(offer.size() - 1) + ",\"pad\":\"";
    const QByteArray padded = head + QByteArray(size - head.size() - 2, 'x') + "\"}";
    QCOMPARE(padded.size(), size);
    QVERIFY(QJsonDocument::fromJson(padded).isObject());
    const LogCapture log;
    f.checkTurnlet(padded);
    QCOMPARE(f.manager.turnletResult().needUpdate, accepted);
    QCOMPARE(log.lines().filter(QStringLiteral("[Turnlet OTA] Check error: answer too large")).size(), accepted ? 0 : 1);
}

void tst_KevraOtaCheck::checkSendsNoUserPart_data()
{
    QTest::addColumn<QString>("userPart");
    QTest::newRow("a user and password") << QStringLiteral("bob:hunter2@");
    // The HTTP client would send even an empty one as an Authorization header.
    QTest::newRow("an empty user part") << QStringLiteral("@");
}

// A service base with a user part is refused by the address rule: the check asks nothing, ends as
// no offer, and its lines show no user part.
void tst_KevraOtaCheck::checkSendsNoUserPart()
{
    QFETCH(QString, userPart);
    Fixture f;
    f.server.route(QStringLiteral("/api/dial/firmware/checkUpdate"), answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    const QUrl base(f.url(QStringLiteral("/api")).replace(QStringLiteral("://"), QStringLiteral("://") + userPart));
    QVERIFY(base.isValid());
    f.manager.setServiceBase(base);
    const LogCapture log;
    f.manager.setCurrentFlashId(kTurnlet);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    f.manager.checkTurnletFirmwareAvailability();
    QVERIFY(settled.wait(15000));
    QVERIFY(!f.manager.turnletResult().needUpdate);
    QCOMPARE(f.server.requests(), QStringList());
    const QStringList lines = log.lines();
    QVERIFY2(!lines.filter(QStringLiteral("[Turnlet OTA] Checking:")).isEmpty(), qPrintable(lines.join('\n')));
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QStringLiteral("@127.0.0.1")) && !line.contains(QStringLiteral("hunter2")), qPrintable(line));
}

void tst_KevraOtaCheck::checkLinesMaskSecrets_data()
{
    QTest::addColumn<QString>("query");  // after the service base
    QTest::addColumn<QString>("line");   // the start of the line that holds the secret
    QTest::newRow("the check's address") << QStringLiteral("?access_token=s3cr3t-77&x=1")
                                         << QStringLiteral("[Kevra OTA] Checking:");
    QTest::newRow("the answer's data") << QString() << QStringLiteral("[Kevra OTA] data result:");
}

// The wireless key's check tells its address and what the service answered, its secrets masked.
void tst_KevraOtaCheck::checkLinesMaskSecrets()
{
    QFETCH(QString, query);
    QFETCH(QString, line);
    Fixture f;
    const QJsonObject data{{"needUpdate", true}, {"version", "3.0"}, {"token", "s3cr3t-77"}};
    f.server.route(QStringLiteral("/api/kevrakey/firmware/checkUpdate"),
                   QJsonDocument(QJsonObject{{"succ", true}, {"data", data}}).toJson(QJsonDocument::Compact));
    f.manager.setServiceBase(QUrl(f.url(QStringLiteral("/api")) + query));
    const LogCapture log("tavelo.kevraota");
    bool answered = false;
    f.manager.requestKevraKeyOtaCheck(kKey, QStringLiteral("NQ705_Device"),
                                      [&answered](bool, const QJsonObject &) { answered = true; });
    QTRY_VERIFY_WITH_TIMEOUT(answered, 15000);
    QCOMPARE(f.server.requests().size(), 1);
    const QStringList lines = log.lines();
    QVERIFY2(!lines.filter(line).isEmpty(), qPrintable(lines.join('\n')));
    for (const QString &text : lines)
        QVERIFY2(!text.contains(QStringLiteral("s3cr3t")), qPrintable(text));
}

void tst_KevraOtaCheck::checkAsksNoRedirectTheRuleRefuses_data()
{
    RedirectingService::addRows();
}

// The update service's address passes the address rule, yet answers with a redirect: the check
// follows it only where the rule allows. A refused hop is never asked and counts as no offer.
void tst_KevraOtaCheck::checkAsksNoRedirectTheRuleRefuses()
{
    QFETCH(bool, allowed);
    Fixture f;
    RedirectingService service(allowed, answer(true, f.url("/fw/t.bin"), "2.0", kImage));
    f.manager.setServiceBase(service.origin());
    if (!allowed) {
        const QString hop = QStringLiteral("Redirect of %1/dial/firmware/checkUpdate to %2 refused: ")
                                .arg(service.origin().toString(), service.target().toString());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(hop)));
    }
    f.manager.setCurrentFlashId(kTurnlet);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    f.manager.checkTurnletFirmwareAvailability();
    QVERIFY(settled.wait(15000));
    QCOMPARE(f.manager.turnletResult().needUpdate, allowed);
    QCOMPARE(service.redirects(), 1);
    QCOMPARE(service.targetConnections(), allowed ? 1 : 0);
}

void tst_KevraOtaCheck::checkFollowsRedirectsOnItsOrigin_data()
{
    QTest::addColumn<QString>("hop");  // where the check's address redirects to
    QTest::addColumn<bool>("offered");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QStringList>("askedOnce");
    QTest::newRow("three redirects") << "/hops/2/offer" << true << "[Turnlet OTA] Check result: UPDATE"
                                     << QStringList{"/svc/dial/firmware/checkUpdate", "/hops/2/offer", "/hops/1/offer",
                                                    "/hops/0/offer"};
    QTest::newRow("a redirect loop") << "/loop/a" << false << "[Turnlet OTA] Check error: Redirect loop"
                                     << QStringList{"/svc/dial/firmware/checkUpdate", "/loop/a", "/loop/b"};
}

// The update service answers the check with a redirect on its own origin: the check is followed
// through the chain to its answer, each hop asked once, and is settled by that answer, not by the
// end of a hop. A loop is a failed check.
void tst_KevraOtaCheck::checkFollowsRedirectsOnItsOrigin()
{
    QFETCH(QString, hop);
    QFETCH(bool, offered);
    QFETCH(QString, logged);
    QFETCH(QStringList, askedOnce);
    Fixture f;
    ChainService service;
    service.setAnswer(QStringLiteral("/svc/dial/firmware/checkUpdate"),
                      "HTTP/1.1 302 Found\r\nLocation: " + hop.toUtf8() + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    service.setAnswer(QStringLiteral("/offer"), ChainService::ok(answer(true, f.url("/fw/t.bin"), "2.0", kImage)));
    f.manager.setServiceBase(service.url(QStringLiteral("/svc")));
    f.manager.setCurrentFlashId(kTurnlet);
    QSignalSpy settled(&f.manager, &KevraOtaManager::turnletOtaSettled);
    const LogCapture log;
    f.manager.checkTurnletFirmwareAvailability();
    QVERIFY(settled.wait(15000));
    QCOMPARE(f.manager.turnletResult().needUpdate, offered);
    QVERIFY2(!log.lines().filter(logged).isEmpty(), qPrintable(log.lines().join(QLatin1Char('\n'))));
    for (const QString &path : askedOnce)
        QVERIFY2(service.requests(path) == 1, qPrintable(QStringLiteral("%1 asked %2 times").arg(path).arg(service.requests(path))));
}

QTEST_MAIN(tst_KevraOtaCheck)
#include "tst_kevraotacheck.moc"
