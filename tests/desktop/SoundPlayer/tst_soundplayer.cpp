#include "nullaudiosink.h"
#include "soundplayer.h"

#include <QMediaDevices>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Playback runs in real time on a sound server that shares the machine with the rest of the
// suite; a starved pipeline can take many seconds to report. The bound only matters on failure.
constexpr int kLongWait = 60000;
// A second of playback is reported within a few seconds even on two busy cores.
constexpr int kStallWait = 20000;

// The player ends with the attempt that made it, also when a check fails half-way.
struct PlayerEnd
{
    SoundPlayer *player;
    ~PlayerEnd() { player->destroy(); }
};
}

class tst_SoundPlayer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void toggleModePlaysStopsPlays();
    void restartModeStartsOverWhilePlaying();
    void fadesMoveTheOutputLevelNotTheSetVolume();
    void pressDuringFadeOutIsNotStoppedByIt();
    void volumeIsClamped_data();
    void volumeIsClamped();
    void progressOncePerSecondWithRoundedTotal();
    void outputDeviceByName();
    void emptyFileAndDoubleDestroy();

private:
    QString tone(const QString &name, double seconds);
    void runTwiceOnSilentStart(void (tst_SoundPlayer::*scenario)(bool *silent));
    static bool silentStart(SoundPlayer *player, QSignalSpy &progress);
    void toggleOnce(bool *silent);
    void restartOnce(bool *silent);
    void pressDuringFadeOutOnce(bool *silent);

    NullAudioSink m_sink;
    QTemporaryDir m_dir;
};

void tst_SoundPlayer::initTestCase()
{
    QString error;
    QVERIFY2(m_sink.start(&error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(QMediaDevices::audioOutputs().size() >= 2, kLongWait);

    // The first playback of a run builds the media framework's plug-in registry and connects to
    // the sound server; on a crowded machine that can take longer than a test's own wait. Play
    // once until the first progress report, so the tests measure the player, not that start.
    auto *warmUp = new SoundPlayer;
    warmUp->setFile(tone(QStringLiteral("long.wav"), 8));
    warmUp->setPlayMode(SoundPlayer::PlayStop);
    QSignalSpy progress(warmUp, &SoundPlayer::playProgress);
    warmUp->requestPlay();
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), 3 * kLongWait);
    QSignalSpy finished(warmUp, &SoundPlayer::finished);
    warmUp->requestPlay();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLongWait);
    warmUp->destroy();
}

QString tst_SoundPlayer::tone(const QString &name, double seconds)
{
    const QString path = m_dir.filePath(name);
    if (!QFileInfo::exists(path))
        NullAudioSink::writeTone(path, seconds);
    return path;
}

// Qt Multimedia's GStreamer back end (Qt 6.4) now and then leaves a playback that starts right
// after a stop, or over again from the start while the last one still plays, silent: its
// PulseAudio sink waits for an answer of the sound server that never comes, and that player stays
// silent however often it is pressed again. That was seen about once in a hundred such starts with
// two test runs on two busy cores, with the player's calls as they should be (stop or not, then
// position 0, play). When the player has reported the start and says it is
// playing but no second of it comes, the scenario runs once more with a new player, and the log
// says so: every check of the player holds in that run as well, and a second silent start fails.
void tst_SoundPlayer::runTwiceOnSilentStart(void (tst_SoundPlayer::*scenario)(bool *silent))
{
    for (int attempt = 1;; ++attempt) {
        bool silent = false;
        (this->*scenario)(&silent);
        if (QTest::currentTestFailed() || !silent)
            return;
        QVERIFY2(attempt < 2,
                 "the media framework left a playback started after a stop or over again silent twice in a row");
        qWarning("the media framework left a playback started after a stop or over again silent for %d s; "
                 "once more with a new player",
                 kStallWait / 1000);
    }
}

bool tst_SoundPlayer::silentStart(SoundPlayer *player, QSignalSpy &progress)
{
    return !QTest::qWaitFor([&] { return !progress.isEmpty(); }, kStallWait) && player->isPlaying();
}

void tst_SoundPlayer::toggleModePlaysStopsPlays()
{
    runTwiceOnSilentStart(&tst_SoundPlayer::toggleOnce);
}

