#include "actionmanager.h"
#include "inputsimulator.h"
#include "recordinginputbackend.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QMutex>
#include <QThreadPool>
#include <QTest>

namespace {

const QString kRoutine = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine");
const QString kRoutine2 = QStringLiteral("com.tavelo.tavelodeck.multiactions.routine2");
const QString kRandom = QStringLiteral("com.tavelo.tavelodeck.multiactions.random");
const QString kDelay = QStringLiteral("com.tavelo.tavelodeck.multiactions.delay");
const QString kGoto = QStringLiteral("com.tavelo.tavelodeck.page.goto");
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");

QJsonObject gotoChild(const QString &name)
{
    return QJsonObject{{"Action", kGoto}, {"ActionID", name}, {"ActionParam", QJsonObject{{"Name", name}}}};
}

QJsonObject delayChild(const QJsonValue &ms)
{
    QJsonObject param;
    if (!ms.isUndefined())
        param.insert(QStringLiteral("Value"), ms);
    return QJsonObject{{"Action", kDelay}, {"ActionID", "delay"}, {"ActionParam", param}};
}

QJsonObject hotkeyChild(const QString &hotkey)
{
    return QJsonObject{{"Action", kHotkey}, {"ActionID", "hk-" + hotkey}, {"ActionParam", QJsonObject{{"Hotkey", hotkey}}}};
}

const QJsonObject kMultiInfo{{"Key", 3}, {"ProfileUUID", "P-1"}, {"Profile", "Main"}};

} // namespace

class tst_MultiActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void routineRunsChildrenInOrderWithTheirDelays();
    void routine2AlternatesItsLists();
    void randomPicksAmongItsChildren();
    void nothingRunsWithoutContainerOrChildren();
    void delayValues_data();
    void delayValues();

private:
    struct Ran
    {
        QString name;
        int index;
        QJsonObject multiInfo;
        DeckKeyEvent event;
        qint64 atMs;
    };
    QList<Ran> ran();
    QStringList ranNames();
    void pressContainer(const QString &action, const QString &id);

    ActionManager *m_engine = nullptr;
    std::shared_ptr<RecordingInputBackend> m_backend;
    QHash<QString, QJsonObject> m_containers; // by ActionID
    QHash<QString, int> m_states;            // stored run-time state of each container
    QMutex m_mutex;
    QList<Ran> m_ran;
    QElapsedTimer m_clock;
};

void tst_MultiActions::initTestCase()
{
    m_backend = std::make_shared<RecordingInputBackend>();
    InputSimulator::setBackend(m_backend);
    m_engine = ActionManager::GetInstance();
    m_clock.start();
    // The registry's part: the current record, and a two-state container switches on capture.
    m_engine->setActionCapture(
        [this](const QString &actionID, int &state) {
            const QJsonObject record = m_containers.value(actionID);
            if (record.isEmpty())
                return QJsonObject();
            state = m_states.value(actionID, 0);
            if (record.value(QStringLiteral("Action")).toString() == kRoutine2)
                m_states[actionID] = 1 - state;
            return record;
        },
        this);
    connect(m_engine, &ActionManager::OnActionTriggeredEx, this,
            [this](const QString &, const QJsonObject &params, int, const QString &, KeyEvent event) {
                QMutexLocker lock(&m_mutex);
                m_ran.append({params.value(QStringLiteral("ActionID")).toString(),
                              params.value(QStringLiteral("KEY_INDEX")).toInt(-1),
                              params.value(QStringLiteral("KEY_MULTI_INFO")).toObject(), event, m_clock.elapsed()});
            },
            Qt::DirectConnection);
}

void tst_MultiActions::init()
{
    QMutexLocker lock(&m_mutex);
    m_ran.clear();
    // Each function starts from containers without a stored state, as an earlier run left them.
    m_states.clear();
    m_backend->takeEvents();
}

void tst_MultiActions::cleanup()
{
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, 10000);
}

QList<tst_MultiActions::Ran> tst_MultiActions::ran()
{
    QMutexLocker lock(&m_mutex);
    return m_ran;
}

QStringList tst_MultiActions::ranNames()
{
    QStringList names;
    for (const Ran &each : ran())
        names << each.name;
    return names;
}

void tst_MultiActions::pressContainer(const QString &action, const QString &id)
{
    DeckKeyEvent event;
    event.type = KEY_TYPE_KEY;
    event.status = KEY_STATUS_PRESSED;
    m_engine->OnTriggerAction(action, QJsonObject{{"Action", action}, {"ActionID", id}}, 0, QStringLiteral("SN1"),
                              event);
}

void tst_MultiActions::routineRunsChildrenInOrderWithTheirDelays()
{
    m_containers.insert(QStringLiteral("routine"),
                        QJsonObject{{"Action", kRoutine},
                                    {"ActionID", "routine"},
                                    {"KEY_MULTI_INFO", kMultiInfo},
                                    {"ActionParam", QJsonObject{{"Actions", QJsonArray{hotkeyChild("A"), gotoChild("first"),
                                                                                      delayChild(600), gotoChild("second"),
                                                                                      hotkeyChild("B")}}}}});
    pressContainer(kRoutine, QStringLiteral("routine"));
    QTRY_COMPARE_WITH_TIMEOUT(ranNames(), (QStringList{"first", "second"}), 10000);
    const QList<Ran> steps = ran();
    QVERIFY2(steps.at(1).atMs - steps.at(0).atMs >= 590, qPrintable(QString::number(steps.at(1).atMs - steps.at(0).atMs)));
    QCOMPARE(steps.at(0).index, 1);
    QCOMPARE(steps.at(1).index, 3);
    for (const Ran &step : steps) {
        QCOMPARE(step.multiInfo, kMultiInfo);
        QCOMPARE(step.event.type, KEY_TYPE_KEY);
        QCOMPARE(step.event.status, KEY_STATUS_PRESSED);
        QVERIFY(step.event.isFlowItem);
    }
    // The hotkey children were typed, A before B (a hotkey child has been sent before the next step).
    QStringList typed;
    QTRY_VERIFY_WITH_TIMEOUT((typed << m_backend->takeEvents(), typed.size() >= 4), 10000);
    QCOMPARE(typed, (QStringList{"key 0 down 0x0", "key 0 up 0x0", "key 11 down 0x0", "key 11 up 0x0"}));
}

