/*
 * Keeps one filter per subscriber uuid in a hash and turns each incoming event into the payloads
 * that have to go out. subscribe() reads a request into sets through stringSet(), and
 * unsubscribe() narrows only the agent part of that filter. deliveriesFor() runs an event past
 * every filter and passes each match through sanitizedPayload(), so what a subscriber receives
 * depends on its own includeRaw flag. normalizedSubscription() reports the filter as it was
 * understood, not as it was asked for.
 */
#include "aiagentstatesubscriptions.h"

#include <QJsonValue>

#include <algorithm>

namespace {
const QString kAll = QStringLiteral("*");
}

const QStringList& AiAgentStateSubscriptions::sensitiveKeys()
{
    static const QStringList keys = {
        QStringLiteral("raw"),        QStringLiteral("tool_input"), QStringLiteral("cwd"),
        QStringLiteral("source_pid"), QStringLiteral("agent_pid"),  QStringLiteral("pid_chain"),
    };
    return keys;
}

bool AiAgentStateSubscriptions::subscribe(const QString& uuid, const QJsonObject& request,
                                          QString* error)
{
    if (uuid.isEmpty()) {
        if (error)
            *error = QStringLiteral("Missing subscriber uuid.");
        return false;
    }

    Subscription subscription;
    subscription.agentIds = stringSet(request, QStringLiteral("agent_ids"), QStringLiteral("agent_id"));
    // Naming no agent means all of them, and "*" beside other ids swallows them: ["a", "*"] ends
    // as allAgents with an empty set.
    if (subscription.agentIds.isEmpty() || subscription.agentIds.contains(kAll)) {
        subscription.allAgents = true;
        subscription.agentIds.clear();
    }
    subscription.states = stringSet(request, QStringLiteral("states"), QStringLiteral("state"));
    subscription.events = stringSet(request, QStringLiteral("events"), QStringLiteral("event"));

    const QJsonValue raw = request.value(QStringLiteral("include_raw"));
    // Only a real boolean under "include_raw" counts, and then false wins over a true
    // "includeRaw". The string "true" is no boolean, so the other spelling decides.
    if (raw.isBool())
        subscription.includeRaw = raw.toBool();
    else
        subscription.includeRaw = request.value(QStringLiteral("includeRaw")).toBool(false);

    // Filters are not merged: subscribing to agent a and then to agent b leaves b alone.
    m_subscriptions.insert(uuid, subscription);
    if (error)
        error->clear();
    return true;
}

void AiAgentStateSubscriptions::unsubscribe(const QString& uuid, const QJsonObject& request)
{
    auto it = m_subscriptions.find(uuid);
    if (it == m_subscriptions.end())
        return;

    const QSet<QString> ids = stringSet(request, QStringLiteral("agent_ids"), QStringLiteral("agent_id"));
    // A filter for all agents has no id list to take one agent out of, so it ends as a whole.
    if (ids.isEmpty() || ids.contains(kAll) || it->allAgents) {
        m_subscriptions.erase(it);
        return;
    }
    it->agentIds.subtract(ids);
    // {a, b} less {a, c} leaves {b}; taking b as well would leave a filter that matches no agent,
    // so the entry goes and hasSubscriber() turns false.
    if (it->agentIds.isEmpty())
        m_subscriptions.erase(it);
}

void AiAgentStateSubscriptions::removeSubscriber(const QString& uuid)
{
    m_subscriptions.remove(uuid);
}

bool AiAgentStateSubscriptions::hasSubscriber(const QString& uuid) const
{
    return m_subscriptions.contains(uuid);
}

bool AiAgentStateSubscriptions::canAccessAgent(const QString& uuid, const QString& agentId) const
{
    const auto it = m_subscriptions.constFind(uuid);
    // An empty agent id is refused even to a subscriber of all agents.
    if (it == m_subscriptions.constEnd() || agentId.isEmpty())
        return false;
    return it->allAgents || it->agentIds.contains(agentId);
}

QList<AiAgentStateSubscriptions::Delivery>
AiAgentStateSubscriptions::deliveriesFor(const QJsonObject& event) const
{
    const QJsonValue agentValue = event.value(QStringLiteral("agent_id"));
    // An "agent_id" that is a string is used even when empty; "agent" is read only when it is
    // missing or of another type.
    const QString agent = agentValue.isString() ? agentValue.toString()
                                                : event.value(QStringLiteral("agent")).toString();
    const QString state = event.value(QStringLiteral("state")).toString();
    const QString name = event.value(QStringLiteral("event")).toString();

    QList<Delivery> deliveries;
    for (auto it = m_subscriptions.constBegin(); it != m_subscriptions.constEnd(); ++it) {
        const Subscription& s = it.value();
        const bool agentMatches = s.allAgents || s.agentIds.contains(agent);
        // All three tests must pass. A state or event name missing from the event reads as an
        // empty string, which stringSet() never stores, so only an unrestricted filter lets it
        // through.
        if (agentMatches && matchesSet(s.states, state) && matchesSet(s.events, name))
            deliveries.append(Delivery{it.key(), sanitizedPayload(event, s.includeRaw)});
    }
    return deliveries;
}

QJsonObject AiAgentStateSubscriptions::normalizedSubscription(const QString& uuid) const
{
    const auto it = m_subscriptions.constFind(uuid);
    if (it == m_subscriptions.constEnd())
        return QJsonObject{{QStringLiteral("subscribed"), false}};
    // All agents are reported as ["*"], while unrestricted states or events come out as empty
    // arrays.
    return QJsonObject{
        {QStringLiteral("subscribed"), true},
        {QStringLiteral("agent_ids"), it->allAgents ? QJsonArray{kAll} : sortedArray(it->agentIds)},
        {QStringLiteral("states"), sortedArray(it->states)},
        {QStringLiteral("events"), sortedArray(it->events)},
        {QStringLiteral("include_raw"), it->includeRaw},
    };
}

QSet<QString> AiAgentStateSubscriptions::stringSet(const QJsonObject& object,
                                                   const QString& arrayKey,
                                                   const QString& singleKey)
{
    QSet<QString> result;
    const QJsonArray array = object.value(arrayKey).toArray();
    for (const QJsonValue& element : array) {
        // Elements that are not strings become empty and drop out: "states": [" idle ", 5, ""]
        // with "state": "busy" gives {idle, busy}.
        const QString text = element.toString().trimmed();
        if (!text.isEmpty())
            result.insert(text);
    }
    if (!singleKey.isEmpty()) {
        const QString text = object.value(singleKey).toString().trimmed();
        if (!text.isEmpty())
            result.insert(text);
    }
    return result;
}

bool AiAgentStateSubscriptions::matchesSet(const QSet<QString>& set, const QString& value)
{
    return set.isEmpty() || set.contains(value);
}

QJsonObject AiAgentStateSubscriptions::sanitizedPayload(QJsonObject payload, bool includeRaw)
{
    // The payload is this call's own copy, so removing keys leaves the event whole for the next
    // subscriber.
    if (!includeRaw) {
        for (const QString& key : sensitiveKeys())
            payload.remove(key);
    }
    return payload;
}

QJsonArray AiAgentStateSubscriptions::sortedArray(const QSet<QString>& set)
{
    QStringList list(set.cbegin(), set.cend());
    // A set has no stable order; sorting makes equal filters give equal arrays.
    std::sort(list.begin(), list.end());
    return QJsonArray::fromStringList(list);
}
