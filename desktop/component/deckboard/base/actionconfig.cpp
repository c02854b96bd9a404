#include "pageconfig.h"

namespace {
QJsonValue strip(const QJsonValue& value)
{
    if (value.isObject() && value.toObject().contains(QStringLiteral("Action")))
        return actionConfigWithoutRuntimeState(value.toObject());
    return value;
}
}  // namespace

QJsonObject actionConfigWithoutRuntimeState(QJsonObject action)
{
    action.remove(QStringLiteral("State"));
    QJsonObject param = action.value(QStringLiteral("ActionParam")).toObject();
    const QJsonValue actionsValue = param.value(QStringLiteral("Actions"));
    if (!actionsValue.isArray())
        return action;
    QJsonArray actions = actionsValue.toArray();
    for (int i = 0; i < actions.size(); ++i) {
        const QJsonValue element = actions.at(i);
        if (element.isArray()) {
            QJsonArray inner = element.toArray();
            for (int j = 0; j < inner.size(); ++j)
                inner[j] = strip(inner.at(j));
            actions[i] = inner;
        } else {
            actions[i] = strip(element);
        }
    }
    param.insert(QStringLiteral("Actions"), actions);
    action.insert(QStringLiteral("ActionParam"), param);
    return action;
}
