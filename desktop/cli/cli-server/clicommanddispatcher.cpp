#include "clicommanddispatcher.h"

#include <QMetaObject>

using namespace CliProtocol;

namespace {

template <typename Record>
std::function<void(const QJsonObject&, const QString&)> typedEvent(const QString& action,
                                                                     std::function<void(const Record&)> handler)
{
    return [action, handler](const QJsonObject& params, const QString& requestId) {
        const MessageEnvelope envelope{eventType(), action, params, requestId};
        ParseResult result;
        const Record record = Record::fromJson(envelope, &result);
        if (result.ok && handler)
            handler(record);
    };
}

template <typename Record>
std::function<QJsonObject(const QJsonObject&, const QString&)>
typedRequest(const QString& action, std::function<QJsonObject(const Record&)> handler)
{
    return [action, handler](const QJsonObject& params, const QString& requestId) {
        const MessageEnvelope envelope{requestType(), action, params, requestId};
        ParseResult result;
        const Record record = Record::fromJson(envelope, &result);
        if (!result.ok)
            return QJsonObject{{QStringLiteral("error"), result.error}};
        return handler ? handler(record) : QJsonObject();
    };
}

} // namespace

CliCommandDispatcher::CliCommandDispatcher(QObject* parent) : QObject(parent) {}

void CliCommandDispatcher::registerEventHandler(const QString& action, std::function<void(const QJsonObject&)> handler)
{
    m_eventHandlers.insert(action, [handler](const QJsonObject& params, const QString&) {
        if (handler)
            handler(params);
    });
}

void CliCommandDispatcher::registerRequestHandler(const QString& action,
                                                  std::function<QJsonObject(const QJsonObject&)> handler)
{
    m_requestHandlers.insert(action, [handler](const QJsonObject& params, const QString&) {
        return handler ? handler(params) : QJsonObject();
    });
}

void CliCommandDispatcher::registerPingEventHandler(std::function<void(const PingEvent&)> handler)
{
    m_eventHandlers.insert(pingAction(), typedEvent<PingEvent>(pingAction(), std::move(handler)));
}

void CliCommandDispatcher::registerHookFiredHandler(std::function<void(const HookFiredEvent&)> handler)
{
    m_eventHandlers.insert(hookFiredAction(), typedEvent<HookFiredEvent>(hookFiredAction(), std::move(handler)));
}

void CliCommandDispatcher::registerPingRequestHandler(std::function<QJsonObject(const PingRequest&)> handler)
{
    m_requestHandlers.insert(pingAction(), typedRequest<PingRequest>(pingAction(), std::move(handler)));
}

void CliCommandDispatcher::registerAiProjectsHandler(std::function<QJsonObject(const AiProjectsRequest&)> handler)
{
    m_requestHandlers.insert(aiProjectsAction(),
                             typedRequest<AiProjectsRequest>(aiProjectsAction(), std::move(handler)));
}

void CliCommandDispatcher::registerAiSessionsHandler(std::function<QJsonObject(const AiSessionsRequest&)> handler)
{
    m_requestHandlers.insert(aiSessionsAction(),
                             typedRequest<AiSessionsRequest>(aiSessionsAction(), std::move(handler)));
}

void CliCommandDispatcher::registerAiHooksStatusHandler(
    std::function<QJsonObject(const AiHooksStatusRequest&)> handler)
{
    m_requestHandlers.insert(aiHooksStatusAction(),
                             typedRequest<AiHooksStatusRequest>(aiHooksStatusAction(), std::move(handler)));
}

void CliCommandDispatcher::setRunsInBackground(const QString& action, bool background)
{
    if (background)
        m_backgroundActions.insert(action);
    else
        m_backgroundActions.remove(action);
}

bool CliCommandDispatcher::runsInBackground(const QString& type, const QString& action) const
{
    return type == requestType() && m_backgroundActions.contains(action) && m_requestHandlers.contains(action);
}

std::function<QJsonObject()> CliCommandDispatcher::requestWork(const QString& action, const QJsonObject& params,
                                                               const QString& requestId) const
{
    const auto it = m_requestHandlers.constFind(action);
    if (it == m_requestHandlers.constEnd())
        return {};
    const RequestHandler handler = it.value();
    return [handler, params, requestId] { return handler(params, requestId); };
}

bool CliCommandDispatcher::hasHandler(const QString& action) const
{
    return m_eventHandlers.contains(action) || m_requestHandlers.contains(action);
}

QJsonObject CliCommandDispatcher::dispatch(const QString& type, const QString& action, const QJsonObject& params,
                                           const QString& requestId)
{
    if (type == eventType()) {
        if (m_eventHandlers.contains(action)) {
            QMetaObject::invokeMethod(
                this, [this, action, params, requestId] { runEvent(action, params, requestId); },
                Qt::QueuedConnection);
        }
        return QJsonObject{{QStringLiteral("received"), true}};
    }
    if (type == requestType()) {
        const auto it = m_requestHandlers.constFind(action);
        if (it != m_requestHandlers.constEnd())
            return it.value()(params, requestId);
        return QJsonObject{{QStringLiteral("error"), unknownCommandError(action)}};
    }
    return QJsonObject{{QStringLiteral("error"), QStringLiteral("Unknown message type: '%1'").arg(type)}};
}

void CliCommandDispatcher::runEvent(const QString& action, const QJsonObject& params, const QString& requestId)
{
    const EventHandler handler = m_eventHandlers.value(action);
    if (handler)
        handler(params, requestId);
    emit eventDispatched(action, params);
}
