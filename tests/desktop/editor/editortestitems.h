#pragma once

#include "itembeanprofile.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSharedPointer>
#include <QSignalSpy>
#include <QString>

// An action as the editors see it: on a device with no stored profile, one state, the given
// parameters.
inline QSharedPointer<ItemBeanProfile> editorItem(const QString& action, const QJsonObject& params = {},
                                                  const QString& actionId = QStringLiteral("action-1"))
{
    auto item = QSharedPointer<ItemBeanProfile>::create();
    item->m_actionUuid = action;
    item->m_actionId = actionId;
    item->m_deviceSn = QStringLiteral("test-sn");
    item->m_column = 2;
    item->m_row = 1;
    item->m_beanType = QStringLiteral("Keypad");
    item->m_actionParam = params;
    item->m_viewParam = QJsonArray{QJsonObject{}};
    return item;
}

// Counts the parameter writes of an action.
struct ParamWrites
{
    explicit ParamWrites(const QSharedPointer<ItemBeanProfile>& item)
        : spy(item.data(), &ItemBeanProfile::sigActionParamUpdateRequested)
    {
    }
    int count() const { return int(spy.count()); }
    QSignalSpy spy;
};
