#include "obsactionstatestore.h"

#include <cmath>

bool JsonCompare::isDoubleEqual(double a, double b, double epsilon)
{
    if (std::isnan(a) && std::isnan(b))
        return true;
    return std::abs(a - b) < epsilon;
}

bool JsonCompare::valueEqual(const QJsonValue &a, const QJsonValue &b, bool strict)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case QJsonValue::Null:
        return true;
    case QJsonValue::Bool:
        return a.toBool() == b.toBool();
    case QJsonValue::Double:
        return isDoubleEqual(a.toDouble(), b.toDouble(), 1e-9);
    case QJsonValue::String:
        return a.toString() == b.toString();
    case QJsonValue::Array:
        return strict ? compareArrayStrict(a.toArray(), b.toArray()) : compareArrayLoose(a.toArray(), b.toArray());
    case QJsonValue::Object:
        return compareObject(a.toObject(), b.toObject(), strict);
    case QJsonValue::Undefined:
        return false;
    }
    return false;
}

bool JsonCompare::isStrictEqual(const QJsonValue &a, const QJsonValue &b) { return valueEqual(a, b, true); }

bool JsonCompare::isLooseEqual(const QJsonValue &a, const QJsonValue &b) { return valueEqual(a, b, false); }

bool JsonCompare::compareObject(const QJsonObject &a, const QJsonObject &b, bool strict)
{
    if (a.keys() != b.keys())
        return false;
    for (auto it = a.constBegin(); it != a.constEnd(); ++it) {
        if (!valueEqual(it.value(), b.value(it.key()), strict))
            return false;
    }
    return true;
}

bool JsonCompare::compareArrayStrict(const QJsonArray &a, const QJsonArray &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (!valueEqual(a.at(i), b.at(i), true))
            return false;
    }
    return true;
}

bool JsonCompare::compareArrayLoose(const QJsonArray &a, const QJsonArray &b)
{
    if (a.size() != b.size())
        return false;
    QJsonArray remaining = b;
    for (const QJsonValue &value : a) {
        qsizetype found = -1;
        for (qsizetype i = 0; i < remaining.size(); ++i) {
            if (valueEqual(value, remaining.at(i), false)) {
                found = i;
                break;
            }
        }
        if (found < 0)
            return false;
        remaining.removeAt(found);
    }
    return remaining.isEmpty();
}

QJsonValue JsonCompare::documentValue(const QJsonDocument &document)
{
    if (document.isNull())
        return QJsonValue(QJsonValue::Null);
    if (document.isArray())
        return document.array();
    return document.object();
}

bool JsonCompare::isStrictEqual(const QJsonDocument &a, const QJsonDocument &b)
{
    return valueEqual(documentValue(a), documentValue(b), true);
}

bool JsonCompare::isLooseEqual(const QJsonDocument &a, const QJsonDocument &b)
{
    return valueEqual(documentValue(a), documentValue(b), false);
}

bool JsonCompare::isStrictEqual(const QString &a, const QString &b)
{
    const QJsonDocument da = QJsonDocument::fromJson(a.toUtf8());
    const QJsonDocument db = QJsonDocument::fromJson(b.toUtf8());
    return !da.isNull() && !db.isNull() && isStrictEqual(da, db);
}

bool JsonCompare::isLooseEqual(const QString &a, const QString &b)
{
    const QJsonDocument da = QJsonDocument::fromJson(a.toUtf8());
    const QJsonDocument db = QJsonDocument::fromJson(b.toUtf8());
    return !da.isNull() && !db.isNull() && isLooseEqual(da, db);
}

void ObsActionStateStore::upsertAction(const QString &uuid, const QString &actionid, const QString &key,
                                       const QJsonObject &param, bool active)
{
    m_actions[uuid].insert(actionid, ActionParam{param, uuid, actionid, key, active});
}

bool ObsActionStateStore::removeAction(const QString &uuid, const QString &actionid)
{
    auto outer = m_actions.find(uuid);
    if (outer == m_actions.end() || !outer->contains(actionid))
        return false;
    outer->remove(actionid);
    invalidateVisualCache(actionid);
    if (outer->isEmpty())
        m_actions.erase(outer);
    return true;
}

bool ObsActionStateStore::containsAction(const QString &uuid, const QString &actionid) const
{
    return m_actions.value(uuid).contains(actionid);
}

bool ObsActionStateStore::setActive(const QString &uuid, const QString &actionid, bool active)
{
    auto outer = m_actions.find(uuid);
    if (outer == m_actions.end())
        return false;
    auto inner = outer->find(actionid);
    if (inner == outer->end())
        return false;
    inner->active = active;
    return true;
}

QList<QString> ObsActionStateStore::activeUuids() const
{
    QList<QString> uuids;
    for (auto outer = m_actions.constBegin(); outer != m_actions.constEnd(); ++outer) {
        for (const ActionParam &action : outer.value()) {
            if (action.active) {
                uuids.append(outer.key());
                break;
            }
        }
    }
    return uuids;
}

QList<ObsActionStateStore::ActionParam> ObsActionStateStore::activeActions(const QString &uuid) const
{
    QList<ActionParam> list;
    const auto outer = m_actions.constFind(uuid);
    if (outer == m_actions.constEnd())
        return list;
    for (const ActionParam &action : outer.value()) {
        if (action.active)
            list.append(action);
    }
    return list;
}

bool ObsActionStateStore::updateStateIfChanged(const QString &actionid, int state)
{
    const auto it = m_states.constFind(actionid);
    if (it != m_states.constEnd() && it.value() == state)
        return false;
    m_states.insert(actionid, state);
    m_temporaryIcons.remove(actionid);
    return true;
}

bool ObsActionStateStore::updateTitleIfChanged(const QString &actionid, const QString &title)
{
    const auto it = m_titles.constFind(actionid);
    if (it != m_titles.constEnd() && it.value() == title)
        return false;
    m_titles.insert(actionid, title);
    return true;
}

bool ObsActionStateStore::updateTemporaryIconIfChanged(const QString &actionid, const QJsonObject &icon)
{
    const auto it = m_temporaryIcons.constFind(actionid);
    if (it != m_temporaryIcons.constEnd() && JsonCompare::compareObject(it.value(), icon, true))
        return false;
    m_temporaryIcons.insert(actionid, icon);
    return true;
}

void ObsActionStateStore::invalidateVisualCache(const QString &actionid)
{
    m_states.remove(actionid);
    m_titles.remove(actionid);
    m_temporaryIcons.remove(actionid);
}
