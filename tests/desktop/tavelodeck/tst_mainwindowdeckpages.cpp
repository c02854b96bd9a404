// The page packages the main window sends its decks: what a build hands back, an empty page, the
// page's plug-in actions as it goes on show, and an unchanged page sent from what was kept.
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

class tst_MainWindowDeckPages : public QObject, protected DeckIoBench
{
    Q_OBJECT

private slots:
    void initTestCase() { setUpHome(); }
    void init() { freshLinks(); }
    void acceptProfileZipResult_data();
    void acceptProfileZipResult();
    void emptyPageSubmitsNothing();
    void pageOnShowActivatesItsPluginActions();
    void unchangedPageGoesOutAtOnce();
};

void tst_MainWindowDeckPages::acceptProfileZipResult_data()
{
    QTest::addColumn<QString>("name"); // below the temporary home; empty for an empty path
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("archive with content") << "page.zip" << QByteArray("PK\x03\x04") << true;
    QTest::newRow("empty path") << "" << QByteArray() << false;
    QTest::newRow("zero-byte file") << "empty.zip" << QByteArray() << false;
    QTest::newRow("a folder") << "folder.zip" << QByteArray() << false;
    QTest::newRow("missing file") << "missing.zip" << QByteArray() << false;
}

void tst_MainWindowDeckPages::acceptProfileZipResult()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, accepted);

    QString path;
    if (!name.isEmpty()) {
        path = m_home.filePath(name);
        if (name == QLatin1String("folder.zip")) {
            QVERIFY(QDir().mkpath(path));
        } else if (name != QLatin1String("missing.zip")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
    }
    TaveloDeck window;
    if (!accepted)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Profile ZIP creation failed")));
    QCOMPARE(window.acceptProfileZipResult(kDeckA, path), accepted);
}

void tst_MainWindowDeckPages::emptyPageSubmitsNothing()
{
    TaveloDeck window;
    QSignalSpy built(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Profile package snapshot is empty")));
    window.submitProfilePackage(kDeckA, {}, ProfilePackageJobKind::FullPage, QString(), DeckProtocol::PagePackage);
    QCOMPARE(window.pageLedger().latestPageJob(kDeckA), quint64(0));
    // The scheduler builds in the order it is asked: once a request asked after it is built,
    // anything the empty page had set going would have been built before it.
    ProfilePackageRequest marker;
    marker.requestId = 0x5e4d;
    marker.identity = ProfilePageIdentity{QStringLiteral("marker"), QStringLiteral("P"), QStringLiteral("page")};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Profile ZIP creation failed deviceSN= marker")));
    window.packageScheduler()->submit(marker);
    QTRY_COMPARE(built.size(), 1);
    QCOMPARE(built.first().at(0).value<ProfilePackageRequest>().requestId, marker.requestId);
}

// A page going on show on a deck (its connection, a wake) activates the page's plug-in actions
// as its package leaves, so plug-ins hear of them without waiting for a key press.
void tst_MainWindowDeckPages::pageOnShowActivatesItsPluginActions()
{
    TaveloDeck window;
    QVERIFY(openDecks(window, 2));
    CallLog log;
    FakePluginHost plugins(log);
    TaveloDeckPorts ports = window.dispatchPorts();
    ports.plugins = &plugins;
    window.setDispatchPorts(ports);
    const QStringList pages = addDeviceWithProfile(kDeckA, QStringLiteral("Q310"), QStringLiteral("Plugged"), 1);
    storeAction(kDeckA, QStringLiteral("Plugged"), pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), QStringLiteral("plug-on-show")));

    plugins.activated.clear();
    window.SendCurrentPageZip(kDeckA);
    QVERIFY2(plugins.activated.contains(QStringLiteral("plug-on-show")), qPrintable(plugins.activated.join(' ')));
}

