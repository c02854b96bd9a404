#include "citydatamanager.h"

#include <QLoggingCategory>
#include <QtConcurrent/QtConcurrentRun>

Q_LOGGING_CATEGORY(lcCityData, "tavelo.tikora.city")

namespace {
CityDataManager* g_installed = nullptr;
}

CityDataManager::CityDataManager(const QString& dataDirectory, QObject* parent)
    : QObject(parent)
    , m_dataDirectory(dataDirectory)
{
}

CityDataManager* CityDataManager::instance()
{
    if (g_installed)
        return g_installed;
    static CityDataManager manager;
    return &manager;
}

void CityDataManager::setInstance(CityDataManager* manager)
{
    g_installed = manager;
}

QFuture<bool> CityDataManager::ensureReadyAsync()
{
    return QtConcurrent::run([] { return false; });
}

CityDataUpdateController::CityDataUpdateController(CityDataManager* manager, Dependencies dependencies,
                                                   QObject* parent)
    : QObject(parent)
    , m_manager(manager)
    , m_dependencies(std::move(dependencies))
{
}

void CityDataUpdateController::start(const CityDatabasePackageInfo& info, QObject* context)
{
    Q_UNUSED(context)
    if (m_running || !m_manager) {
        emit finished(false);
        return;
    }
    m_running = true;
    bool ok = false;
    if (m_dependencies.download && m_dependencies.prepare && m_dependencies.activate)
        ok = m_dependencies.download(info) && m_dependencies.prepare(info) && m_dependencies.activate(info);
    else
        qCInfo(lcCityData) << "City package" << info.version << "offered; installing packages is not available yet";
    m_running = false;
    emit finished(ok);
}
