// Multi-actions: sequences, two-state sequences, random picks and delays.
#include "actionmanager.h"

#include "actionmanagerlog.h"
#include "neighbours/itembeanflowactions.h"

#include <QJsonArray>
#include <QRandomGenerator>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

namespace {

const QString kKeyMultiInfo = QStringLiteral("KEY_MULTI_INFO");
const QString kKeyIndex = QStringLiteral("KEY_INDEX");

// What a container's sequence needs, taken from its record at the press.
struct Sequence
{
    QJsonObject multiInfo;
    QJsonObject actionParam;
    int state = 0;
    QString deviceSn;
    DeckKeyEvent childEvent;
};

void runChild(const Sequence &sequence, const QJsonValue &element, int index)
{
    QJsonObject child = element.toObject();
    child.insert(kKeyMultiInfo, sequence.multiInfo);
    child.insert(kKeyIndex, index);
    ActionManager::GetInstance()->OnTriggerActionEx(child.value(QStringLiteral("Action")).toString(), child,
                                                    sequence.state, sequence.deviceSn, sequence.childEvent);
}

// Children one after another in this pool thread: a child that runs on the pool has finished
// before the next starts, so a delay child spaces the steps.
void runList(const Sequence &sequence, const QJsonArray &list)
{
    for (int i = 0; i < list.size(); ++i)
        runChild(sequence, list.at(i), i);
}

// Uniform in [0, size) without modulo bias: masked 64-bit draws below size.
int uniformIndex(int size)
{
    quint64 mask = 0;
    while (mask < quint64(size - 1))
        mask = (mask << 1) | 1;
    quint64 value = 0;
    do {
        value = QRandomGenerator::global()->generate64() & mask;
    } while (value >= quint64(size));
    return int(value);
}

} // namespace

// The sequence of a container from its captured record; false when it is not registered.
static bool sequenceOf(const QJsonObject &record, int state, const ActionTriggerInfo &info, DeckKeyEvent event,
                       Sequence *sequence)
{
    if (record.isEmpty())
        return false;
    sequence->multiInfo = record.value(kKeyMultiInfo).toObject();
    sequence->actionParam = record.value(QStringLiteral("ActionParam")).toObject();
    sequence->state = state;
    sequence->deviceSn = info.deviceSn;
    sequence->childEvent = DeckKeyEvent{event.type, event.status, true};
    return true;
}

void ActionManager::BuiltinMultiRoutine(ActionTriggerInfo info, DeckKeyEvent event)
{
    // The container's current record and state. For a two-state container the capture also
    // switches its stored state; the run uses the state from before the switch.
    int state = info.state;
    const QJsonObject record = GetInstance()->captureAction(info.params.value(QStringLiteral("ActionID")).toString(), state);
    Sequence sequence;
    if (!sequenceOf(record, state, info, event, &sequence))
        return;
    (void)QtConcurrent::run(QThreadPool::globalInstance(), [sequence] {
        runList(sequence, sequence.actionParam.value(QStringLiteral("Actions")).toArray());
    });
}

void ActionManager::BuiltinMultiRoutine2(ActionTriggerInfo info, DeckKeyEvent event)
{
    // The container's current record and state. For a two-state container the capture also
    // switches its stored state; the run uses the state from before the switch.
    int state = info.state;
    const QJsonObject record = GetInstance()->captureAction(info.params.value(QStringLiteral("ActionID")).toString(), state);
    Sequence sequence;
    if (!sequenceOf(record, state, info, event, &sequence))
        return;
    (void)QtConcurrent::run(QThreadPool::globalInstance(), [sequence] {
        runList(sequence, itemBeanFlowActionsAt(sequence.actionParam.value(QStringLiteral("Actions")).toArray(),
                                                true, sequence.state));
    });
}

void ActionManager::BuiltinMultiRandom(ActionTriggerInfo info, DeckKeyEvent event)
{
    // The container's current record and state. For a two-state container the capture also
    // switches its stored state; the run uses the state from before the switch.
    int state = info.state;
    const QJsonObject record = GetInstance()->captureAction(info.params.value(QStringLiteral("ActionID")).toString(), state);
    Sequence sequence;
    if (!sequenceOf(record, state, info, event, &sequence))
        return;
    (void)QtConcurrent::run(QThreadPool::globalInstance(), [sequence] {
        const QJsonArray list = sequence.actionParam.value(QStringLiteral("Actions")).toArray();
        if (list.isEmpty())
            return;
        const int index = uniformIndex(int(list.size()));
        runChild(sequence, list.at(index), index);
    });
}

void ActionManager::BuiltinMultiDelay(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    const int ms = info.params.value(QStringLiteral("ActionParam")).toObject().value(QStringLiteral("Value")).toInt(0);
    if (ms > 0)
        QThread::msleep(ulong(ms));
}
