#pragma once

#include "cliprotocoltypes.h"

#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>

// Routes the messages of the command-line server to handlers registered by action: events run
// later from the event loop (the server has acked them already), requests run at once and their
// result is the reply. Typed registrations read the params into their record first, so a handler
// only ever sees a record its reader accepted.
class CliCommandDispatcher : public QObject
{
    Q_OBJECT
public:
    using EventHandler = std::function<void(const QJsonObject& params, const QString& requestId)>;
    using RequestHandler = std::function<QJsonObject(const QJsonObject& params, const QString& requestId)>;

    explicit CliCommandDispatcher(QObject* parent = nullptr);

    void registerEventHandler(const QString& action, std::function<void(const QJsonObject&)> handler);
    void registerRequestHandler(const QString& action, std::function<QJsonObject(const QJsonObject&)> handler);

    void registerPingEventHandler(std::function<void(const CliProtocol::PingEvent&)> handler);
    void registerHookFiredHandler(std::function<void(const CliProtocol::HookFiredEvent&)> handler);
    void registerPingRequestHandler(std::function<QJsonObject(const CliProtocol::PingRequest&)> handler);
    void registerAiProjectsHandler(std::function<QJsonObject(const CliProtocol::AiProjectsRequest&)> handler);
    void registerAiSessionsHandler(std::function<QJsonObject(const CliProtocol::AiSessionsRequest&)> handler);
    void registerAiHooksStatusHandler(std::function<QJsonObject(const CliProtocol::AiHooksStatusRequest&)> handler);

    // Marks a request action whose handler reads files: the server runs it on the thread pool so
    // that other connections (hook events above all) are not held up. The handler must be
    // reentrant.
    void setRunsInBackground(const QString& action, bool background = true);
    bool runsInBackground(const QString& type, const QString& action) const;
    // The request handler for action bound to its arguments, ready to run on another thread;
    // empty when there is none.
    std::function<QJsonObject()> requestWork(const QString& action, const QJsonObject& params,
                                             const QString& requestId) const;

    bool hasHandler(const QString& action) const;
    QJsonObject dispatch(const QString& type, const QString& action, const QJsonObject& params,
                         const QString& requestId);

signals:
    void eventDispatched(const QString& action, const QJsonObject& params);

private:
    void runEvent(const QString& action, const QJsonObject& params, const QString& requestId);

    QHash<QString, EventHandler> m_eventHandlers;
    QHash<QString, RequestHandler> m_requestHandlers;
    QSet<QString> m_backgroundActions;
};
