#include "device_info.h"

#include "board.h"
#include "link_log.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <algorithm>

#ifndef DECKKEY_GIT_COMMIT
#define DECKKEY_GIT_COMMIT "0000000"
#endif

const char *const kDefineBrightnessDevice = "backlight";

namespace {
const char kCmdline[] = "/info/cmdline";
const char kSerialMarker[] = "androidboot.serialno=";
const char kKeyModeFile[] = "/userdata/keyMode";

QString backlightFile(const char *name)
{
    return Board::path(QStringLiteral("/sys/class/backlight/") + QLatin1String(kDefineBrightnessDevice)
                       + QLatin1Char('/') + QLatin1String(name));
}

bool writeKeyMode(const QString &mode)
{
    const QString path = Board::path(QLatin1String(kKeyModeFile));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcDeckLink) << "Cannot open file for writing" << path;
        return false;
    }
    file.write(mode.toUtf8());
    return file.commit();
}
}

QString DeviceInfo::serialNumber()
{
    QFile file(Board::path(QLatin1String(kCmdline)));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcDeckLink) << "Failed to open" << kCmdline << "file for reading";
        return {};
    }
    QByteArray content = file.readAll();
    const int nul = content.indexOf('\0');
    if (nul >= 0)
        content.truncate(nul);
    const QString text = QString::fromUtf8(content);
    const int at = text.indexOf(QLatin1String(kSerialMarker));
    if (at < 0) {
        qCDebug(lcDeckLink) << "androidboot.serialno value not found.";
        return {};
    }
    const int start = at + int(qstrlen(kSerialMarker));
    int end = start;
    // The value ends at the first blank; a line end is not part of a serial number either.
    while (end < text.size() && !text.at(end).isSpace())
        ++end;
    return text.mid(start, end - start);
}

QString DeviceInfo::firmwareNumber()
{
    return QStringLiteral("%1.%2.%3").arg(2).arg(0).arg(3);
}

QString DeviceInfo::gitCommitMessage()
{
    return QStringLiteral(DECKKEY_GIT_COMMIT);
}

int DeviceInfo::maxBrightness()
{
    QFile file(backlightFile("max_brightness"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcDeckLink) << "Failed to open max_brightness file for reading";
        return -1;
    }
    QTextStream in(&file);
    int value = -1;
    in >> value;
    if (in.status() != QTextStream::Ok)
        return -1;
    return value;
}

bool DeviceInfo::setBrightness(int level)
{
    const int maximum = maxBrightness();
    if (maximum < 1)
        return false;
    // The backlight node is a kernel attribute: written in place, never replaced.
    QFile file(backlightFile("brightness"));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        qCDebug(lcDeckLink) << "Failed to open brightness file for writing";
        return false;
    }
    const QByteArray text = QByteArray::number(std::clamp(level, 0, maximum));
    const bool ok = file.write(text) == text.size();
    file.close();
    return ok && file.error() == QFileDevice::NoError;
}

QString DeviceInfo::getKeyMode()
{
    const QString path = Board::path(QLatin1String(kKeyModeFile));
    if (!QFileInfo::exists(path)) {
        writeKeyMode(QStringLiteral("win"));
        return QStringLiteral("win");
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Hand-edited files end with a line end; it is no part of the mode.
    return QString::fromUtf8(file.readAll()).trimmed();
}

void DeviceInfo::setKeyMode(const QString &mode)
{
    writeKeyMode(mode);
}
