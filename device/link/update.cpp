#include "update.h"

#include "board.h"
#include "link_log.h"
#include "process_file.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

namespace detail {
const char *const kBinName = "TaveloDeckKey";
const char *const kMD5File = "md5.txt";
const char *const kDefaultSavePath = "/tmp/update/";

namespace {
constexpr QFileDevice::Permissions kExecutable = QFileDevice::ReadOwner | QFileDevice::WriteOwner
    | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
    | QFileDevice::ExeOther; // 0755

QString installedPath() { return Board::path(QStringLiteral("/userdata/TaveloDeckKey")); }
QString backupFolder() { return Board::path(QStringLiteral("/userdata/old")); }
QString backupPath() { return backupFolder() + QStringLiteral("/TaveloDeckKey"); }
QString systemCopyPath() { return Board::path(QStringLiteral("/etc/TaveloDeckKey")); }

bool syncFile(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}
}

std::optional<QString> calculateMD5(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (!file.atEnd()) {
        const QByteArray block = file.read(8192);
        if (block.isEmpty() && file.error() != QFileDevice::NoError)
            return std::nullopt;
        hash.addData(block);
    }
    return QString::fromLatin1(hash.result().toHex());
}

bool confirmFile(const QString &folder, QString &message)
{
    const QStringList files = ProcessFile::fileList(folder);
    const QString bin = QDir::cleanPath(QFileInfo(folder + QLatin1Char('/') + QLatin1String(kBinName)).absoluteFilePath());
    const QString sum = QDir::cleanPath(QFileInfo(folder + QLatin1Char('/') + QLatin1String(kMD5File)).absoluteFilePath());
    if (!files.contains(bin)) {
        message = QStringLiteral("not find file ") + bin;
        return false;
    }
    if (!files.contains(sum)) {
        message = QStringLiteral("not find file") + sum;
        return false;
    }
    return true;
}

bool validation(const QString &binPath, const QString &md5Path)
{
    const std::optional<QString> binMD5 = calculateMD5(binPath);
    if (!binMD5) {
        qCDebug(lcDeckLink) << "bin file calculate result is null";
        return false;
    }
    QFile file(md5Path);
    if (!file.open(QIODevice::ReadOnly)) {
        qCDebug(lcDeckLink) << "md5 file open failed";
        return false;
    }
    const QString expected = QString::fromLatin1(file.read(4096)).remove(QStringLiteral("\r\n"));
    if (expected != *binMD5) {
        qCDebug(lcDeckLink) << "MD5 validation is inconsistent";
        qCDebug(lcDeckLink) << "binMD5:" << *binMD5;
        qCDebug(lcDeckLink) << "MD5:" << expected;
        return false;
    }
    return true;
}

bool changeFilePermissions(const QString &path)
{
    return QFile::setPermissions(path, kExecutable);
}

bool copyFile(const QString &from, const QString &to)
{
    return QFile::copy(from, to);
}

bool deleteFile(const QString &path)
{
    return QFile::remove(path);
}

bool reboot()
{
    const bool ok = Board::runCommand(QStringLiteral("reboot"), {}).succeeded();
    if (!ok)
        qCDebug(lcDeckLink) << "reboot system error";
    return ok;
}
}

std::optional<QString> MD5::calculateFile(const QString &path)
{
    return detail::calculateMD5(path);
}

bool Update::start(const QString &folder)
{
    using namespace detail;
    qCDebug(lcDeckLink) << "start update service";
    m_message.clear();
    if (!confirmFile(folder, m_message))
        return false;
    const QString bin = folder + QLatin1Char('/') + QLatin1String(kBinName);
    const QString sum = folder + QLatin1Char('/') + QLatin1String(kMD5File);
    if (!validation(bin, sum)) {
        m_message = QStringLiteral("MD5 validation is inconsistent");
        return false;
    }

    const QString installed = installedPath();
    ProcessFile::createDirectory(QFileInfo(installed).absolutePath());
    // Stage the new program beside the installed one so the final step is one rename.
    const QString staged = installed + QStringLiteral(".new");
    QFile::remove(staged);
    if (!copyFile(bin, staged) || !syncFile(staged)) {
        QFile::remove(staged);
        m_message = QStringLiteral("copy new file failed");
        return false;
    }
    if (!changeFilePermissions(staged)) {
        qCDebug(lcDeckLink) << "change File permissions error";
        QFile::remove(staged);
        m_message = QStringLiteral("change file permissions failed");
        return false;
    }
    // The staged copy must still be what was validated.
    if (calculateMD5(staged) != calculateMD5(bin)) {
        QFile::remove(staged);
        m_message = QStringLiteral("MD5 validation is inconsistent");
        return false;
    }

    ProcessFile::createDirectory(backupFolder());
    qCDebug(lcDeckLink) << "Backup oldbin start";
    if (QFileInfo::exists(installed)) {
        if (QFileInfo::exists(backupPath()))
            qCDebug(lcDeckLink) << "Backup oldbin is exists";
        const QString backupNew = backupPath() + QStringLiteral(".new");
        QFile::remove(backupNew);
        if (!copyFile(installed, backupNew) || !syncFile(backupNew)
            || (QFileInfo::exists(backupPath()) && !deleteFile(backupPath()))
            || !QFile::rename(backupNew, backupPath())) {
            QFile::remove(backupNew);
            QFile::remove(staged);
            m_message = QStringLiteral("Backup oldbin file failed");
            return false;
        }
        qCDebug(lcDeckLink) << "delete last oldBinNew bin file";
    }

    if (::rename(QFile::encodeName(staged).constData(), QFile::encodeName(installed).constData()) != 0) {
        QFile::remove(staged);
        m_message = QStringLiteral("copy new file failed");
        return false;
    }
    syncFile(QFileInfo(installed).absolutePath());

    const QString systemCopy = systemCopyPath();
    if (QFileInfo::exists(systemCopy)) {
        if (!deleteFile(systemCopy)) {
            qCDebug(lcDeckLink) << "remove /etc/TaveloDeckKey failed";
            m_message = QStringLiteral("remove /etc/TaveloDeckKey failed");
            return false;
        }
        qCDebug(lcDeckLink) << "remove /etc/TaveloDeckKey success";
    }
    return true;
}

bool Update::reboot()
{
    qCDebug(lcDeckLink) << "enter update reboot";
    return detail::reboot();
}
