#include "datapaths.h"

#include <QStandardPaths>

QString DataPaths::dataRoot()
{
    return sharedRoot() + QStringLiteral("TaveloDeck/");
}

QString DataPaths::bundleConfigFolder(const QString &applicationDir)
{
    return applicationDir + QStringLiteral("/../Resources/Config");
}
