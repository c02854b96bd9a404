#include "actionmanager.h"
#include "nullaudiosink.h"
#include "soundplayer.h"

#include <QJsonArray>
#include <QMediaDevices>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTest>

namespace {

const QString kPlay = QStringLiteral("com.tavelo.tavelodeck.sound.play");
const QString kStop = QStringLiteral("com.tavelo.tavelodeck.sound.stop");
const QString kRoutine = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine");
constexpr int kLongWait = 20000;

DeckKeyEvent keyEvent(DeckKeyType type, DeckKeyStatus status = KEY_STATUS_PRESSED)
{
    DeckKeyEvent e;
    e.type = type;
    e.status = status;
    return e;
}

} // namespace

class tst_SoundActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void twoKeysOverlapAndOneStopEndsBoth();
    void toggleKeyPlaysStopsPlays();
    void knobTurnsTheStoredVolume();
    void missingFileReportsFailure();
    void multiActionChildPlaysFromThePool();
    void removingTheActionStopsItsPlayer();

private:
    QJsonObject sound(const QString &id, const QString &path, int playMode = 0, int volume = 50);
    void trigger(const QJsonObject &record, DeckKeyEvent e = keyEvent(KEY_TYPE_KEY));
    SoundPlayer *player(const QString &id) { return m_engine->m_soundPlayers.value(id, nullptr); }

    NullAudioSink m_sink;
    QTemporaryDir m_dir;
    QString m_long;
    QString m_short;
    ActionManager *m_engine = nullptr;
};

void tst_SoundActions::initTestCase()
{
    QString error;
    QVERIFY2(m_sink.start(&error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(!QMediaDevices::audioOutputs().isEmpty(), kLongWait);
    m_long = m_dir.filePath(QStringLiteral("long.wav"));
    m_short = m_dir.filePath(QStringLiteral("short.wav"));
    QVERIFY(NullAudioSink::writeTone(m_long, 8));
    QVERIFY(NullAudioSink::writeTone(m_short, 2.6));
    m_engine = ActionManager::GetInstance();
}

void tst_SoundActions::cleanup()
{
    QThreadPool::globalInstance()->waitForDone(5000);
    m_engine->BuiltinSoundStop(ActionTriggerInfo{}, DeckKeyEvent());
    QTRY_VERIFY_WITH_TIMEOUT(m_engine->m_soundPlayers.isEmpty(), kLongWait);
}

QJsonObject tst_SoundActions::sound(const QString &id, const QString &path, int playMode, int volume)
{
    return QJsonObject{{"Action", kPlay},
                       {"ActionID", id},
                       {"ActionParam", QJsonObject{{"Path", path},
                                                   {"PlayMode", playMode},
                                                   {"Volumn", volume},
                                                   {"OutputDevice", "default"}}}};
}

void tst_SoundActions::trigger(const QJsonObject &record, DeckKeyEvent e)
{
    m_engine->OnTriggerAction(record.value(QStringLiteral("Action")).toString(), record, 0, QStringLiteral("SN1"), e);
}

void tst_SoundActions::twoKeysOverlapAndOneStopEndsBoth()
{
    QSignalSpy progress(m_engine, &ActionManager::playProgress);
    QSignalSpy finished(m_engine, &ActionManager::playFinished);
    trigger(sound(QStringLiteral("key-1"), m_short));
    trigger(sound(QStringLiteral("key-2"), m_long));
    QTRY_VERIFY_WITH_TIMEOUT(player(QStringLiteral("key-1")) && player(QStringLiteral("key-1"))->isPlaying()
                                 && player(QStringLiteral("key-2")) && player(QStringLiteral("key-2"))->isPlaying(),
                             kLongWait);
    QTRY_VERIFY_WITH_TIMEOUT(!progress.isEmpty(), kLongWait);
    bool shortReported = false;
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (const auto &report : std::as_const(progress)) {
                                     if (report.at(0).toString() == QLatin1String("key-1") && report.at(2).toInt() == 3)
                                         shortReported = true;
                                 }
                                 return shortReported;
                             }()),
                             kLongWait);

    QPointer<SoundPlayer> first = player(QStringLiteral("key-1"));
    QPointer<SoundPlayer> second = player(QStringLiteral("key-2"));
    trigger(QJsonObject{{"Action", kStop}, {"ActionID", "stop"}});
    QTRY_VERIFY_WITH_TIMEOUT(m_engine->m_soundPlayers.isEmpty(), kLongWait);
    QTRY_VERIFY_WITH_TIMEOUT(first.isNull() && second.isNull(), kLongWait);
    QStringList ended;
    for (const auto &each : std::as_const(finished))
        ended << each.at(0).toString();
    QVERIFY(ended.contains(QStringLiteral("key-2")));

    // A stop with no players does nothing.
    trigger(QJsonObject{{"Action", kStop}, {"ActionID", "stop"}});
    QThreadPool::globalInstance()->waitForDone(5000);
    QTest::qWait(50);
    QVERIFY(m_engine->m_soundPlayers.isEmpty());
}

