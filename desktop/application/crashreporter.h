#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

// Paths of the crash kit inside the bundle and the data root.
class CrashpadPaths
{
public:
    // "<appDir>/../Helpers/crashpad_handler", cleaned.
    static QString handlerPath(const QString &appDir);
    // "<appDataDir>/../Tavelo/TaveloDeck/crash", cleaned.
    static QString databasePath(const QString &appDataDir);
};

// The crash database folder: report folders and the upload setting.
class CrashReportDatabase
{
public:
    static std::unique_ptr<CrashReportDatabase> Initialize(const QString &path);

    QString path() const { return m_path; }
    bool SetUploadsEnabled(bool enabled);
    bool uploadsEnabled() const;
    QString settingsFile() const;

private:
    explicit CrashReportDatabase(const QString &path) : m_path(path) {}
    QString m_path;
};

// Starts the out-of-process crash handler that watches this process.
class CrashReporter
{
public:
    using Annotations = QMap<QString, QString>;

    // Annotations attached to every report.
    static Annotations annotations(const QString &device, const QString &deviceType, const QString &appId,
                                   const QString &runId);
    static QStringList handlerArguments() { return {QStringLiteral("--no-rate-limit")}; }

    // The handler must be an executable file and the database folder must exist (it is
    // created); each failure is logged and ends the crash reporting of this start.
    static bool prepare(const QString &handlerPath, const QString &databasePath);

    // Opens the database (held for the life of the process), enables uploads and starts the
    // handler with the database, metrics folder, upload address, annotations and arguments.
    static bool start(const QString &url, const QString &handlerPath, const QString &databasePath,
                      const Annotations &annotations, const QStringList &arguments);

    // The database opened by the last start; null before.
    static CrashReportDatabase *database();

    // The upload address: "<server>/crashpad/upload"; the server is a setting.
    static QString uploadUrl();
};
