#pragma once

#include "citydatabasepackageinfo.h"

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

// The process-wide manager of the installed city database. For now it only exists: the store,
// its validation and the staged update grow into it; until then it is never ready.
class CityDataManager : public QObject
{
    Q_OBJECT
public:
    static CityDataManager* instance();
    // Replaces the process-wide instance (nullptr returns to the built-in one).
    static void setInstance(CityDataManager* manager);

    explicit CityDataManager(const QString& dataDirectory = QString(), QObject* parent = nullptr);
    QString dataDirectory() const { return m_dataDirectory; }

    // Prepares the local database on the thread pool; true once it is ready. No database is
    // installed yet, so the answer is false.
    QFuture<bool> ensureReadyAsync();

private:
    QString m_dataDirectory;
};

// Fetches, checks and activates a newer city package that the cloud offers. Its steps can be
// replaced; empty steps are the updater's own. The package steps are not built yet: a run ends
// with finished(false).
class CityDataUpdateController : public QObject
{
    Q_OBJECT
public:
    struct Dependencies
    {
        std::function<bool(const CityDatabasePackageInfo&)> download;
        std::function<bool(const CityDatabasePackageInfo&)> prepare;
        std::function<bool(const CityDatabasePackageInfo&)> activate;
    };

    CityDataUpdateController(CityDataManager* manager, Dependencies dependencies, QObject* parent = nullptr);

    void start(const CityDatabasePackageInfo& info, QObject* context);
    bool isRunning() const { return m_running; }

signals:
    void finished(bool ok);

private:
    QPointer<CityDataManager> m_manager;
    Dependencies m_dependencies;
    bool m_running = false;
};