void tst_SoundActions::toggleKeyPlaysStopsPlays()
{
    const QJsonObject record = sound(QStringLiteral("toggle"), m_long, 0);
    trigger(record);
    QTRY_VERIFY_WITH_TIMEOUT(player(QStringLiteral("toggle"))->isPlaying(), kLongWait);
    QSignalSpy finished(m_engine, &ActionManager::playFinished);
    trigger(record);
    QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, kLongWait);
    QVERIFY(!player(QStringLiteral("toggle"))->isPlaying());
    trigger(record);
    QTRY_VERIFY_WITH_TIMEOUT(player(QStringLiteral("toggle"))->isPlaying(), kLongWait);
}

void tst_SoundActions::knobTurnsTheStoredVolume()
{
    QSignalSpy updates(m_engine, &ActionManager::sigUpdateParam);
    QJsonObject record = sound(QStringLiteral("knob"), m_long, 0, 98);
    QList<int> stored;
    for (int step = 0; step < 5; ++step) {
        trigger(record, keyEvent(KEY_TYPE_KNOB_RIGHT));
        QCOMPARE(updates.size(), step + 1);
        QCOMPARE(updates.last().at(0).toString(), QStringLiteral("knob"));
        QCOMPARE(updates.last().at(2).toInt(), 1);
        const QJsonObject param = updates.last().at(1).toJsonObject();
        stored << param.value(QStringLiteral("Volumn")).toInt();
        record.insert(QStringLiteral("ActionParam"), param); // as the main window stores it
    }
    QCOMPARE(stored, (QList<int>{99, 100, 100, 100, 100}));
    trigger(record, keyEvent(KEY_TYPE_KNOB_LEFT));
    QCOMPARE(updates.last().at(1).toJsonObject().value(QStringLiteral("Volumn")).toInt(), 99);
    QCOMPARE(player(QStringLiteral("knob"))->volume(), 99);
    // Held rotations only configure the player.
    trigger(record, keyEvent(KEY_TYPE_KNOB_HOLD_RIGHT));
    QCOMPARE(updates.size(), 6);
    QVERIFY(!player(QStringLiteral("knob"))->isPlaying());
}

void tst_SoundActions::missingFileReportsFailure()
{
    const QString path = m_dir.filePath(QStringLiteral("gone.wav"));
    QVERIFY(NullAudioSink::writeTone(path, 1));
    const QJsonObject record = sound(QStringLiteral("gone"), path);
    QFile::remove(path);
    QSignalSpy states(m_engine, &ActionManager::actionExecState);
    trigger(record);
    QCOMPARE(states.size(), 1);
    const auto state = states.first().at(0).value<std::shared_ptr<StateData>>();
    QCOMPARE(state->action, kPlay);
    QCOMPARE(state->actionID, QStringLiteral("gone"));
    QCOMPARE(state->state, 1);
    QCOMPARE(state->progress, 100);
    QVERIFY(player(QStringLiteral("gone"))); // created and configured all the same
    QTest::qWait(100);
    QVERIFY(!player(QStringLiteral("gone"))->isPlaying());

    trigger(sound(QStringLiteral("no-path"), QString()));
    QCOMPARE(states.size(), 2);
}

void tst_SoundActions::multiActionChildPlaysFromThePool()
{
    const QJsonObject routine{{"Action", kRoutine},
                              {"ActionID", "routine"},
                              {"ActionParam", QJsonObject{{"Actions", QJsonArray{sound(QStringLiteral("child"), m_long)}}}}};
    m_engine->setActionCapture([routine](const QString &, int &) { return routine; }, this);
    trigger(routine);
    QTRY_VERIFY_WITH_TIMEOUT(player(QStringLiteral("child")) && player(QStringLiteral("child"))->isPlaying(), kLongWait);
    QCOMPARE(player(QStringLiteral("child"))->thread(), thread());
}

void tst_SoundActions::removingTheActionStopsItsPlayer()
{
    trigger(sound(QStringLiteral("removed"), m_long));
    QTRY_VERIFY_WITH_TIMEOUT(player(QStringLiteral("removed")) && player(QStringLiteral("removed"))->isPlaying(),
                             kLongWait);
    QPointer<SoundPlayer> gone = player(QStringLiteral("removed"));
    m_engine->removeSoundPlayer(QStringLiteral("removed"));
    QVERIFY(!m_engine->m_soundPlayers.contains(QStringLiteral("removed")));
    QTRY_VERIFY_WITH_TIMEOUT(gone.isNull(), kLongWait);
    m_engine->removeSoundPlayer(QStringLiteral("never-there"));
}

QTEST_GUILESS_MAIN(tst_SoundActions)
#include "tst_soundactions.moc"
