/*
 * Launches a separate Crashpad handler process to watch this one and prepares what it needs: a
 * database folder, a stored upload switch, report annotations and an upload address. prepare
 * verifies that the handler can be executed, which start does not do itself. start then opens the
 * database, turns uploads on and launches the handler, stopping at the first failure. The opened
 * database sits in a static owner shared by start and database.
 */
#include "crashreporter.h"

#include "applicationlog.h"
#include "appcontext.h"
#include "serviceorigin.h"
#include "settingsstore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QSettings>

namespace {
// A static inside the function is created on first use, so access does not depend on the
// initialisation order of other globals.
std::unique_ptr<CrashReportDatabase> &databaseOwner()
{
    static std::unique_ptr<CrashReportDatabase> owner;
    return owner;
}
} // namespace

// "/X.app/Contents/MacOS" gives "/X.app/Contents/Helpers/crashpad_handler". cleanPath resolves the
// ".." as text and does not need the folders to exist.
QString CrashpadPaths::handlerPath(const QString &appDir)
{
    return QDir::cleanPath(appDir + QStringLiteral("/../Helpers/crashpad_handler"));
}

QString CrashpadPaths::databasePath(const QString &appDataDir)
{
    return QDir::cleanPath(appDataDir + QStringLiteral("/../Tavelo/TaveloDeck/crash"));
}

// Creating the subfolders creates the root folder as well, and folders that already exist count as
// success. Null means one could not be created; those made before it remain.
std::unique_ptr<CrashReportDatabase> CrashReportDatabase::Initialize(const QString &path)
{
    QDir dir(path);
    for (const char *sub : {"new", "pending", "completed", "attachments"}) {
        if (!dir.mkpath(QString::fromLatin1(sub)))
            return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<CrashReportDatabase>(new CrashReportDatabase(path));
}

QString CrashReportDatabase::settingsFile() const
{
    return QDir(m_path).filePath(QStringLiteral("settings.json"));
}

// Replaces the whole file with this one key, so any other setting stored in it would be lost. The
// old file stays until commit succeeds.
bool CrashReportDatabase::SetUploadsEnabled(bool enabled)
{
    QSaveFile file(settingsFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray data = QJsonDocument(QJsonObject{{QStringLiteral("uploads_enabled"), enabled}}).toJson();
    if (file.write(data) != data.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A missing, unreadable or malformed file reads as false, so uploads count as off unless the file
// clearly says otherwise.
bool CrashReportDatabase::uploadsEnabled() const
{
    QFile file(settingsFile());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("uploads_enabled")).toBool();
}

CrashReporter::Annotations CrashReporter::annotations(const QString &device, const QString &deviceType,
                                                      const QString &appId, const QString &runId)
{
    return {{QStringLiteral("format"), QStringLiteral("minidump")},
            {QStringLiteral("AppVersion"), QString::fromLatin1(AppContext::kAppVersion)},
            {QStringLiteral("AppName"), QStringLiteral("TaveloStudio")},
            {QStringLiteral("Device"), device},
            {QStringLiteral("DeviceType"), deviceType},
            {QStringLiteral("OS"), QStringLiteral("macOS")},
            {QStringLiteral("AppID"), appId},
            {QStringLiteral("ReportID"), runId}};
}

QString CrashReporter::uploadUrl()
{
    const auto store = SettingsStore::open(AppContext::preferenceOrganization(), AppContext::storeApplication());
    // A crash report holds the process's memory: it goes where any other service address may.
    const QUrl server = ServiceOrigin::fromSetting(QStringLiteral("CrashReportServer"),
                                                   store->value(QStringLiteral("CrashReportServer")).toString(),
                                                   QUrl(QStringLiteral("https://crash.tavelo.com")));
    // Stripping the slash avoids a double one: a server path of "/base/" yields
    // "/base/crashpad/upload".
    return QStringLiteral("%1/crashpad/upload").arg(server.toString(QUrl::StripTrailingSlash));
}

bool CrashReporter::prepare(const QString &handlerPath, const QString &databasePath)
{
    const QFileInfo info(handlerPath);
    if (!info.isFile() || !info.isExecutable()) {
        qCWarning(lcApp) << "Crashpad handler is missing or not executable:" << handlerPath;
        return false;
    }
    if (!QDir().mkpath(databasePath)) {
        qCWarning(lcApp) << "Crashpad database directory creation failed:" << databasePath;
        return false;
    }
    return true;
}

CrashReportDatabase *CrashReporter::database()
{
    return databaseOwner().get();
}

bool CrashReporter::start(const QString &url, const QString &handlerPath, const QString &databasePath,
                          const Annotations &annotations, const QStringList &arguments)
{
    // Assigning frees the database of an earlier start, so pointers obtained from database()
    // before this call become invalid.
    databaseOwner() = CrashReportDatabase::Initialize(databasePath);
    CrashReportDatabase *database = databaseOwner().get();
    if (!database) {
        qCWarning(lcApp) << "Crashpad database initialization failed:" << databasePath;
        return false;
    }
    // The switch is on disk before the handler is launched. If this write fails, start returns
    // false, yet database() still returns the opened database.
    if (!database->SetUploadsEnabled(true)) {
        qCWarning(lcApp) << "Crashpad upload setting failed:" << databasePath;
        return false;
    }

    QStringList args{QStringLiteral("--database=") + databasePath, QStringLiteral("--metrics-dir=") + databasePath,
                     QStringLiteral("--url=") + url,
                     QStringLiteral("--monitored-pid=") + QString::number(QCoreApplication::applicationPid())};
    // The two-argument form of arg fills both places in one pass, so a "%1" inside a device name
    // is not substituted again. The OS entry becomes "--annotation=OS=macOS".
    for (auto it = annotations.cbegin(); it != annotations.cend(); ++it)
        args << QStringLiteral("--annotation=%1=%2").arg(it.key(), it.value());
    args << arguments;

    // Started on its own so it outlives a crash of this process.
    if (!QProcess::startDetached(handlerPath, args)) {
        qCWarning(lcApp) << "Crashpad handler start failed:" << handlerPath;
        return false;
    }
    return true;
}
