#pragma once

#include "decktypes.h"
#include "devicecontrolregistry.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

// Setting of one knob event kind: the hotkey to press and the key-function id.
struct BaseKnobSubAction
{
    QString Hotkey;    // "Hotkey"
    QString KnobFunc;  // "KnobFunc"

    static BaseKnobSubAction fromJson(const QJsonObject& json);
    // Members are written only when not empty.
    QJsonObject toJson() const;
};

// "ActionParam" of the built-in knob actions and the dial combo action: one entry per knob
// sub-action name ("knob_press", "knob_rotate_left", ...).
struct KnobActionParam2
{
    static const QString KNOB_PRESS;
    static const QString KNOB_ROTATE_LEFT;
    static const QString KNOB_ROTATE_RIGHT;
    static const QString KNOB_HOLD_LEFT;
    static const QString KNOB_HOLD_RIGHT;

    QMap<QString, BaseKnobSubAction> subActions;

    // Only the five sub-action names are read and written.
    static KnobActionParam2 fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    static KnobActionParam2 defaultSystemParam();
    static KnobActionParam2 defaultMediaParam();
    static KnobActionParam2 defaultHotkeyParam();
    static KnobActionParam2 defaultComboParam();

    // Null string for anything that is not a knob event (1..5).
    static QString DeckKeyType2SubAction(DeckKeyType type);
    static QString DeckID2SubAction(DeckID deckId);
    // Deck id of a knob sub-action; -1 when unknown.
    static int SubAction2DeckID(const QString& deviceType, DeckControl control,
                                const QString& subAction);
    static int SubAction2DeckID(QString subAction);  // the dial's knob

    // Entry of an event kind; a missing entry is inserted empty.
    BaseKnobSubAction action(DeckKeyType type);
};

// Plain action record of the list form of knob parameters.
struct Action
{
    QString action;  // "Action"
    QString ActionID;
    bool LinkedTitle = true;
    QString Name;
    int State = 0;
    QJsonObject ActionParam;
    QJsonArray ViewParam;

    static Action fromJson(const QJsonObject& json);
    QJsonObject toJson() const;  // all seven keys
};

// Knob settings as five action records {"Actions": [...]}.
struct KnobActionParam
{
    QList<Action> Actions;

    static KnobActionParam fromJson(const QJsonObject& json);
    QJsonObject toJson() const;

    static KnobActionParam defaultParam();
    static KnobActionParam defaultHotkeyParam();

    // Gives the display name of a key-function id for the records of defaultParam(); the action
    // engine installs its registry's translated names. Without one the id itself is used.
    using FunctionNameResolver = QString (*)(const QString& functionId);
    static void setFunctionNameResolver(FunctionNameResolver resolver);
};
