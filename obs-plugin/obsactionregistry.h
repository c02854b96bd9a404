#pragma once

#include <QJsonObject>
#include <QMap>
#include <QString>

using ActionHandler = void (*)(QJsonObject &envelope);

// The table of action ids and their handlers.
class ObsActionRegistry
{
public:
    static QMap<QString, ActionHandler> createActionMap();
};
