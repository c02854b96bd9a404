#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

#include <optional>

class QWidget;

// The kind of OBS message being evaluated: a state (12) or a media progress push (22).
enum ObsActionUpdateKind { Snapshot = 0, Progress = 1 };

// What one placed key should show after an OBS message; only what the evaluator decided is set.
struct ObsActionUpdates
{
    std::optional<int> state;
    std::optional<QString> title;
    std::optional<QJsonObject> temporaryIcon;
};

using ObsStateEvaluator = ObsActionUpdates (*)(const QJsonObject &message, const QJsonObject &param,
                                               ObsActionUpdateKind kind);

// Binds each OBS action id to its settings widget class and its state evaluator.
class ObsActionRegistry
{
public:
    static void registerActionTypes();
    static QWidget *createActionWidget(const QString &uuid, QWidget *parent);
    static QMap<QString, ObsStateEvaluator> createStateEvaluatorMap();
};
