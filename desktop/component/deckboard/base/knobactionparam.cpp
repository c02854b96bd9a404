#include "knobactionparam.h"

#include <QUuid>

#include <atomic>

const QString KnobActionParam2::KNOB_PRESS = QStringLiteral("knob_press");
const QString KnobActionParam2::KNOB_ROTATE_LEFT = QStringLiteral("knob_rotate_left");
const QString KnobActionParam2::KNOB_ROTATE_RIGHT = QStringLiteral("knob_rotate_right");
const QString KnobActionParam2::KNOB_HOLD_LEFT = QStringLiteral("knob_hold_left");
const QString KnobActionParam2::KNOB_HOLD_RIGHT = QStringLiteral("knob_hold_right");

namespace {
// The five names in event order (press, rotate left, rotate right, hold left, hold right).
const QString* const kNames[] = {&KnobActionParam2::KNOB_PRESS, &KnobActionParam2::KNOB_ROTATE_LEFT,
                                 &KnobActionParam2::KNOB_ROTATE_RIGHT, &KnobActionParam2::KNOB_HOLD_LEFT,
                                 &KnobActionParam2::KNOB_HOLD_RIGHT};
const int kDialDeckIds[] = {1007, 1009, 1010, 1011, 1012};

const QString kFuncMute = QStringLiteral("func.mute");
const QString kFuncVolumeDownKnob = QStringLiteral("func.volume_down_knob");
const QString kFuncPlayPause = QStringLiteral("func.play_pause");
const QString kFuncVolumeUpKnob = QStringLiteral("func.volume_up_knob");

BaseKnobSubAction sub(const QString& hotkey, const QString& func)
{
    BaseKnobSubAction s;
    s.Hotkey = hotkey;
    s.KnobFunc = func;
    return s;
}

std::atomic<KnobActionParam::FunctionNameResolver> s_nameResolver{nullptr};

QString newInstanceId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}
}  // namespace

BaseKnobSubAction BaseKnobSubAction::fromJson(const QJsonObject& json)
{
    BaseKnobSubAction s;
    if (json.contains(QStringLiteral("Hotkey")))
        s.Hotkey = json.value(QStringLiteral("Hotkey")).toString();
    if (json.contains(QStringLiteral("KnobFunc")))
        s.KnobFunc = json.value(QStringLiteral("KnobFunc")).toString();
    return s;
}

QJsonObject BaseKnobSubAction::toJson() const
{
    QJsonObject json;
    if (!Hotkey.isEmpty())
        json.insert(QStringLiteral("Hotkey"), Hotkey);
    if (!KnobFunc.isEmpty())
        json.insert(QStringLiteral("KnobFunc"), KnobFunc);
    return json;
}

KnobActionParam2 KnobActionParam2::fromJson(const QJsonObject& json)
{
    KnobActionParam2 param;
    for (const QString* name : kNames) {
        if (json.contains(*name))
            param.subActions.insert(*name, BaseKnobSubAction::fromJson(json.value(*name).toObject()));
    }
    return param;
}

QJsonObject KnobActionParam2::toJson() const
{
    QJsonObject json;
    for (const QString* name : kNames) {
        auto it = subActions.constFind(*name);
        if (it != subActions.cend())
            json.insert(*name, it->toJson());
    }
    return json;
}

KnobActionParam2 KnobActionParam2::defaultSystemParam()
{
    KnobActionParam2 p;
    p.subActions.insert(KNOB_HOLD_LEFT, sub(QStringLiteral("Volumn_Down"), kFuncVolumeDownKnob));
    p.subActions.insert(KNOB_ROTATE_LEFT, sub(QStringLiteral("Volumn_Down"), kFuncVolumeDownKnob));
    p.subActions.insert(KNOB_PRESS, sub(QStringLiteral("Play_Pause"), kFuncPlayPause));
    p.subActions.insert(KNOB_ROTATE_RIGHT, sub(QStringLiteral("Volumn_Up"), kFuncVolumeUpKnob));
    p.subActions.insert(KNOB_HOLD_RIGHT, sub(QStringLiteral("Volumn_Up"), kFuncVolumeUpKnob));
    return p;
}

KnobActionParam2 KnobActionParam2::defaultMediaParam()
{
    KnobActionParam2 p;
    p.subActions.insert(KNOB_ROTATE_LEFT, sub(QStringLiteral("Volumn_Down"), QString()));
    p.subActions.insert(KNOB_PRESS, sub(QStringLiteral("Play_Pause"), QString()));
    p.subActions.insert(KNOB_ROTATE_RIGHT, sub(QStringLiteral("Volumn_Up"), QString()));
    return p;
}

KnobActionParam2 KnobActionParam2::defaultHotkeyParam()
{
    KnobActionParam2 p;
    for (const QString* name : {&KNOB_HOLD_LEFT, &KNOB_ROTATE_LEFT, &KNOB_PRESS, &KNOB_ROTATE_RIGHT,
                                &KNOB_HOLD_RIGHT})
        p.subActions.insert(*name, BaseKnobSubAction());
    return p;
}

KnobActionParam2 KnobActionParam2::defaultComboParam()
{
    KnobActionParam2 p;
    p.subActions.insert(KNOB_ROTATE_LEFT, BaseKnobSubAction());
    p.subActions.insert(KNOB_ROTATE_RIGHT, BaseKnobSubAction());
    return p;
}

