#include "fuzzsupport.h"

#include <itembeanprofile.h>
#include <pluginmanager.h>
#include <websocketserver.h>

#include <QDir>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>

namespace {

// The runtime with two plug-ins counted as running, and every way out to the desktop replaced,
// so a command reaches its handler and its checks but never the user's session.
class FuzzManager : public PluginJsManager
{
public:
    using PluginJsManager::PluginJsManager;

    void load(const QString& uuid, const QString& folder)
    {
        PluginData data;
        data.uuid = uuid;
        data.path = folder;
        registerPlugin(data);
        registerProcess(uuid, new QProcess);
    }
};

struct Host
{
    QTemporaryDir root;
    WebSocketServer server{0};
    FuzzManager* manager = nullptr;
};

Host* makeHost()
{
    FuzzSupport::init(FuzzSupport::App::Widgets);
    auto* host = new Host;
    const QString root = host->root.path() + QLatin1Char('/');
    QDir().mkpath(root + QStringLiteral("Plugins/com.fuzz.alpha.taveloPlugin"));
    host->manager = new FuzzManager(&host->server, root);
    host->manager->load(QStringLiteral("com.fuzz.alpha"), root + QStringLiteral("Plugins/com.fuzz.alpha.taveloPlugin/"));
    host->manager->load(QStringLiteral("com.fuzz.beta"), QString());
    host->manager->setUrlOpener([](const QUrl&) { return true; });
    host->manager->setHotkeyTrigger([](const QString&) {});
    host->manager->setPathChooser([](QWidget*, bool, const QString&, const QString&, const QString&) { return QString(); });
    host->manager->setActionUuidLookup([](const QString& actionid) {
        return actionid.isEmpty() ? QString() : QStringLiteral("com.fuzz.alpha.key");
    });
    host->manager->setCurrentPageActionLookup([](const QString& actionid) {
        auto action = QSharedPointer<ItemBeanProfile>::create();
        action->m_actionUuid = QStringLiteral("com.fuzz.alpha.key");
        action->m_actionId = actionid;
        return action;
    });
    host->manager->setAiSessionHome(root + QStringLiteral("home"));
    return host;
}

} // namespace

// One text frame of a plug-in, as the server decodes it, through the command table. The first
// byte picks the sender: a plug-in, its action's inspector, a second plug-in, an unknown or no id.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Host* host = makeHost();
    if (size < 1)
        return 0;
    static const QString senders[] = {QStringLiteral("com.fuzz.alpha"), QStringLiteral("com.fuzz.alpha.key"),
                                      QStringLiteral("com.fuzz.beta"), QStringLiteral("com.other"), QString()};
    const QString& sender = senders[data[0] % 5];
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), qsizetype(size - 1));
    const QJsonObject message = QJsonDocument::fromJson(text.toUtf8()).object();
    PluginJsProtocol::parseCommand(message);
    // "openview" opens a web engine window per message; its path checks are those of "openurl".
    if (message.value(QStringLiteral("cmd")).toString() == QLatin1String("openview"))
        return 0;
    emit host->server.receiveMessage(sender, message);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return 0;
}