void tst_SoundPlayer::toggleOnce(bool *silent)
{
    auto *player = new SoundPlayer;
    const PlayerEnd end{player};
    player->setFile(tone(QStringLiteral("long.wav"), 8));
    player->setPlayMode(SoundPlayer::PlayStop);
    player->setOutputDevice(QStringLiteral("default"));
    QSignalSpy started(player, &SoundPlayer::sigPlay);
    QSignalSpy finished(player, &SoundPlayer::finished);
    QSignalSpy progress(player, &SoundPlayer::playProgress);

    player->requestPlay();
    QVERIFY(started.isEmpty()); // queued, even from the player's own thread
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kLongWait);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), kLongWait);

    player->requestPlay();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLongWait);
    QVERIFY(!player->isPlaying());

    progress.clear();
    player->requestPlay();
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, kLongWait);
    if ((*silent = silentStart(player, progress)))
        return;
    QVERIFY2(!progress.isEmpty(), "the player stopped before a second of the second playback");
    QCOMPARE(progress.first().at(0).toLongLong(), 1); // from the beginning again
}

void tst_SoundPlayer::restartModeStartsOverWhilePlaying()
{
    runTwiceOnSilentStart(&tst_SoundPlayer::restartOnce);
}

void tst_SoundPlayer::restartOnce(bool *silent)
{
    auto *player = new SoundPlayer;
    const PlayerEnd end{player};
    player->setFile(tone(QStringLiteral("long.wav"), 8));
    player->setPlayMode(SoundPlayer::PlayRestart);
    QSignalSpy started(player, &SoundPlayer::sigPlay);
    QSignalSpy progress(player, &SoundPlayer::playProgress);

    player->requestPlay();
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toLongLong() >= 2, kLongWait);
    progress.clear();
    player->requestPlay();
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, kLongWait);
    QVERIFY(player->isPlaying());
    if ((*silent = silentStart(player, progress)))
        return;
    QVERIFY2(!progress.isEmpty(), "the player stopped before a second of the restarted playback");
    QCOMPARE(progress.first().at(0).toLongLong(), 1);

    // Any other mode ignores requests.
    player->setPlayMode(2);
    player->requestPlay();
    QTest::qWait(50);
    QCOMPARE(started.size(), 2);
}

void tst_SoundPlayer::fadesMoveTheOutputLevelNotTheSetVolume()
{
    auto *player = new SoundPlayer;
    player->setFile(tone(QStringLiteral("long.wav"), 8));
    player->setFadeMode(SoundPlayer::FadeInOut, 2);
    player->setVolume(60);
    QSignalSpy finished(player, &SoundPlayer::finished);

    player->play();
    QVERIFY(player->outputVolume() < 0.05f);
    QTRY_VERIFY_WITH_TIMEOUT(player->outputVolume() > 0.1f && player->outputVolume() < 0.55f, kLongWait);
    QCOMPARE(player->volume(), 60);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player->outputVolume() - 0.6f) < 0.001f, kLongWait);

    player->stop();
    QVERIFY(!player->isPlaying());
    QVERIFY(finished.isEmpty()); // playback goes on while the level falls
    QTRY_VERIFY_WITH_TIMEOUT(player->outputVolume() > 0.05f && player->outputVolume() < 0.55f, kLongWait);
    QVERIFY(finished.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLongWait);
    QCOMPARE(player->volume(), 60);

    // The next fade-in climbs to the set volume again, not to what the fade-out left.
    player->play();
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(player->outputVolume() - 0.6f) < 0.001f, kLongWait);
    player->destroy();
}

void tst_SoundPlayer::pressDuringFadeOutIsNotStoppedByIt()
{
    runTwiceOnSilentStart(&tst_SoundPlayer::pressDuringFadeOutOnce);
}

void tst_SoundPlayer::pressDuringFadeOutOnce(bool *silent)
{
    auto *player = new SoundPlayer;
    const PlayerEnd end{player};
    player->setFile(tone(QStringLiteral("long.wav"), 8));
    player->setPlayMode(SoundPlayer::PlayStop);
    // A fade long enough that the second press surely lands inside it, even on a starved machine.
    player->setFadeMode(SoundPlayer::FadeOut, 3);
    player->setVolume(80);
    QSignalSpy started(player, &SoundPlayer::sigPlay);
    QSignalSpy finished(player, &SoundPlayer::finished);
    QSignalSpy progress(player, &SoundPlayer::playProgress);

    player->requestPlay();
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 1, kLongWait);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), kLongWait);
    player->requestPlay(); // stop: a three-second fade-out begins
    QTRY_VERIFY_WITH_TIMEOUT(!player->isPlaying(), kLongWait);
    player->requestPlay(); // pressed again during the fade-out
    QTRY_COMPARE_WITH_TIMEOUT(started.size(), 2, kLongWait);
    QVERIFY(finished.isEmpty()); // the press came before the fade ended

    // Four whole seconds of the new playback outlast the old fade.
    progress.clear();
    if ((*silent = silentStart(player, progress)))
        return;
    QTRY_VERIFY2_WITH_TIMEOUT(!progress.isEmpty() && progress.last().at(0).toLongLong() >= 4,
                              qPrintable(QStringLiteral("playback reached second %1 of 4")
                                             .arg(progress.isEmpty() ? 0 : progress.last().at(0).toLongLong())),
                              kLongWait);
    QVERIFY(finished.isEmpty());
    QVERIFY(player->isPlaying());
    QCOMPARE(player->volume(), 80);
    QCOMPARE(player->outputVolume(), 0.8f);
}

