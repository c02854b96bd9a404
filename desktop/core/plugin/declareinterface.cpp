/*
 * Supplies the update checks that look beyond the action id, and the warning for refused updates;
 * the header's emit helpers use both, so an invalid update is logged and never raised as a signal.
 */
#include "declareinterface.h"

#include <QDebug>
#include <QJsonDocument>

bool DeclareInterface::isValid(const PluginStateUpdate& update)
{
    // Unsigned: negative states are out of range too.
    return !update.ref.actionid.isEmpty() && static_cast<unsigned>(update.state) <= 1u;
}

bool DeclareInterface::isValid(const PluginRuntimeIconUpdate& update)
{
    if (update.ref.actionid.isEmpty())
        return false;
    return update.isDefault ? update.icons.isArray() : update.icons.isObject();
}

void DeclareInterface::warnInvalid(const char* message, const QJsonObject& update)
{
    qWarning().noquote() << message << QString::fromUtf8(QJsonDocument(update).toJson(QJsonDocument::Compact));
}