// A page shown again unchanged goes to its deck as it is asked for, before any build, and the
// build that follows only confirms it; after an edit of the page its new content is built first.
void tst_MainWindowDeckPages::unchangedPageGoesOutAtOnce()
{
    TaveloDeck window;
    QSignalSpy ready(window.packageScheduler(), &ProfilePackageScheduler::packageReady);
    QVERIFY(openDecks(window, 2));
    // What the decks' connection asked for is built (and dropped: no deck has reported yet).
    const auto buildsDone = [&] {
        QSet<quint64> done;
        for (const QList<QVariant>& r : std::as_const(ready))
            done.insert(r.at(0).value<ProfilePackageRequest>().requestId);
        return (window.pageLedger().latestPageJob(kDeckA) == 0 || done.contains(window.pageLedger().latestPageJob(kDeckA)))
            && (window.pageLedger().latestPageJob(kDeckB) == 0 || done.contains(window.pageLedger().latestPageJob(kDeckB)));
    };
    QTRY_VERIFY(buildsDone());
    window.ParsingJson(QStringLiteral("{\"SerialNumber\":\"%1\",\"Dversion\":\"2.0.3\"}").arg(kDeckA), kDeckA);
    // A profile of its own in each run of the function: an earlier run's stays the deck's current
    // one, whose page the connection then built, and the first send below would be unchanged.
    static int runs = 0;
    const QString profile = QStringLiteral("Kept%1").arg(++runs);
    const QStringList pages = addDeviceWithProfile(kDeckA, QStringLiteral("Q310"), profile, 1);
    storeAction(kDeckA, profile, pages.first(), QStringLiteral("0_0"),
                actionRecord(QStringLiteral("com.test.plug.act"), QStringLiteral("kept-key")));
    QVERIFY(!pagesBeforeMarker(m_peerA, window, kDeckA, "drain").contains("no marker"));

    // The build of the deck's newest page job has come back (other decks' jobs may come too).
    const auto built = [&] {
        const quint64 job = window.pageLedger().latestPageJob(kDeckA);
        return std::any_of(ready.cbegin(), ready.cend(), [job](const QList<QVariant>& r) {
            return r.at(0).value<ProfilePackageRequest>().requestId == job;
        });
    };
    window.SendCurrentPageZip(kDeckA);
    QVERIFY(!window.pageLedger().pageJobQueued(kDeckA, window.pageLedger().latestPageJob(kDeckA)));
    QTRY_VERIFY(built());
    // The deck's last page is the one asked for (the program may have sent its pages before).
    const QList<QByteArray> first = pagesBeforeMarker(m_peerA, window, kDeckA, "first");
    QVERIFY(!first.isEmpty() && !first.contains("no marker"));

    window.SendCurrentPageZip(kDeckA);
    QVERIFY(window.pageLedger().pageJobQueued(kDeckA, window.pageLedger().latestPageJob(kDeckA)));
    QTRY_VERIFY(built());
    const QList<QByteArray> again = pagesBeforeMarker(m_peerA, window, kDeckA, "again");
    QCOMPARE(again, QList<QByteArray>{first.last()});

    ItemBeanProfileManager* manager = ItemBeanProfileManager::instance();
    const QSharedPointer<ItemBeanProfile> key = manager->getItemBeanProfileFromCurrentPage(kDeckA, QStringLiteral("0_0"));
    QVERIFY(key);
    key->setText(0, QStringLiteral("Edited"), 0, false);
    manager->updateProfileToDeck(key, DeckSyncPolicy::Suppress);
    window.SendCurrentPageZip(kDeckA);
    QVERIFY(!window.pageLedger().pageJobQueued(kDeckA, window.pageLedger().latestPageJob(kDeckA)));
    QTRY_VERIFY(built());
    const QList<QByteArray> edited = pagesBeforeMarker(m_peerA, window, kDeckA, "edited");
    QVERIFY(!edited.isEmpty() && !edited.contains("no marker"));
    QVERIFY(edited.last() != first.last());
}

QTEST_MAIN(tst_MainWindowDeckPages)
#include "tst_mainwindowdeckpages.moc"