void tst_MultiActions::routine2AlternatesItsLists()
{
    m_containers.insert(QStringLiteral("two-state"),
                        QJsonObject{{"Action", kRoutine2},
                                    {"ActionID", "two-state"},
                                    {"ActionParam", QJsonObject{{"Actions", QJsonArray{QJsonArray{gotoChild("A")},
                                                                                      QJsonArray{gotoChild("B")}}}}}});
    for (int press = 0; press < 4; ++press) {
        pressContainer(kRoutine2, QStringLiteral("two-state"));
        QTRY_COMPARE_WITH_TIMEOUT(ranNames().size(), press + 1, 10000);
    }
    QCOMPARE(ranNames(), (QStringList{"A", "B", "A", "B"}));
    QCOMPARE(m_states.value(QStringLiteral("two-state")), 0);

    // A state without its own list runs nothing.
    init();
    m_containers.insert(QStringLiteral("one-list"),
                        QJsonObject{{"Action", kRoutine2},
                                    {"ActionID", "one-list"},
                                    {"ActionParam", QJsonObject{{"Actions", QJsonArray{QJsonArray{gotoChild("A")}}}}}});
    pressContainer(kRoutine2, QStringLiteral("one-list"));
    QTRY_COMPARE_WITH_TIMEOUT(ranNames(), QStringList{"A"}, 10000);
    pressContainer(kRoutine2, QStringLiteral("one-list"));
    pressContainer(kRoutine2, QStringLiteral("one-list"));
    QTRY_COMPARE_WITH_TIMEOUT(ranNames(), (QStringList{"A", "A"}), 10000);
    QTest::qWait(300);
    QCOMPARE(ranNames(), (QStringList{"A", "A"}));
}

void tst_MultiActions::randomPicksAmongItsChildren()
{
    m_containers.insert(QStringLiteral("single"),
                        QJsonObject{{"Action", kRandom},
                                    {"ActionID", "single"},
                                    {"ActionParam", QJsonObject{{"Actions", QJsonArray{gotoChild("only")}}}}});
    for (int press = 0; press < 3; ++press)
        pressContainer(kRandom, QStringLiteral("single"));
    QTRY_COMPARE_WITH_TIMEOUT(ranNames(), (QStringList{"only", "only", "only"}), 10000);
    for (const Ran &each : ran())
        QCOMPARE(each.index, 0);

    // Three children: every pick is one of them, with its own index, and all come up.
    init();
    m_containers.insert(QStringLiteral("three"),
                        QJsonObject{{"Action", kRandom},
                                    {"ActionID", "three"},
                                    {"ActionParam", QJsonObject{{"Actions", QJsonArray{gotoChild("c0"), gotoChild("c1"),
                                                                                      gotoChild("c2")}}}}});
    const int presses = 60;
    for (int press = 0; press < presses; ++press)
        pressContainer(kRandom, QStringLiteral("three"));
    QTRY_COMPARE_WITH_TIMEOUT(ranNames().size(), presses, 10000);
    QSet<int> picked;
    for (const Ran &each : ran()) {
        QCOMPARE(each.name, QStringLiteral("c%1").arg(each.index));
        picked.insert(each.index);
    }
    QCOMPARE(picked.size(), 3);
}

void tst_MultiActions::nothingRunsWithoutContainerOrChildren()
{
    m_containers.insert(QStringLiteral("empty-random"),
                        QJsonObject{{"Action", kRandom}, {"ActionID", "empty-random"}, {"ActionParam", QJsonObject{}}});
    m_containers.insert(QStringLiteral("bad-routine"),
                        QJsonObject{{"Action", kRoutine},
                                    {"ActionID", "bad-routine"},
                                    {"ActionParam", QJsonObject{{"Actions", "not a list"}}}});
    pressContainer(kRandom, QStringLiteral("empty-random"));
    pressContainer(kRoutine, QStringLiteral("bad-routine"));
    pressContainer(kRoutine, QStringLiteral("not-registered"));
    QTRY_VERIFY_WITH_TIMEOUT(QThreadPool::globalInstance()->activeThreadCount() == 0, 10000);
    QTest::qWait(100);
    QCOMPARE(ranNames(), QStringList{});
}

void tst_MultiActions::delayValues_data()
{
    QTest::addColumn<QJsonValue>("value");
    QTest::addColumn<int>("atLeastMs");
    QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << 0;
    QTest::newRow("negative") << QJsonValue(-1) << 0;
    QTest::newRow("300 ms") << QJsonValue(300) << 300;
}

void tst_MultiActions::delayValues()
{
    QFETCH(QJsonValue, value);
    QFETCH(int, atLeastMs);
    QElapsedTimer timer;
    timer.start();
    ActionManager::BuiltinMultiDelay(ActionTriggerInfo{delayChild(value), 0, QString()}, DeckKeyEvent());
    QVERIFY(timer.elapsed() >= atLeastMs);
    if (atLeastMs == 0)
        QVERIFY(timer.elapsed() < 200);
}

QTEST_GUILESS_MAIN(tst_MultiActions)
#include "tst_multiactions.moc"
