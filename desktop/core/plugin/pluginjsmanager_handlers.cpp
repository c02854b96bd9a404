/*
 * Connects the command names a plug-in can send to member functions of PluginJsManager. Each name
 * goes to addHandler() with a small closure that forwards the sender and the JSON message to one
 * handler, so no command is carried out here. A new command needs a member function with the same
 * two parameters and one more registration.
 */
#include "pluginmanager.h"

// Commands from plug-ins (hd15): register every command name with addHandler(), in the order of
// the command table; "setState", "setTitle" and "setImage" share one handler.
void PluginJsManager::initHandlers()
{
    // Runs before the first addHandler() call, so what it sets up is in place before a command can
    // arrive through these registrations.
    initCommandServices();

    using Member = void (PluginJsManager::*)(const QString&, const QJsonObject&);
    const auto bind = [this](Member member) {
        // Both this and member are captured by value: the closure stays valid after bind is gone,
        // but it holds a bare pointer and must not be called once the manager is destroyed.
        return [this, member](const QString& sender, const QJsonObject& msg) { (this->*member)(sender, msg); };
    };
    addHandler(QStringLiteral("add"), bind(&PluginJsManager::handleAdd));
    addHandler(QStringLiteral("paramfromplugin"), bind(&PluginJsManager::handleParamFromPlugin));
    addHandler(QStringLiteral("state"), bind(&PluginJsManager::handleState));
    // The closure does not pass on the name it was registered under, so handleKeyUpdate can tell
    // the three commands apart only by what msg holds.
    addHandler(QStringLiteral("setState"), bind(&PluginJsManager::handleKeyUpdate));
    addHandler(QStringLiteral("setTitle"), bind(&PluginJsManager::handleKeyUpdate));
    addHandler(QStringLiteral("setImage"), bind(&PluginJsManager::handleKeyUpdate));
    addHandler(QStringLiteral("openurl"), bind(&PluginJsManager::handleOpenUrl));
    addHandler(QStringLiteral("openview"), bind(&PluginJsManager::handleOpenView));
    addHandler(QStringLiteral("selectdialog"), bind(&PluginJsManager::handleSelectDialog));
    addHandler(QStringLiteral("toast"), bind(&PluginJsManager::handleToast));
    addHandler(QStringLiteral("hotkey"), bind(&PluginJsManager::handleHotkey));
    addHandler(QStringLiteral("logMessage"), bind(&PluginJsManager::handleLogMessage));
    addHandler(QStringLiteral("sendToPropertyInspector"), bind(&PluginJsManager::handleSendToPropertyInspector));
    addHandler(QStringLiteral("sendToPlugin"), bind(&PluginJsManager::handleSendToPlugin));
    addHandler(QStringLiteral("showAlert"), bind(&PluginJsManager::handleShowAlert));
    addHandler(QStringLiteral("setFeedbackLayout"), bind(&PluginJsManager::handleSetFeedbackLayout));
    addHandler(QStringLiteral("setFeedback"), bind(&PluginJsManager::handleSetFeedback));
    addHandler(QStringLiteral("setSettings"), bind(&PluginJsManager::handleSetSettings));
    addHandler(QStringLiteral("getSettings"), bind(&PluginJsManager::handleGetSettings));
    addHandler(QStringLiteral("setGlobalSettings"), bind(&PluginJsManager::handleSetGlobalSettings));
    addHandler(QStringLiteral("getGlobalSettings"), bind(&PluginJsManager::handleGetGlobalSettings));
    addHandler(QStringLiteral("subscribeAiAgentState"), bind(&PluginJsManager::handleSubscribeAiAgentState));
    addHandler(QStringLiteral("unsubscribeAiAgentState"), bind(&PluginJsManager::handleUnsubscribeAiAgentState));
    addHandler(QStringLiteral("getAiAgentProjects"), bind(&PluginJsManager::handleGetAiAgentProjects));
    addHandler(QStringLiteral("getAiAgentSessions"), bind(&PluginJsManager::handleGetAiAgentSessions));
}
