#include "citydatamanager.h"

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
