#include "osutils.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QSysInfo>
#include <QUuid>

namespace {
QByteArray readFirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readLine(256).trimmed();
}
} // namespace

// The machine id of the installation plays the part of the platform UUID.
std::string OSUtils::getDeviceId()
{
    const QByteArray machineId = readFirstLine(QStringLiteral("/etc/machine-id"));
    static const QRegularExpression hex32(QStringLiteral("^[0-9a-fA-F]{32}$"));
    if (hex32.match(QString::fromLatin1(machineId)).hasMatch()) {
        const QString id = QString::fromLatin1(machineId).toUpper();
        return QStringLiteral("%1-%2-%3-%4-%5")
            .arg(id.mid(0, 8), id.mid(8, 4), id.mid(12, 4), id.mid(16, 4), id.mid(20, 12))
            .toStdString();
    }
    return fallbackDeviceId();
}

std::string OSUtils::fallbackDeviceId()
{
    QByteArray facts;
    facts += QSysInfo::buildCpuArchitecture().toLatin1();
    facts += QSysInfo::currentCpuArchitecture().toLatin1();
    facts += QSysInfo::buildAbi().toLatin1();
    facts += QSysInfo::kernelType().toLatin1();
    facts += QSysInfo::kernelVersion().toLatin1();
    facts += QSysInfo::productType().toLatin1();
    facts += QSysInfo::productVersion().toLatin1();
    facts += QSysInfo::prettyProductName().toLatin1();
    facts += QSysInfo::machineHostName().toLatin1();
    facts += QSysInfo::machineUniqueId();
    facts += QSysInfo::bootUniqueId();
    return QUuid::createUuidV3(QUuid(), facts).toString(QUuid::WithoutBraces).toStdString();
}

std::string OSUtils::getOSName()
{
#ifdef Q_OS_MACOS
    return "macOS";
#else
    const QString name = QSysInfo::productType() == QLatin1String("unknown") ? QSysInfo::kernelType()
                                                                             : QSysInfo::prettyProductName();
    return name.toStdString();
#endif
}

std::string OSUtils::getOSVersion()
{
    // Without a known distribution the kernel's version is the system's version.
    const QString version = QSysInfo::productVersion();
    if (version == QLatin1String("unknown"))
        return QSysInfo::kernelVersion().toStdString();
    return version.toStdString();
}

std::string OSUtils::getDeviceType()
{
    QByteArray model = readFirstLine(QStringLiteral("/sys/class/dmi/id/product_name"));
    while (!model.isEmpty() && model.endsWith('\0'))
        model.chop(1);
    if (model.isEmpty())
        return "PC";
    return model.toStdString();
}

std::string OSUtils::getScreenResolution()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return std::string();
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return std::string();
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return std::string();
    const QRect bounds = screen->geometry();
    return (QString::number(bounds.width()) + QLatin1Char('x') + QString::number(bounds.height()))
        .toStdString();
}