void tst_SoundPlayer::volumeIsClamped_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("step");
    QTest::addColumn<int>("expected");
    QTest::newRow("above 100") << 150 << "" << 100;
    QTest::newRow("negative") << -5 << "" << 0;
    QTest::newRow("inside") << 42 << "" << 42;
    QTest::newRow("up at 100") << 100 << "up" << 100;
    QTest::newRow("down at 0") << 0 << "down" << 0;
    QTest::newRow("up") << 98 << "up" << 99;
    QTest::newRow("down") << 1 << "down" << 0;
}

void tst_SoundPlayer::volumeIsClamped()
{
    QFETCH(int, start);
    QFETCH(QString, step);
    QFETCH(int, expected);
    SoundPlayer player;
    player.setVolume(start);
    if (step == QLatin1String("up"))
        player.volumeUp();
    else if (step == QLatin1String("down"))
        player.volumeDown();
    QCOMPARE(player.volume(), expected);
    QCOMPARE(player.property("volume").toInt(), expected);
    QCOMPARE(player.outputVolume(), expected * 0.01f);
}

void tst_SoundPlayer::progressOncePerSecondWithRoundedTotal()
{
    auto *player = new SoundPlayer;
    player->setFile(tone(QStringLiteral("short.wav"), 2.6));
    QSignalSpy progress(player, &SoundPlayer::playProgress);
    QSignalSpy finished(player, &SoundPlayer::finished);
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLongWait);
    QVERIFY(!player->isPlaying());

    QList<qint64> seconds;
    for (const QList<QVariant> &report : progress) {
        QCOMPARE(report.at(1).toLongLong(), 3);
        seconds << report.at(0).toLongLong();
    }
    // Each second once, never backwards; the end may be reported before the player stops.
    QVERIFY2(seconds == (QList<qint64>{1, 2}) || seconds == (QList<qint64>{1, 2, 3}),
             qPrintable(QString::number(seconds.size())));
    player->destroy();
}

void tst_SoundPlayer::outputDeviceByName()
{
    // Qt 6.4's PulseAudio backend does not report a change of the system default, so following
    // it is left to the audioOutputsChanged handler and not driven here.
    SoundPlayer follower;
    SoundPlayer named;
    follower.setOutputDevice(QStringLiteral("default"));
    named.setOutputDevice(QStringLiteral("TaveloNullB"));
    QCOMPARE(follower.outputDevice().description(), QStringLiteral("TaveloNullA"));
    QCOMPARE(named.outputDevice().description(), QStringLiteral("TaveloNullB"));

    // A name that is not present keeps the device in use.
    named.setOutputDevice(QStringLiteral("No Such Output"));
    QCOMPARE(named.outputDevice().description(), QStringLiteral("TaveloNullB"));
    QCOMPARE(named.outputDeviceName(), QStringLiteral("No Such Output"));

    // Names are exact.
    SoundPlayer fresh;
    fresh.setOutputDevice(QStringLiteral("tavelonullb"));
    QVERIFY(fresh.outputDevice().isNull());

    // A named player plays on its device.
    auto *player = new SoundPlayer;
    player->setOutputDevice(QStringLiteral("TaveloNullB"));
    player->setFile(tone(QStringLiteral("short.wav"), 2.6));
    QSignalSpy finished(player, &SoundPlayer::finished);
    player->play();
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLongWait);
    player->destroy();
}

void tst_SoundPlayer::emptyFileAndDoubleDestroy()
{
    QPointer<SoundPlayer> player = new SoundPlayer;
    QSignalSpy started(player.data(), &SoundPlayer::sigPlay);
    player->play();
    QVERIFY(started.isEmpty());
    QVERIFY(!player->isPlaying());

    player->setFile(tone(QStringLiteral("long.wav"), 8));
    player->play();
    QCOMPARE(started.size(), 1);
    player->destroy();
    player->destroy();
    QTRY_VERIFY_WITH_TIMEOUT(player.isNull(), kLongWait);
}

QTEST_GUILESS_MAIN(tst_SoundPlayer)
#include "tst_soundplayer.moc"
