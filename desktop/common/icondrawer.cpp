#include "icondrawer.h"

#include "commonlog.h"

#include <QFile>
#include <QIcon>
#include <QLabel>

static int batteryStep(int level)
{
    if (level <= 10)
        return 1;
    if (level <= 25)
        return 2;
    if (level <= 50)
        return 3;
    if (level <= 75)
        return 4;
    return 5;
}

QString IconDrawer::batteryIconPath(int batteryLevel, bool isCharging)
{
    const int level = qBound(0, batteryLevel, 100);
    return QStringLiteral(":/images/kevraring_battery_%1_%2.svg")
        .arg(isCharging ? QStringLiteral("charging") : QStringLiteral("normal"))
        .arg(batteryStep(level));
}

void IconDrawer::setIconForLabel(QLabel *label, int batteryLevel, bool isCharging)
{
    if (!label)
        return;
    const int level = qBound(0, batteryLevel, 100);
    qCDebug(lcCommon) << "setIconForLabel11111111111 batteryLevel:" << level
                      << " stateValue:" << batteryLevel
                      << " isCharging:" << (isCharging ? "true" : "false");
    const QString path = batteryIconPath(batteryLevel, isCharging);
    const QIcon icon = QFile::exists(path) ? QIcon(path) : QIcon();
    if (icon.isNull()) {
        label->hide();
        qCDebug(lcCommon) << "Icon loading failed:" << path;
        return;
    }
    label->show();
    label->setPixmap(icon.pixmap(label->size(), label->devicePixelRatioF(), QIcon::Normal, QIcon::Off));
}
