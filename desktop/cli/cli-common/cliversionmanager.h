#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// Where a companion executable sits in its versioned tree.
struct CliVersionInfo
{
    QString executablePath;
    QString rootPath;
    QString binPath;
    QString version;
    bool valid = false;
};

struct CliVersionCleanupOptions
{
    QStringList protectedVersions;
    QString currentExecutablePath;
    QDateTime referenceTime;
    int recentHours = 0;
    bool dryRun = false;
};

struct CliVersionCleanupFailure
{
    QString version;
    QString path;
    QString error;
};

struct CliVersionCleanupResult
{
    bool ok = false;
    QString latestVersion;
    QStringList protectedVersions;
    QStringList candidates;
    QStringList removed;
    QList<CliVersionCleanupFailure> failed;
    QString skippedReason;

    QJsonObject toJson() const;
};

// The per-user installation of tstudio-cli: copies the companion tree out of the application
// package into the data root, writes the hook wrapper beside an executable, answers which
// executable of a tree is the latest, and removes versions nothing needs. No state in memory;
// failures come back as the result plus an optional message, never as exceptions.
class CliVersionManager
{
public:
    CliVersionManager() = delete;

    static QString cliExecutableFileName();
    static QString nodeRuntimeRelativePath();
    static QString hookWrapperFileName();

    static QString appUserDataRootPath();
    static QString userCliRootPath();
    static QString bundledCliRootPath(const QString& applicationDir);
    // The settings file both programs share ("Tavelo"/"TaveloDeck").
    static QString settingsFilePath();
    static QString registeredAppRootPath();
    static void setRegisteredAppRootPath(const QString& path);

    static QString manifestPath(const QString& root);
    // The manifest's "latest" (else "current"); empty unless it is one plain path component.
    static QString latestVersion(const QString& root);
    static QString latestExecutablePathForRoot(const QString& root, const QString& name = QString());
    static CliVersionInfo fromExecutablePath(const QString& path);
    static QString latestExecutablePath(const QString& path);
    static bool isLatestExecutable(const QString& path);
    static QString runtimePath(const QString& relativePath, const QString& executablePath);
    static QString externalRuntimePath(const QString& relativePath, const QString& executablePath);

    static bool syncRuntimeRoot(const QString& source, const QString& target, QString* error = nullptr);
    static QString ensureUserCliInstall(const QString& applicationCompanionRoot, QString* error = nullptr);
    static bool ensureCliHookWrapper(const QString& executablePath, QString* error = nullptr);

    // The wrapper's text. checkFrameworks adds the tests for the two Qt frameworks a macOS
    // package links; Debian's Qt lives in the system and needs none.
    static QString hookWrapperScript(const QString& executable, bool checkFrameworks);
    // The macOS package's two framework links below userFrameworks.
    static bool linkFrameworks(const QString& appFrameworks, const QString& userFrameworks, QString* error = nullptr);

    static CliVersionCleanupResult cleanupOldVersions(const QString& root, const CliVersionCleanupOptions& options);
};
