#include "actionmanager.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QMutex>
#include <QThread>
#include <QTest>
#include <QThreadPool>

namespace {

const QString kCombo = QStringLiteral("com.tavelo.tavelodeck.keylogic.combo");
const QString kTrigger = QStringLiteral("com.tavelo.tavelodeck.keylogic.trigger");

QJsonObject child(const QString &id, const QString &action = QStringLiteral("com.tavelo.tavelodeck.system.hotkey"))
{
    return QJsonObject{{"Action", action}, {"ActionID", id}};
}

QJsonObject container(const QString &action, const QString &id, const QJsonArray &children, bool nativeLongPress = false)
{
    QJsonObject record{{"Action", action}, {"ActionID", id}, {"ActionParam", QJsonObject{{"Actions", children}}}};
    if (nativeLongPress)
        record.insert(QStringLiteral("__NativeLongPress"), true);
    return record;
}

} // namespace

class tst_KeyLogicActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void clickRunsTheSingleChildOnce();
    void doublePressHoldsTheDoubleChildUntilRelease();
    void longHoldPressesTheLongChildAndReleasesWithTheKey();
    void nativeLongPressAndOverlongPressRunNothing();
    void oneChildComboDoublePressCancelsTheSingle();
    void pressAndReleaseAreHandledInOrder();
    void comboIgnoresKnobEvents();
    void triggerMapsKnobEvents();

private:
    struct Seen
    {
        QString id;
        int status;
        bool flow;
        qint64 atMs;
    };
    QList<Seen> seen();
    QStringList seenText();
    void send(const QString &action, const QJsonObject &record, DeckKeyType type, DeckKeyStatus status);
    void press(const QJsonObject &record) { send(kCombo, record, KEY_TYPE_KEY, KEY_STATUS_PRESSED); }
    void release(const QJsonObject &record) { send(kCombo, record, KEY_TYPE_KEY, KEY_STATUS_RELEASED); }

    ActionManager *m_engine = nullptr;
    QMutex m_mutex;
    QList<Seen> m_seen;
    QElapsedTimer m_clock;
    int m_comboSerial = 0;
};

void tst_KeyLogicActions::initTestCase()
{
    m_engine = ActionManager::GetInstance();
    m_clock.start();
    connect(m_engine, &ActionManager::sigExecuteActionRequested, this,
            [this](const QString &id, KeyEvent event) {
                QMutexLocker lock(&m_mutex);
                m_seen.append({id, int(event.status), event.isFlowItem, m_clock.elapsed()});
            },
            Qt::DirectConnection);
}

void tst_KeyLogicActions::init()
{
    QMutexLocker lock(&m_mutex);
    m_seen.clear();
}

void tst_KeyLogicActions::cleanup()
{
    QThreadPool::globalInstance()->waitForDone(5000);
}

QList<tst_KeyLogicActions::Seen> tst_KeyLogicActions::seen()
{
    QMutexLocker lock(&m_mutex);
    return m_seen;
}

QStringList tst_KeyLogicActions::seenText()
{
    QStringList text;
    for (const Seen &each : seen())
        text << QStringLiteral("%1 %2%3").arg(each.id).arg(each.status ? "press" : "release").arg(each.flow ? " flow" : "");
    return text;
}

void tst_KeyLogicActions::send(const QString &action, const QJsonObject &record, DeckKeyType type, DeckKeyStatus status)
{
    DeckKeyEvent event;
    event.type = type;
    event.status = status;
    m_engine->OnTriggerAction(action, record, 0, QStringLiteral("SN1"), event);
}

void tst_KeyLogicActions::clickRunsTheSingleChildOnce()
{
    const QJsonObject combo = container(kCombo, QStringLiteral("combo-click"), {child("S"), child("D"), child("L")});
    const qint64 pressedAt = m_clock.elapsed();
    press(combo);
    QThread::msleep(20);
    release(combo);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), (QStringList{"S press", "S release"}), 10000);
    const QList<Seen> events = seen();
    QVERIFY(events.at(0).atMs - pressedAt >= 250); // after the wait for a second press
    QVERIFY(events.at(1).atMs - events.at(0).atMs >= 35);
    QTest::qWait(300);
    QCOMPARE(seenText().size(), 2);
}

void tst_KeyLogicActions::doublePressHoldsTheDoubleChildUntilRelease()
{
    const QJsonObject combo = container(kCombo, QStringLiteral("combo-double"), {child("S"), child("D"), child("L")});
    // No event loop runs between these steps, so no timer can fire in between.
    press(combo);
    QThread::msleep(10);
    release(combo);
    QThread::msleep(10);
    press(combo);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), QStringList{"D press"}, 10000);
    QTest::qWait(700); // past the long-press time: a double press is not also a long one
    QCOMPARE(seenText(), QStringList{"D press"});
    release(combo);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), (QStringList{"D press", "D release"}), 10000);
    QTest::qWait(400);
    QCOMPARE(seenText().size(), 2);
}

void tst_KeyLogicActions::longHoldPressesTheLongChildAndReleasesWithTheKey()
{
    const QJsonObject combo = container(kCombo, QStringLiteral("combo-long"), {child("S"), child("D"), child("L")});
    const qint64 pressedAt = m_clock.elapsed();
    press(combo);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), QStringList{"L press"}, 10000);
    QVERIFY(seen().first().atMs - pressedAt >= 490);
    release(combo);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), (QStringList{"L press", "L release"}), 10000);
    QTest::qWait(400);
    QCOMPARE(seenText().size(), 2);
}

