#pragma once

#include "../../common/loopbackservices.h"

#include <QByteArray>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>

#include <unistd.h>

// Copies every file below from to the same place below to.
inline bool copyFolder(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString target = to + QLatin1Char('/') + QDir(from).relativeFilePath(file);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target))
            return false;
    }
    return true;
}

// A temporary home for main-window tests: HOME and the XDG folders inside it, a "decks" folder
// for simulated decks, and the configuration files as the bundle ships them (device types and
// their layouts included), and the service addresses pointed at this machine, so the window
// looks up none of the product's hosts. Returns the data root, or an empty text when it could
// not be made.
inline QString prepareBundleHome(const QTemporaryDir& home)
{
    qputenv("HOME", home.path().toLocal8Bit());
    // As the program's start does: the web engine refuses to start as root with its sandbox, and
    // ends the process.
    if (::geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral(".config")).toLocal8Bit());
    if (!loopbackservices::pointAtLoopback(home.filePath(QStringLiteral(".config")))) {
        qWarning() << "Cannot write the service addresses into" << home.filePath(QStringLiteral(".config"));
        return QString();
    }
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("share")).toLocal8Bit());
    const QString decks = home.filePath(QStringLiteral("decks"));
    if (!QDir().mkpath(decks))
        return QString();
    qputenv("TAVELODECK_SIMULATED_DECKS", decks.toLocal8Bit());
    const QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const QString dataRoot =
        location.left(location.lastIndexOf(QLatin1Char('/')) + 1) + QStringLiteral("Tavelo/TaveloDeck/");
    if (!QDir().mkpath(dataRoot + QStringLiteral("Config")))
        return QString();
    const QDir bundle(QStringLiteral(TAVELO_BUNDLE_CONFIG_DIR));
    for (const QString& name : bundle.entryList({QStringLiteral("*.json")}, QDir::Files)) {
        if (!QFile::copy(bundle.filePath(name), dataRoot + QStringLiteral("Config/") + name)) {
            qWarning() << "Cannot copy the bundle's configuration file" << name;
            return QString();
        }
    }
    return dataRoot;
}

// The content of one of the bundle's configuration files, empty when it cannot be read.
inline QByteArray bundleConfigFile(const QString& name)
{
    QFile file(QDir(QStringLiteral(TAVELO_BUNDLE_CONFIG_DIR)).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "Cannot read the bundle's configuration file" << name;
        return QByteArray();
    }
    return file.readAll();
}
