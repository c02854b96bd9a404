#include "shutdown_mac.h"

#include <QTest>

class tst_ShutDown : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void lastNoticeDecides_data();
    void lastNoticeDecides();
    void stateSurvivesUninit();
    void noticesAfterUninitAreDropped();
    void uninitIsHarmlessWhenNotRegistered();
};

void tst_ShutDown::cleanup()
{
    ShutDown::uninit();
}

void tst_ShutDown::lastNoticeDecides_data()
{
    QTest::addColumn<QStringList>("notices");
    QTest::addColumn<int>("state");
    const QString prefix = "com.apple.system.loginwindow.";
    QTest::newRow("none") << QStringList{} << 0;
    QTest::newRow("shutdown") << QStringList{prefix + "shutdownInitiated"} << 1;
    QTest::newRow("shutdown then cancelled")
        << QStringList{prefix + "shutdownInitiated", prefix + "logoutcancelled"} << 0;
    QTest::newRow("restart alone") << QStringList{prefix + "restartinitiated"} << 0;
    QTest::newRow("logout then shutdown")
        << QStringList{prefix + "logoutInitiated", prefix + "shutdownInitiated"} << 1;
    QTest::newRow("shutdown then logout for good")
        << QStringList{prefix + "shutdownInitiated", prefix + "logoutNoReturn"} << 0;
    // Names are matched exactly; a differently cased name is no notice of ours.
    QTest::newRow("wrong case is ignored")
        << QStringList{prefix + "shutdownInitiated", prefix + "restartInitiated"} << 1;
}

void tst_ShutDown::lastNoticeDecides()
{
    QFETCH(QStringList, notices);
    QFETCH(int, state);
    ShutDown::m_state = 1;
    ShutDown::init();
    QCOMPARE(ShutDown::m_state.load(), 0);
    for (const QString &notice : notices)
        ShutDown::deliverNotice(notice.toStdString());
    QCOMPARE(ShutDown::m_state.load(), state);
}

void tst_ShutDown::stateSurvivesUninit()
{
    ShutDown::init();
    QVERIFY(ShutDown::deliverNotice("com.apple.system.loginwindow.shutdownInitiated"));
    ShutDown::uninit();
    QCOMPARE(ShutDown::m_state.load(), 1);
    for (const Notif_RebootShutdown &notice : ShutDown::m_notif_shutDowns)
        QVERIFY(!notice.isRegistered());
}

void tst_ShutDown::noticesAfterUninitAreDropped()
{
    ShutDown::init();
    ShutDown::uninit();
    QVERIFY(!ShutDown::deliverNotice("com.apple.system.loginwindow.shutdownInitiated"));
    QCOMPARE(ShutDown::m_state.load(), 0);
    // A second start registers all five notices again.
    ShutDown::init();
    for (const Notif_RebootShutdown &notice : ShutDown::m_notif_shutDowns)
        QVERIFY(notice.isRegistered());
}

void tst_ShutDown::uninitIsHarmlessWhenNotRegistered()
{
    ShutDown::uninit();
    ShutDown::uninit();
    Notif_RebootShutdown single;
    QVERIFY(single.remove_Notifications(true));
    QVERIFY(!single.isRegistered());
}

QTEST_MAIN(tst_ShutDown)
#include "tst_shutdown.moc"
