// A deck's page held for the deck's report: the page built before the deck said what it is goes
// out once on its report.
#include "deckiobench.h"
#include "dispatchfakes.h"

#include <commonutils.h>
#include <itembeanprofilemanager.h>
#include <modaldialogrunner.h>
#include <settingscontroller.h>
#include <settingswindow.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMap>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>

class tst_MainWindowHeldPage : public QObject, protected DeckIoBench
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpHome(); }
    void init() { freshLinks(); }
    void pageBuiltBeforeTheReportGoesOutOnReport();
};

// A deck's page whose package is built before any deck has reported itself is refused; the
// deck's report sends its page then, once: a second report sends nothing more.
void tst_MainWindowHeldPage::pageBuiltBeforeTheReportGoesOutOnReport()
{
    TaveloDeck window;
    QSignalSpy ready(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    const QStringList pages = addDeviceWithProfile(kDeckA, QStringLiteral("Q310"), QStringLiteral("Held"), 1);
    storeAction(kDeckA, QStringLiteral("Held"), pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), QStringLiteral("held-key")));
    QVERIFY(openDecks(window, 2));
    const auto built = [&] {
        const quint64 job = window.latestPageJob(kDeckA);
        return job != 0 && std::any_of(ready.cbegin(), ready.cend(), [job](const QList<QVariant>& r) {
            return r.at(0).value<ProfilePackageRequest>().requestId == job;
        });
    };
    // The connection's page is built and refused: nothing has reached the deck.
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "before"), QList<QByteArray>{});

    const DeckFrame info = infoFrame(R"({"SerialNumber":")" + kDeckA.toUtf8() + R"(","Dversion":"2.0.3"})");
    const quint64 refused = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QVERIFY(window.latestPageJob(kDeckA) != refused);
    QTRY_VERIFY(built());
    QCOMPARE(pagesBeforeMarker(m_peerA, window, kDeckA, "reported").size(), 1);

    const quint64 sent = window.latestPageJob(kDeckA);
    window.OnDeckFrameReceived(info, kDeckA);
    QCOMPARE(window.latestPageJob(kDeckA), sent);
}

QTEST_MAIN(tst_MainWindowHeldPage)
#include "tst_mainwindowheldpage.moc"
