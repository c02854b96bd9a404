#pragma once

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>

// The AI-agent state filters of the plug-ins that asked to be told when an agent changes
// state: which agents, states and hook events each wants, and whether it may see the raw and
// process-identifying parts of an event. Holds no connection and sends nothing; the plug-in
// host drives it and delivers what deliveriesFor() returns.
class AiAgentStateSubscriptions
{
public:
    struct Subscription
    {
        QSet<QString> agentIds;  // empty whenever allAgents is set
        QSet<QString> states;    // empty: every state
        QSet<QString> events;    // empty: every hook event
        bool allAgents = false;
        bool includeRaw = false;
    };

    struct Delivery
    {
        QString uuid;
        QJsonObject payload;
    };

    // Keys left out of a payload unless the subscriber asked for raw data.
    static const QStringList& sensitiveKeys();

    // Adds or replaces the subscriber's filter from a request's "agent_ids"/"agent_id",
    // "states"/"state", "events"/"event" and "include_raw" (else "includeRaw"). False with
    // "Missing subscriber uuid." for an empty uuid.
    bool subscribe(const QString& uuid, const QJsonObject& request, QString* error);
    // No ids, "*", or a filter for all agents ends the filter; otherwise the ids are removed
    // and the filter ends when none remain.
    void unsubscribe(const QString& uuid, const QJsonObject& request);
    void removeSubscriber(const QString& uuid);

    bool hasSubscriber(const QString& uuid) const;
    bool canAccessAgent(const QString& uuid, const QString& agentId) const;
    QList<Delivery> deliveriesFor(const QJsonObject& event) const;
    // {"subscribed": true, "agent_ids", "states", "events", "include_raw"} or
    // {"subscribed": false}.
    QJsonObject normalizedSubscription(const QString& uuid) const;

    // The trimmed, non-empty strings of the array under arrayKey plus the one under singleKey.
    static QSet<QString> stringSet(const QJsonObject& object, const QString& arrayKey,
                                   const QString& singleKey);
    // An empty set matches everything.
    static bool matchesSet(const QSet<QString>& set, const QString& value);
    static QJsonObject sanitizedPayload(QJsonObject payload, bool includeRaw);
    static QJsonArray sortedArray(const QSet<QString>& set);

private:
    QHash<QString, Subscription> m_subscriptions;
};