void tst_KeyLogicActions::nativeLongPressAndOverlongPressRunNothing()
{
    // Held long enough, but the key's own long press takes over: no timer, and no click.
    const QJsonObject native =
        container(kCombo, QStringLiteral("combo-native"), {child("S"), child("D"), child("L")}, true);
    press(native);
    QTest::qWait(700);
    release(native);

    // Released after 500 ms before the long-press check could run: neither click nor long press.
    const QJsonObject plain = container(kCombo, QStringLiteral("combo-overlong"), {child("S"), child("D"), child("L")});
    press(plain);
    QThread::msleep(550);
    release(plain);
    QTest::qWait(700);
    QCOMPARE(seenText(), QStringList{});
}

void tst_KeyLogicActions::oneChildComboDoublePressCancelsTheSingle()
{
    const QJsonObject combo = container(kCombo, QStringLiteral("combo-one"), {child("S")});
    press(combo);
    QThread::msleep(10);
    release(combo);
    QThread::msleep(10);
    press(combo);
    QThread::msleep(10);
    release(combo);
    QTest::qWait(700);
    QCOMPARE(seenText(), QStringList{});

    // A child without an action runs nothing, and the combo is ready for the next click.
    const QJsonObject empty = container(kCombo, QStringLiteral("combo-empty"), {child("E", QString())});
    press(empty);
    QThread::msleep(10);
    release(empty);
    QTest::qWait(400);
    QCOMPARE(seenText(), QStringList{});

    press(combo);
    QThread::msleep(10);
    release(combo);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), (QStringList{"S press", "S release"}), 10000);
}

void tst_KeyLogicActions::pressAndReleaseAreHandledInOrder()
{
    // Quick clicks of many keys, each release sent right after its press: every one is a click.
    const int keys = 12;
    for (int i = 0; i < keys; ++i) {
        const QJsonObject combo = container(kCombo, QStringLiteral("combo-order-%1").arg(i),
                                            {child(QStringLiteral("S%1").arg(i))});
        press(combo);
        QThread::msleep(2);
        release(combo);
    }
    QTRY_COMPARE_WITH_TIMEOUT(seenText().size(), 2 * keys, 10000);
    QSet<QString> pressed;
    for (const Seen &each : seen()) {
        if (each.status)
            pressed.insert(each.id);
    }
    QCOMPARE(pressed.size(), keys);
}

void tst_KeyLogicActions::comboIgnoresKnobEvents()
{
    const QJsonObject combo = container(kCombo, QStringLiteral("combo-knob"), {child("S"), child("D"), child("L")});
    for (DeckKeyType type : {KEY_TYPE_KNOB_PRESS, KEY_TYPE_KNOB_LEFT, KEY_TYPE_KNOB_RIGHT, KEY_TYPE_KNOB_HOLD_LEFT,
                             KEY_TYPE_KNOB_HOLD_RIGHT}) {
        send(kCombo, combo, type, KEY_STATUS_PRESSED);
        QThread::msleep(10);
        send(kCombo, combo, type, KEY_STATUS_RELEASED);
    }
    QTest::qWait(900);
    QCOMPARE(seenText(), QStringList{});
}

void tst_KeyLogicActions::triggerMapsKnobEvents()
{
    const QJsonObject trigger = container(kTrigger, QStringLiteral("trigger"),
                                          {child("HL"), child("L"), child("P"), child("R"), child("HR")});
    send(kTrigger, trigger, KEY_TYPE_KNOB_PRESS, KEY_STATUS_PRESSED);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), QStringList{"P press"}, 10000);
    send(kTrigger, trigger, KEY_TYPE_KNOB_PRESS, KEY_STATUS_RELEASED);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), (QStringList{"P press", "P release"}), 10000);

    for (int step = 0; step < 3; ++step) {
        send(kTrigger, trigger, KEY_TYPE_KNOB_RIGHT, KEY_STATUS_PRESSED);
        QTRY_COMPARE_WITH_TIMEOUT(seenText().size(), 3 + step, 10000);
    }
    send(kTrigger, trigger, KEY_TYPE_KNOB_RIGHT, KEY_STATUS_RELEASED); // a rotation's release: nothing
    send(kTrigger, trigger, KEY_TYPE_KNOB_HOLD_LEFT, KEY_STATUS_PRESSED);
    send(kTrigger, trigger, KEY_TYPE_KEY, KEY_STATUS_PRESSED); // not a knob event: nothing
    QThreadPool::globalInstance()->waitForDone(5000);
    QTRY_COMPARE_WITH_TIMEOUT(seenText().size(), 6, 10000);
    QStringList tail = seenText().mid(2);
    std::sort(tail.begin(), tail.end());
    QCOMPARE(tail, (QStringList{"HL press flow", "R press flow", "R press flow", "R press flow"}));

    // Three children only: turning right finds no element 3.
    init();
    const QJsonObject shortList = container(kTrigger, QStringLiteral("trigger-short"), {child("HL"), child("L"), child("P")});
    send(kTrigger, shortList, KEY_TYPE_KNOB_RIGHT, KEY_STATUS_PRESSED);
    send(kTrigger, shortList, KEY_TYPE_KNOB_LEFT, KEY_STATUS_PRESSED);
    QThreadPool::globalInstance()->waitForDone(5000);
    QTRY_COMPARE_WITH_TIMEOUT(seenText(), QStringList{"L press flow"}, 10000);
}

QTEST_GUILESS_MAIN(tst_KeyLogicActions)
#include "tst_keylogicactions.moc"
