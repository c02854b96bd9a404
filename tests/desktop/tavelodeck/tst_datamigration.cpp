#include "datapaths.h"
#include "dispatchfakes.h"
#include "firstgenerationstore.h"
#include "tavelodeck.h"
#include "timedprogressdialog.h"

#include <deckframecodec.h>

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
const QString kDeckA = QStringLiteral("01aaaqz31000000aa");
const QString kDeckB = QStringLiteral("01bbbqz31000000bb");

DeckFrame infoFrame(const QString& serial)
{
    QByteArray payload = QJsonDocument(QJsonObject{{QStringLiteral("SerialNumber"), serial.toUpper()},
                                                   {QStringLiteral("Dversion"), QStringLiteral("2.0.3")}})
                             .toJson(QJsonDocument::Compact);
    payload.append(QByteArray(1014 - payload.size(), '\0'));
    return DeckFrameCodec::makeFrame(3, DeckProtocol::GETBASE, payload);
}
}  // namespace

// The start-up migration of a first-generation profile store: the device prompt, the progress
// dialog, the restart, and the cases in which no migration may start.
class tst_DataMigration : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshInstallNeedsNoMigration();
    void promptWaitsForDeckThenMigratesAndRestarts();
    void deckBeforePromptStartsOnceOnly();
    void escapeDeclinesForThisRun();
    void noMigrationWithoutDevice();
    void failedMigrationLeavesStoreUnmarkedAndNoRestart();
    void progressDialogTiming();

private:
    std::unique_ptr<TaveloDeck> newWindow(int* restarts);

    QTemporaryDir m_home;
};

void tst_DataMigration::initTestCase()
{
    QVERIFY(m_home.isValid());
    useTemporaryHome(m_home);
}

std::unique_ptr<TaveloDeck> tst_DataMigration::newWindow(int* restarts)
{
    auto window = std::make_unique<TaveloDeck>();
    window->migration().setRestart([restarts] { ++*restarts; });
    return window;
}

void tst_DataMigration::freshInstallNeedsNoMigration()
{
    QFile::remove(markerPath());
    QDir(ProfileManager::instance()->profilesV1Path()).removeRecursively();
    int restarts = 0;
    auto window = newWindow(&restarts);
    QVERIFY(QFile::exists(markerPath()));
    QVERIFY(QDir(ProfileManager::instance()->profilesV2Path()).exists());
    QTest::qWait(300);
    QVERIFY(!window->migration().prompt());

    // A reporting deck is registered, not migrated for; a deck of each run's own, since one
    // registered before is not registered again.
    static int run = 0;
    const QString deck = QStringLiteral("01cccqz310000%1cc").arg(++run, 2, 10, QLatin1Char('0'));
    QSignalSpy installed(window.get(), &TaveloDeck::SignInstallDeviceToList);
    window->OnDeckFrameReceived(infoFrame(deck), deck);
    QVERIFY(installed.wait(10000));
    QCOMPARE(installed.first().at(1).toString(), deck);
    QCOMPARE(window->migration().state(), StartupMigration::State::Waiting);
    QVERIFY(!window->migration().progressDialog());
}

void tst_DataMigration::promptWaitsForDeckThenMigratesAndRestarts()
{
    QVERIFY(writeFirstGenerationStore());
    int restarts = 0;
    auto window = newWindow(&restarts);
    QVERIFY(!QFile::exists(markerPath()));

    // The prompt runs its own event loop: what happens while it is up is driven from timers.
    bool promptSeen = false;
    bool reopened = false;
    QElapsedTimer sinceDeck;
    QTimer::singleShot(500, window.get(), [&] {
        QDialog* prompt = window->migration().prompt();
        promptSeen = prompt && prompt->isVisible() && prompt->findChildren<QPushButton*>().isEmpty()
            && prompt->findChild<QLabel*>()->text().contains(QStringLiteral("请连接设备"));
        // An accessory accepting the prompt gives no deck to migrate for: it keeps waiting.
        if (prompt)
            prompt->accept();
        QTimer::singleShot(300, window.get(), [&] {
            reopened = window->migration().prompt() && window->migration().prompt()->isVisible();
            sinceDeck.start();
            window->OnDeckFrameReceived(infoFrame(kDeckA), kDeckA);
        });
    });
    QTRY_VERIFY_WITH_TIMEOUT(window->migration().state() != StartupMigration::State::Waiting, 15000);
    QVERIFY(promptSeen);
    QVERIFY(reopened);
    QCOMPARE(window->migration().state(), StartupMigration::State::Running);
    QVERIFY(!window->migration().prompt()->isVisible());
    QVERIFY(window->migration().progressDialog() && window->migration().progressDialog()->isVisible());

    QTRY_COMPARE_WITH_TIMEOUT(restarts, 1, 20000);
    QVERIFY(sinceDeck.elapsed() >= TimedProgressDialog::kMinimumShowMs);
    QCOMPARE(window->migration().state(), StartupMigration::State::Finished);
    QVERIFY(QFile::exists(markerPath()));
    QVERIFY(ProfileManager::instance()->profileNamesList(kDeckA).contains(QStringLiteral("Old")));
    QVERIFY(!window->migration().progressDialog() || !window->migration().progressDialog()->isVisible());
}

