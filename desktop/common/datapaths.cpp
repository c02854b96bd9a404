#include "datapaths.h"

#include <QStandardPaths>

QString DataPaths::dataRoot()
{
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    return location.left(location.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("Tavelo/TaveloDeck/");
}

QString DataPaths::bundleConfigFolder(const QString &applicationDir)
{
    return applicationDir + QStringLiteral("/../Resources/Config");
}
