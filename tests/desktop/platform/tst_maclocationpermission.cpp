#include "maclocationpermission.h"

#include <QTest>

class tst_MacLocationPermission : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void rawStatus_data();
    void rawStatus();
    void decidedStateAnswersAtOnce_data();
    void decidedStateAnswersAtOnce();
    void onlyTheNewestPendingRequestIsAnswered();
    void withoutSourceNetworkNamesAreAllowed();

private:
    int m_raw = 0;
    int m_requests = 0;
};

void tst_MacLocationPermission::cleanup()
{
    MacLocationPermission::notifyAuthorization(2); // drop anything left pending
    MacLocationPermission::setAuthorizationSource(nullptr, nullptr);
}

void tst_MacLocationPermission::rawStatus_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<int>("status");
    QTest::newRow("not determined") << 0 << int(MacLocationPermission::NotDetermined);
    QTest::newRow("restricted") << 1 << int(MacLocationPermission::Restricted);
    QTest::newRow("denied") << 2 << int(MacLocationPermission::Denied);
    QTest::newRow("always") << 3 << int(MacLocationPermission::Authorized);
    QTest::newRow("when in use is not granted") << 4 << int(MacLocationPermission::Unknown);
    QTest::newRow("negative") << -1 << int(MacLocationPermission::Unknown);
}

void tst_MacLocationPermission::rawStatus()
{
    QFETCH(int, raw);
    QFETCH(int, status);
    QCOMPARE(int(MacLocationPermission::statusFromRaw(raw)), status);
}

void tst_MacLocationPermission::decidedStateAnswersAtOnce_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<bool>("granted");
    QTest::newRow("authorized") << 3 << true;
    QTest::newRow("denied") << 2 << false;
    QTest::newRow("restricted") << 1 << false;
    QTest::newRow("when in use") << 4 << false;
}

void tst_MacLocationPermission::decidedStateAnswersAtOnce()
{
    QFETCH(int, raw);
    QFETCH(bool, granted);
    m_raw = raw;
    m_requests = 0;
    MacLocationPermission::setAuthorizationSource([this]() { return m_raw; },
                                                  [this]() { ++m_requests; });
    QList<bool> answers;
    MacLocationPermission::requestWhenInUse([&answers](bool ok) { answers.append(ok); });
    QCOMPARE(answers, QList<bool>{granted});
    QCOMPARE(m_requests, 0); // nothing asked of the user
    MacLocationPermission::requestWhenInUse(nullptr); // an empty callback is fine
}

void tst_MacLocationPermission::onlyTheNewestPendingRequestIsAnswered()
{
    m_raw = 0;
    m_requests = 0;
    MacLocationPermission::setAuthorizationSource([this]() { return m_raw; },
                                                  [this]() { ++m_requests; });
    QList<QString> answers;
    MacLocationPermission::requestWhenInUse([&answers](bool ok) { answers.append(ok ? "first yes" : "first no"); });
    QTest::ignoreMessage(QtWarningMsg, "[WiFiPermission][macOS] replacing pending location callback");
    MacLocationPermission::requestWhenInUse([&answers](bool ok) { answers.append(ok ? "second yes" : "second no"); });
    QCOMPARE(m_requests, 2);

    MacLocationPermission::notifyAuthorization(0); // still undecided: keeps waiting
    QVERIFY(answers.isEmpty());
    MacLocationPermission::notifyAuthorization(3);
    QCOMPARE(answers, QList<QString>{"second yes"});
    MacLocationPermission::notifyAuthorization(2); // a later change calls nobody
    QCOMPARE(answers.size(), 1);
}

void tst_MacLocationPermission::withoutSourceNetworkNamesAreAllowed()
{
    QCOMPARE(MacLocationPermission::currentStatus(), MacLocationPermission::Authorized);
}

QTEST_MAIN(tst_MacLocationPermission)
#include "tst_maclocationpermission.moc"