void tst_DataMigration::deckBeforePromptStartsOnceOnly()
{
    QVERIFY(writeFirstGenerationStore());
    int restarts = 0;
    auto window = newWindow(&restarts);
    // Within the first 100 ms, before the prompt exists: the frame handler starts the migration.
    window->OnDeckFrameReceived(infoFrame(kDeckB), kDeckB);
    QCOMPARE(window->migration().state(), StartupMigration::State::Running);
    QPointer<TimedProgressDialog> first = window->migration().progressDialog();
    QVERIFY(first);

    // Neither the prompt due afterwards nor another report nor a direct call starts a second one.
    QTest::qWait(400);
    QVERIFY(!window->migration().prompt());
    window->OnDeckFrameReceived(infoFrame(kDeckA), kDeckA);
    QVERIFY(!window->migration().start());
    QCOMPARE(window->migration().progressDialog(), first.data());

    QTRY_COMPARE_WITH_TIMEOUT(restarts, 1, 20000);
    QVERIFY(QFile::exists(markerPath()));
    QVERIFY(!window->migration().start());
    QTest::qWait(200);
    QCOMPARE(restarts, 1);
}

void tst_DataMigration::escapeDeclinesForThisRun()
{
    QVERIFY(writeFirstGenerationStore());
    int restarts = 0;
    auto window = newWindow(&restarts);
    QTimer::singleShot(500, window.get(), [&] {
        if (QDialog* prompt = window->migration().prompt())
            QTest::keyClick(prompt, Qt::Key_Escape);
    });
    QTRY_COMPARE_WITH_TIMEOUT(window->migration().state(), StartupMigration::State::Declined, 15000);

    // A deck reporting later starts nothing in this run; the store stays unmarked.
    window->OnDeckFrameReceived(infoFrame(kDeckA), kDeckA);
    QTest::qWait(500);
    QCOMPARE(window->migration().state(), StartupMigration::State::Declined);
    QVERIFY(!window->migration().progressDialog());
    QVERIFY(!QFile::exists(markerPath()));
}

void tst_DataMigration::noMigrationWithoutDevice()
{
    QVERIFY(writeFirstGenerationStore());
    int restarts = 0;
    auto window = newWindow(&restarts);
    // Asked to start before any deck reported: there is no device to convert the profiles for.
    QVERIFY(!window->migration().start());
    QCOMPARE(window->migration().state(), StartupMigration::State::Waiting);
    QVERIFY(!window->migration().progressDialog());
    // A reply without a readable model names no device either.
    DeckFrame unreadable = infoFrame(kDeckA);
    unreadable.data.fill('\0');
    unreadable.data.replace(0, 8, "not json");
    window->OnDeckFrameReceived(unreadable, kDeckA);
    QCOMPARE(window->migration().state(), StartupMigration::State::Waiting);
    QVERIFY(!QFile::exists(markerPath()));
    // The prompt is not left open behind this test.
    QTimer::singleShot(300, window.get(), [&] {
        if (QDialog* prompt = window->migration().prompt())
            prompt->reject();
    });
    QTRY_COMPARE_WITH_TIMEOUT(window->migration().state(), StartupMigration::State::Declined, 15000);
}

void tst_DataMigration::failedMigrationLeavesStoreUnmarkedAndNoRestart()
{
    QVERIFY(writeFirstGenerationStore());
    int restarts = 0;
    auto window = newWindow(&restarts);
    // The converted profiles cannot be written: a file stands where their root belongs.
    const QString v2 = QString(ProfileManager::instance()->profilesV2Path()).chopped(1);
    const QString aside = v2 + QStringLiteral(".aside");
    QVERIFY(QDir().rename(v2, aside));
    QFile blocker(v2);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    window->OnDeckFrameReceived(infoFrame(kDeckA), kDeckA);
    QTRY_COMPARE_WITH_TIMEOUT(window->migration().state(), StartupMigration::State::Failed, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(!window->migration().progressDialog() || !window->migration().progressDialog()->isVisible(),
                             5000);
    QVERIFY(!QFile::exists(markerPath()));
    // Not retried for each deck that reports, and no restart.
    window->OnDeckFrameReceived(infoFrame(kDeckB), kDeckB);
    QVERIFY(!window->migration().start());
    QTest::qWait(TimedProgressDialog::kMinimumShowMs + 500);
    QCOMPARE(restarts, 0);

    QVERIFY(QFile::remove(v2));
    QVERIFY(QDir().rename(aside, v2));
}

void tst_DataMigration::progressDialogTiming()
{
    TimedProgressDialog dialog;
    QSignalSpy finished(&dialog, &TimedProgressDialog::migrationFinished);
    dialog.setRealProgress(250);
    QCOMPARE(dialog.realProgress(), 100);
    dialog.setRealProgress(-4);
    QCOMPARE(dialog.realProgress(), 0);

    QElapsedTimer clock;
    clock.start();
    dialog.start();
    // Climbs by itself, but never to 100 while the job has not reported it.
    QTRY_VERIFY_WITH_TIMEOUT(dialog.progressBar()->value() >= 20, 5000);
    QVERIFY(dialog.percentLabel()->text().endsWith(QLatin1Char('%')));
    QTRY_COMPARE_WITH_TIMEOUT(dialog.progressBar()->value(), 99, 10000);
    QTest::qWait(300);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(dialog.progressBar()->value(), 99);

    // Reported done after the minimum time: finishes on the next tick.
    dialog.setRealProgress(100);
    QVERIFY(finished.wait(5000));
    QVERIFY(clock.elapsed() > TimedProgressDialog::kMinimumShowMs);
    QCOMPARE(dialog.progressBar()->value(), 100);
    QCOMPARE(dialog.percentLabel()->text(), QString("100%"));
}

QTEST_MAIN(tst_DataMigration)
#include "tst_datamigration.moc"
