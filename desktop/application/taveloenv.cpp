#include "taveloenv.h"

#include "applicationlog.h"
#include "settingsstore.h"

#include <tvloglevel.h>

#include <QException>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QWebEngineUrlScheme>

#include <ctime>

TaveloEnv &TaveloEnv::Instance()
{
    static TaveloEnv env;
    return env;
}

namespace {

// The value of "--option=value": only an entry with exactly one "=" carries one.
bool valueOf(const QString &entry, QString &value)
{
    const QStringList parts = entry.split(QLatin1Char('='), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    value = parts.at(1);
    return true;
}

} // namespace

void TaveloEnv::applyEntry(const QString &entry)
{
    QString value;
    if (entry == QLatin1String("--console")) {
        m_console = true;
    } else if (entry == QLatin1String("--log")) {
        m_log = true;
    } else if (entry == QLatin1String("--doubleClick")) {
        m_doubleClick = true;
    } else if (entry.contains(QLatin1String("--logLevel"))) {
        if (valueOf(entry, value))
            m_logLevel = TvLogLevel::getLevel(value);
    } else if (entry.contains(QLatin1String("--publicCmd"))) {
        if (valueOf(entry, value))
            m_publicCmd = value;
    } else if (entry.contains(QLatin1String("--webRemoteDebug"))) {
        m_webRemoteDebug = true;
    } else if (entry.contains(QLatin1String("--webRemotePort"))) {
        if (valueOf(entry, value))
            m_webRemotePort = value;
    } else if (entry == QLatin1String("--pluginLoad")) {
        m_pluginLoad = true;
    } else if (entry.contains(QLatin1String("--nodeRemoteDebug"))) {
        m_nodeRemoteDebug = true;
    } else if (entry.contains(QLatin1String("--translateExport"))) {
        m_translateExport = true;
    } else if (entry.contains(QLatin1String("--NOCOUNT"))) {
        m_noCount = (valueOf(entry, value) && value.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) ? 1 : 0;
    } else if (entry == QLatin1String("--agent-hook")) {
        m_agentHook = true;
    }
}

void TaveloEnv::parsingEnv(int &argc, char **argv)
{
    try {
        for (int i = 0; i < argc; ++i) {
            const QString entry = argv[i] ? QString::fromUtf8(argv[i]) : QString();
            applyEntry(entry);
            qCDebug(lcApp) << "TaveloEnv::parsingEnv:" << entry << m_console << m_log << m_doubleClick
                           << m_publicCmd;
        }
    } catch (const QException &e) {
        qCDebug(lcApp) << "TaveloEnv::parsingEnv error:" << e.what();
        return;
    }
    if (isPluginDebugLogModeEnabled())
        m_log = true;
}

void TaveloEnv::pinLocalTimeZone()
{
#ifdef Q_OS_LINUX
    if (!qEnvironmentVariableIsSet("TZ") && QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
        qputenv("TZ", ":/etc/localtime");
        tzset();
    }
#endif
}

void TaveloEnv::registerTikoraUrlScheme()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    QWebEngineUrlScheme scheme("tikora");
    // Host syntax: the engine refuses a host-and-port scheme without a default port.
    scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
    QWebEngineUrlScheme::registerScheme(scheme);
}

bool TaveloEnv::isPluginDebugLogModeEnabled()
{
    const auto store = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    return store->value(QStringLiteral("Plugin/DebugLogMode"), false).toBool();
}

void TaveloEnv::setPluginDebugLogModeEnabled(bool enabled)
{
    const auto store = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    store->setValue(QStringLiteral("Plugin/DebugLogMode"), enabled);
    store->sync();
}
