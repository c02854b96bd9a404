// Profile export: one or several stored profiles written as a profile archive, the version
// line followed by a zip holding one folder per profile.
#include "profilemanager.h"

#include "profilemanagerlog.h"
#include "profilestorepaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QThreadPool>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

using namespace ProfileStorePaths;

namespace {

QByteArray versionLine()
{
    return QByteArrayLiteral("#Version: ") + QByteArray::number(2.0, 'g', 6) + '\n';
}

// Compresses the content of folder into archive: a folder entry for every folder, a deflated
// file entry for every file, names relative to folder in UTF-8; hidden names are left out.
bool compressFolder(const QString& archive, const QString& folder)
{
    QuaZip zip(archive);
    zip.setUtf8Enabled(true);
    if (!zip.open(QuaZip::mdCreate)) {
        qCWarning(lcProfileManager) << "cannot create archive" << archive << "error=" << zip.getZipError();
        return false;
    }
    const QDir root(folder);
    QDirIterator it(folder, QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    bool ok = true;
    while (ok && it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isSymLink())
            continue;
        const QString name = root.relativeFilePath(info.absoluteFilePath()) + (info.isDir() ? QStringLiteral("/") : QString());
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name, info.absoluteFilePath()))) {
            ok = false;
            break;
        }
        if (info.isFile()) {
            QFile in(info.absoluteFilePath());
            if (!in.open(QIODevice::ReadOnly)) {
                ok = false;
            } else {
                while (ok && !in.atEnd())
                    ok = entry.write(in.read(256 * 1024)) >= 0;
            }
        }
        entry.close();
        ok = ok && entry.getZipError() == UNZ_OK;
    }
    zip.close();
    ok = ok && zip.getZipError() == 0;
    if (!ok)
        qCWarning(lcProfileManager) << "cannot write archive" << archive << "error=" << zip.getZipError();
    return ok;
}

} // namespace

void ProfileManager::exportProfile(const QString& device, const QString& name, const QString& file)
{
    exportProfile(device, QStringList{name}, file);
}

void ProfileManager::exportProfile(const QString& device, const QStringList& names, const QString& file)
{
    QStringList folders;
    {
        QMutexLocker lock(&m_mutex);
        const QMap<QString, UnitData> units = m_units.value(device);
        for (const QString& name : names) {
            const QString path = units.value(name).path;
            if (!path.isEmpty())
                folders.append(path);
        }
    }
    if (folders.isEmpty() || file.isEmpty())
        return;
    QThreadPool::globalInstance()->start([this, folders, file] { writeProfileArchive(folders, file); });
}

bool ProfileManager::writeProfileArchive(const QStringList& profileFolders, const QString& file)
{
    if (profileFolders.isEmpty() || file.isEmpty())
        return false;
    const QString id = createUuid();
    const QString work = m_bakPath + id + QLatin1Char('/');
    const QString zipPath = m_bakPath + id + QStringLiteral(".zip");
    if (!QDir().mkpath(work)) {
        qCWarning(lcProfileManager) << "cannot create work folder" << work;
        return false;
    }
    QStringList copies;
    {
        // The copies are taken while no store operation writes into the profiles.
        QMutexLocker lock(&m_mutex);
        for (const QString& folder : profileFolders) {
            QString path = folder;
            if (path.endsWith(QLatin1Char('/')))
                path.chop(1);
            const QString folderName = path.section(QLatin1Char('/'), -1);
            if (folderName.isEmpty() || copies.contains(work + folderName + QLatin1Char('/')))
                continue;
            copyDirectory(path, work + folderName);
            copies.append(work + folderName + QLatin1Char('/'));
        }
    }
    for (const QString& copy : copies)
        modifyBak(copy, true, QString(), QString(), QString(), false, UuidPairHash());

    bool ok = compressFolder(zipPath, work);
    if (ok) {
        // The version line and the zip replace the destination together, or not at all.
        QFile zip(zipPath);
        QDir().mkpath(QFileInfo(file).absolutePath());
        QSaveFile out(file);
        ok = zip.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly) && out.write(versionLine()) >= 0;
        while (ok && !zip.atEnd())
            ok = out.write(zip.read(1024 * 1024)) >= 0;
        ok = ok && out.commit();
        if (!ok)
            qCWarning(lcProfileManager) << "cannot write profile archive" << file << out.errorString();
    }
    QFile::remove(zipPath);
    removeDir(work);
    return ok;
}

bool ProfileManager::addVersion(const QString& file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    in.close();
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(versionLine());
    out.write(bytes);
    return out.commit();
}