QString KnobActionParam2::DeckKeyType2SubAction(DeckKeyType type)
{
    if (type >= KEY_TYPE_KNOB_PRESS && type <= KEY_TYPE_KNOB_HOLD_RIGHT)
        return *kNames[type - KEY_TYPE_KNOB_PRESS];
    return QString();
}

QString KnobActionParam2::DeckID2SubAction(DeckID deckId)
{
    DeviceControlDescriptor d;
    if (DeviceControlRegistry::instance().findByDeckId(deckId, &d) && !d.subAction.isEmpty())
        return d.subAction;
    for (int i = 0; i < 5; ++i) {
        if (kDialDeckIds[i] == deckId)
            return *kNames[i];
    }
    return QString();
}

int KnobActionParam2::SubAction2DeckID(const QString& deviceType, DeckControl control,
                                       const QString& subAction)
{
    DeviceControlDescriptor d;
    if (DeviceControlRegistry::instance().findBySubAction(deviceType, control, subAction, &d))
        return d.deckId;
    for (int i = 0; i < 5; ++i) {
        if (*kNames[i] == subAction)
            return kDialDeckIds[i];
    }
    return -1;
}

int KnobActionParam2::SubAction2DeckID(QString subAction)
{
    return SubAction2DeckID(QStringLiteral("Dial"), DECK_DIAL_KNOB, subAction);
}

BaseKnobSubAction KnobActionParam2::action(DeckKeyType type)
{
    return subActions[DeckKeyType2SubAction(type)];
}

Action Action::fromJson(const QJsonObject& json)
{
    Action a;
    if (json.contains(QStringLiteral("Action")))
        a.action = json.value(QStringLiteral("Action")).toString();
    if (json.contains(QStringLiteral("ActionID")))
        a.ActionID = json.value(QStringLiteral("ActionID")).toString();
    if (json.contains(QStringLiteral("Name")))
        a.Name = json.value(QStringLiteral("Name")).toString();
    if (json.contains(QStringLiteral("LinkedTitle")))
        a.LinkedTitle = json.value(QStringLiteral("LinkedTitle")).toBool(false);
    if (json.contains(QStringLiteral("State")))
        a.State = json.value(QStringLiteral("State")).toInt();
    if (json.contains(QStringLiteral("ActionParam")))
        a.ActionParam = json.value(QStringLiteral("ActionParam")).toObject();
    if (json.contains(QStringLiteral("ViewParam")))
        a.ViewParam = json.value(QStringLiteral("ViewParam")).toArray();
    return a;
}

QJsonObject Action::toJson() const
{
    QJsonObject json;
    json.insert(QStringLiteral("Action"), action);
    json.insert(QStringLiteral("ActionID"), ActionID);
    json.insert(QStringLiteral("LinkedTitle"), LinkedTitle);
    json.insert(QStringLiteral("Name"), Name);
    json.insert(QStringLiteral("State"), State);
    json.insert(QStringLiteral("ActionParam"), ActionParam);
    json.insert(QStringLiteral("ViewParam"), ViewParam);
    return json;
}

KnobActionParam KnobActionParam::fromJson(const QJsonObject& json)
{
    KnobActionParam p;
    const QJsonArray actions = json.value(QStringLiteral("Actions")).toArray();
    for (const QJsonValue& value : actions)
        p.Actions.append(Action::fromJson(value.toObject()));
    return p;
}

QJsonObject KnobActionParam::toJson() const
{
    QJsonArray actions;
    for (const Action& a : Actions)
        actions.append(a.toJson());
    return QJsonObject{{QStringLiteral("Actions"), actions}};
}

void KnobActionParam::setFunctionNameResolver(FunctionNameResolver resolver)
{
    s_nameResolver.store(resolver);
}

KnobActionParam KnobActionParam::defaultParam()
{
    const FunctionNameResolver resolver = s_nameResolver.load();
    const QPair<QString, QString> rows[] = {
        {QStringLiteral("Volumn_Mute"), kFuncMute},
        {QStringLiteral("Volumn_Down"), kFuncVolumeDownKnob},
        {QStringLiteral("Play_Pause"), kFuncPlayPause},
        {QStringLiteral("Volumn_Up"), kFuncVolumeUpKnob},
        {QStringLiteral("Volumn_Mute"), kFuncMute},
    };
    KnobActionParam p;
    for (const auto& row : rows) {
        Action a;
        a.action = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
        a.ActionID = newInstanceId();
        a.ActionParam = QJsonObject{{QStringLiteral("Hotkey"), row.first},
                                    {QStringLiteral("KnobFunc"), row.second}};
        a.Name = resolver ? resolver(row.second) : row.second;
        p.Actions.append(a);
    }
    return p;
}

KnobActionParam KnobActionParam::defaultHotkeyParam()
{
    KnobActionParam p;
    for (int i = 0; i < 5; ++i) {
        Action a;
        a.action = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
        a.ActionID = newInstanceId();
        a.ActionParam = QJsonObject{{QStringLiteral("Hotkey"), QString()},
                                    {QStringLiteral("KnobFunc"), QString()}};
        p.Actions.append(a);
    }
    return p;
}
