// The store's data file: reading it (also when damaged), writing it with its pictures as files of
// their own, and the copies of damaged files.
#include "tikoradatamanager.h"

#include "tikorapicturefiles.h"
#include "tikorastoreparts.h"

#include "storefiles.h"

#include <filefunc.h>
#include <pathcontainment.h>

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>

using namespace tikorastore;

namespace {

// A device object of the file with its secret fields emptied; the values taken out are returned
// by entry key (empty values too).
QJsonObject withoutSecrets(const QString& sn, const QJsonObject& device, QHash<QString, QString>* secrets)
{
    QJsonObject result = device;
    QJsonObject apps = device.value("appData").toObject();
    if (!device.contains("appData"))
        return result;
    for (const char* key : kCategoryKeys) {
        if (!apps.value(QLatin1String(key)).isArray())
            continue;
        QJsonArray list = apps.value(QLatin1String(key)).toArray();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QJsonObject app = list.at(i).toObject();
            const int type = app.value("type").toInt(0);
            for (const QString& field : TikoraDataManager::secretFields(TikoraAppType(type))) {
                if (!app.contains(field))
                    continue;
                if (secrets)
                    secrets->insert(TikoraCredentialStore::entryKey(sn, type, field), app.value(field).toString());
                app.insert(field, QString());
            }
            list[i] = app;
        }
        apps.insert(QLatin1String(key), list);
    }
    result.insert("appData", apps);
    return result;
}

// Splits a credential key "<serial>/<type>/<field>" (the serial may hold slashes).
void splitKey(const QString& key, QString* sn, int* type, QString* field)
{
    const qsizetype last = key.lastIndexOf(QLatin1Char('/'));
    const qsizetype middle = key.lastIndexOf(QLatin1Char('/'), last - 1);
    *field = key.mid(last + 1);
    *type = key.mid(middle + 1, last - middle - 1).toInt();
    *sn = key.left(middle);
}

// A file cut short by a crash or padded by the file system: trailing NULs and blanks go.
QByteArray withoutTrailingPadding(QByteArray bytes)
{
    qsizetype end = bytes.size();
    while (end > 0 && (bytes.at(end - 1) == '\0' || QChar::isSpace(uchar(bytes.at(end - 1)))))
        --end;
    bytes.truncate(end);
    return bytes;
}

// The device objects of a file whose end is missing: the "devices" array read element by element.
// The last element is taken too when only closing brackets of it are missing: it ends with a
// whole value (a closing bracket or quote; a cut number or word would read as another value) and
// holds its last part, the general settings (the keys are written in ascending order).
QJsonArray salvageDevices(const QByteArray& bytes)
{
    QJsonArray devices;
    const qsizetype key = bytes.indexOf("\"devices\"");
    qsizetype i = key < 0 ? -1 : bytes.indexOf('[', key);
    if (i < 0)
        return devices;
    const QByteArray data = withoutTrailingPadding(bytes);
    const qsizetype size = data.size();
    for (++i; i < size;) {
        while (i < size && (data.at(i) == ',' || QChar::isSpace(uchar(data.at(i)))))
            ++i;
        if (i >= size || data.at(i) != '{')
            break;
        QByteArray open;
        bool inString = false;
        bool escaped = false;
        qsizetype end = i;
        for (; end < size; ++end) {
            const char c = data.at(end);
            if (inString) {
                if (escaped)
                    escaped = false;
                else if (c == '\\')
                    escaped = true;
                else if (c == '"')
                    inString = false;
            } else if (c == '"') {
                inString = true;
            } else if (c == '{' || c == '[') {
                open.append(c);
            } else if (c == '}' || c == ']') {
                open.chop(1);
                if (open.isEmpty())
                    break;
            }
        }
        QByteArray element;
        if (end < size) {
            element = data.mid(i, end - i + 1);
        } else {
            const char last = data.at(size - 1);
            if (inString || (last != '}' && last != ']' && last != '"'))
                break;
            element = data.mid(i);
            for (qsizetype k = open.size() - 1; k >= 0; --k)
                element.append(open.at(k) == '{' ? '}' : ']');
        }
        const QJsonDocument parsed = QJsonDocument::fromJson(element);
        if (!parsed.isObject())
            break;
        if (end >= size
            && !parsed.object().value("settingsData").toObject().value("generalSettings").isObject())
            break;
        devices.append(parsed.object());
        i = end + 1;
    }
    return devices;
}

// The devices of the file's bytes, as far as they can be read; damaged tells whether the bytes
// were not the whole JSON object the store writes. An empty file holds nothing and is not damaged.
QJsonArray devicesOf(const QByteArray& bytes, bool* damaged)
{
    *damaged = false;
    if (bytes.isEmpty())
        return {};
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (document.isObject())
        return document.object().value("devices").toArray();
    *damaged = true;
    const QJsonDocument trimmed = QJsonDocument::fromJson(withoutTrailingPadding(bytes));
    if (trimmed.isObject())
        return trimmed.object().value("devices").toArray();
    return salvageDevices(bytes);
}

// How many copies of damaged data files are kept beside the file, the newest ones.
constexpr qsizetype kKeptDamagedCopies = 3;

// A data file larger than this is damaged: a store of many clocks takes a few KB, its pictures
// being files of their own, and even one of an earlier version with pictures inside stays far
// below it.
constexpr qint64 kMaxDataFileBytes = qint64(16) << 20;

} // namespace

bool TikoraDataManager::readStoredDevices(const QString& path, QJsonArray* devices, bool* damagedOut)
{
    *devices = QJsonArray();
    if (damagedOut)
        *damagedOut = false;
    // Opened only as a regular file: a FIFO at its name would hold the start for good.
    QFile file;
    QString error;
    bool missing = false;
    if (!StoreFiles::openRegular(&file, path, true, &error, &missing)) {
        if (missing)
            return true;
        // Its mode, too many open files, not a file: what it holds is unknown, so a save must not
        // write over the clocks it carries.
        warnRefusal(QStringLiteral("The clock data file could not be read and is not written over: %1 (%2)")
                        .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    // The size of the file opened (fstat of its handle), not of whatever has the name by now;
    // and what is read stops past the bound whatever that size said, should the file hold more
    // by the time it is read.
    const qint64 size = file.size();
    QByteArray bytes;
    if (size <= kMaxDataFileBytes) {
        bytes = StoreFiles::readAtMost(&file, kMaxDataFileBytes);
        if (file.error() != QFileDevice::NoError) {
            warnRefusal(QStringLiteral("The clock data file could not be read and is not written over: %1 (%2)")
                            .arg(QDir::toNativeSeparators(path), file.errorString()));
            return false;
        }
    }
    if (size > kMaxDataFileBytes || bytes.size() > kMaxDataFileBytes) {
        file.close();
        bytes.clear();
        const QString measured = size > kMaxDataFileBytes ? QString::number(size)
                                                          : QStringLiteral("more than %1").arg(kMaxDataFileBytes);
        // Not a file the store wrote: it is moved aside whole by its name, never read further or
        // copied, and the store starts without it.
        if (damagedOut)
            *damagedOut = true;
        const QString name = StoreFiles::keepDamagedCopy(path, FileFunc::copyStamp(), true);
        if (name.isEmpty()) {
            warnRefusal(QStringLiteral("The clock data file is damaged (%1 bytes, larger than any clock data) and could"
                                       " not be moved aside; it is not written over: %2")
                            .arg(measured, QDir::toNativeSeparators(path)));
            return false;
        }
        m_keptDamaged.insert(name.toUtf8());
        const QString moved = QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
        qCWarning(lcTikoraStore).nospace().noquote() << "The clock data file is damaged: " << measured
                                                     << " bytes, larger than any clock data; it is moved aside as "
                                                     << moved;
        m_setAsideToTell.append({SetAside::OversizedFileMoved, moved});
        removeOlderDamagedCopies(path, name);
        return true;
    }
    file.close();
    bool damaged = false;
    *devices = devicesOf(bytes, &damaged);
    if (damagedOut)
        *damagedOut = damaged;
    if (!damaged)
        return true;
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    if (m_keptDamaged.contains(hash))
        return true;
    // The damaged bytes are kept as they are before anything writes over them, under the next
    // number of the copies, beside the file (its folder may be reached through a link).
    const QString name = StoreFiles::keepDamagedCopy(path, FileFunc::copyStamp(), false, bytes);
    if (name.isEmpty()) {
        warnRefusal(QStringLiteral("The clock data file is damaged and no copy of it could be kept; it is not"
                                   " written over: %1")
                        .arg(QDir::toNativeSeparators(path)));
        return false;
    }
    m_keptDamaged.insert(hash);
    const QString kept = QFileInfo(path).absolutePath() + QLatin1Char('/') + name;
    qCWarning(lcTikoraStore).nospace() << "The clock data file is damaged: " << devices->size()
                                       << " clock entries could be read; the damaged file is kept as " << kept;
    m_setAsideToTell.append({SetAside::DamagedFileKept, kept});
    removeOlderDamagedCopies(path, name);
    return true;
}

void TikoraDataManager::removeOlderDamagedCopies(const QString& path, const QString& kept)
{
    // Only the newest copies stay: a file found damaged at every start would fill the disk. The
    // copy just made is one of them whatever the others say.
    const QString folder = QFileInfo(path).absolutePath();
    QList<StoreFiles::DamagedCopy> copies = StoreFiles::damagedCopiesOf(path);
    copies.removeIf([&kept](const StoreFiles::DamagedCopy& earlier) { return earlier.name == kept; });
    for (qsizetype i = 0; i + kKeptDamagedCopies - 1 < copies.size(); ++i) {
        if (QFile::remove(folder + QLatin1Char('/') + copies.at(i).name))
            qCInfo(lcTikoraStore) << "An older copy of a damaged clock data file is removed:" << copies.at(i).name;
    }
}

QList<QPair<TikoraDataManager::SetAside, QString>> TikoraDataManager::takeSetAside()
{
    return std::exchange(m_setAsideToTell, {});
}

void TikoraDataManager::tellSetAside(const QList<QPair<SetAside, QString>>& notices)
{
    for (const auto& [what, where] : notices)
        emit dataSetAside(what, where);
}

void TikoraDataManager::warnRefusal(const QString& line)
{
    if (line == m_refusalLogged)
        return;
    m_refusalLogged = line;
    qCWarning(lcTikoraStore).noquote() << line;
}

void TikoraDataManager::saveDataToFile()
{
    const QString path = getFilePath();
    if (path.isEmpty())
        return;
    QMutexLocker saveLock(&m_saveMutex);
    bool loaded = false;
    const std::optional<SaveRefusal> refused = writeStore(path, &loaded);
    const bool report = refused && !m_refusalReported;
    m_refusalReported = refused.has_value();
    if (refused) {
        m_lastRefusal = Unsaved{*refused, *refused == SaveRefusal::PicturesFolderLink ? pictureFolder() : path};
    } else {
        // The run of refusals is over: the next one is logged and told again.
        m_lastRefusal.reset();
        m_refusalLogged.clear();
    }
    // Changes left out by the bound of held changes are told once, also when the save that
    // follows them can write (the first read has let them go then).
    bool reportDrop = false;
    {
        QWriteLocker locker(&m_lock);
        reportDrop = m_dropToTell && !m_dropReported;
        m_dropReported = refused && (m_dropReported || reportDrop);
        if (!refused)
            m_dropToTell = false;
    }
    const std::optional<Unsaved> told = m_lastRefusal;
    const QList<QPair<SetAside, QString>> setAside = takeSetAside();
    saveLock.unlock();
    if (loaded)
        emit dataLoaded(path);
    tellSetAside(setAside);
    if (!refused)
        emit dataSaved(path);
    else if (report)
        emit dataNotSaved(told->reason, told->path);
    if (reportDrop)
        emit dataNotSaved(SaveRefusal::TooManyChanges, path);
}

std::optional<TikoraDataManager::Unsaved> TikoraDataManager::unsavedChanges()
{
    QMutexLocker saveLock(&m_saveMutex);
    QReadLocker locker(&m_lock);
    if (m_changes == m_savedChanges || m_filePath.isEmpty())
        return std::nullopt;
    return m_lastRefusal ? *m_lastRefusal : Unsaved{SaveRefusal::WriteFailed, m_filePath};
}

std::optional<TikoraDataManager::SaveRefusal> TikoraDataManager::writeStore(const QString& path, bool* loaded)
{
    // The file could not be read when the run tried: it is read now, before anything is written
    // over it, and while it still cannot be, nothing is.
    bool unread = false;
    {
        QReadLocker locker(&m_lock);
        unread = m_fileRead && !m_fileLoaded;
    }
    if (unread) {
        bool migrated = false;
        const FileRead read = readFileIntoStore(path, &migrated);
        if (read == FileRead::Unreadable)
            return SaveRefusal::FileUnreadable;
        *loaded = read == FileRead::Read;
    }

    // Secrets by credential key and the devices of this run, the secrets taken out.
    QHash<QString, QString> secrets;
    QMap<QString, QJsonObject> devices;
    QSet<QString> removed;
    quint64 written = 0;
    quint64 writtenHeld = 0;
    {
        QReadLocker locker(&m_lock);
        removed = m_removedSerials;
        written = m_changes;
        writtenHeld = m_lastHeld;
        for (auto it = m_devices.cbegin(); it != m_devices.cend(); ++it) {
            QJsonObject apps;
            for (int category = 0; category < 4; ++category) {
                QJsonArray list;
                for (const auto& app : *it->map(TikoraAppCategory(category)))
                    list.append(app->toJson());
                apps.insert(QLatin1String(kCategoryKeys[category]), list);
            }
            QJsonObject device{{"devSn", it.key()},
                               {"settingsData",
                                QJsonObject{{"generalSettings", it->settingsData.generalSettings.toJson()},
                                            {"aboutData", it->settingsData.aboutData.toJson()}}},
                               {"appData", apps}};
            devices.insert(it.key(), withoutSecrets(it.key(), device, &secrets));
        }
    }

    // Clocks that this run never added stay in the file as they were (without clear-text secrets,
    // which move to the credential store). A damaged file is read as far as it goes.
    QHash<QString, QString> carried;
    QJsonArray stored;
    bool damaged = false;
    if (!readStoredDevices(path, &stored, &damaged))
        return damaged ? SaveRefusal::WriteFailed : SaveRefusal::FileUnreadable;
    for (const QJsonValue& value : std::as_const(stored)) {
        const QJsonObject device = value.toObject();
        const QString sn = device.value("devSn").toString();
        if (!value.isObject() || devices.contains(sn) || removed.contains(sn))
            continue;
        devices.insert(sn, withoutSecrets(sn, device, &carried));
    }

    // Pictures go to files of their own beside the file, written once each (a name is the hash of
    // its content), so the file itself stays small however often it is written.
    QHash<QString, QByteArray> pictures;
    QSet<QString> named;
    for (QJsonObject& device : devices)
        device = withoutPictures(device, &pictures, &named);
    QJsonArray list;
    for (const QJsonObject& device : std::as_const(devices))
        list.append(device);
    // Never a file that the next read would move aside as too large to be the store's, with every
    // clock in it: the previous file stays, and the changes wait for a save that can write them.
    const QByteArray document = QJsonDocument(QJsonObject{{"devices", list}}).toJson(QJsonDocument::Compact);
    if (document.size() > kMaxDataFileBytes) {
        warnRefusal(QStringLiteral("The clock data is not saved: it would take %1 bytes, more than the %2 a read of the"
                                   " file takes; the previous file stays: %3")
                        .arg(document.size())
                        .arg(kMaxDataFileBytes)
                        .arg(QDir::toNativeSeparators(path)));
        return SaveRefusal::FileTooLarge;
    }
    // Pictures are written and removed only in the real folder beside the file: the folder a
    // link would take them and the clean-up elsewhere. The save is refused rather than a picture
    // left unwritten that the new file would name.
    const QString configFolder = QFileInfo(path).absolutePath();
    const QString folder = pictureFolder();
    const QString linkLine = QStringLiteral("The clock pictures folder is a symbolic link and is not written through;"
                                            " the clock data is not saved and the previous file stays: %1")
                                 .arg(QDir::toNativeSeparators(folder));
    if (!pictures.isEmpty()
        && (QFileInfo(folder).isSymLink() || !PathContainment::isPathInsideWithoutLinks(folder, configFolder))) {
        warnRefusal(linkLine);
        return SaveRefusal::PicturesFolderLink;
    }
    if (!pictures.isEmpty() && !QDir().mkpath(folder)) {
        warnRefusal(QStringLiteral("The clock data could not be saved; the previous file stays: %1")
                        .arg(QDir::toNativeSeparators(path)));
        return SaveRefusal::WriteFailed;
    }
    // The folder the pictures go to, to tell at the end that its name still names it.
    const StoreFiles::FolderIdentity pictureDir =
        pictures.isEmpty() ? StoreFiles::FolderIdentity() : StoreFiles::folderIdentity(folder);
    if (!pictures.isEmpty() && !pictureDir.valid) {
        warnRefusal(linkLine);
        return SaveRefusal::PicturesFolderLink;
    }
    for (auto it = pictures.cbegin(); it != pictures.cend(); ++it) {
        m_heldPictures.insert(it.key());
        const QString picture = folder + QLatin1Char('/') + it.key();
        // A file of the store under its content's name holds the picture already. Anything else at
        // the name, a link planted there at any moment included, is replaced by a new file renamed
        // over it: never written through.
        if (StoreFiles::isRegularOfSize(picture, it.value().size()))
            continue;
        if (QFileInfo(picture).isSymLink())
            qCWarning(lcTikoraStore) << "A symbolic link in place of a clock picture is replaced:" << picture;
        if (!StoreFiles::replaceFile(folder, it.key(), it.value())) {
            warnRefusal(QStringLiteral("The clock data could not be saved; the previous file stays: %1")
                            .arg(QDir::toNativeSeparators(path)));
            return SaveRefusal::WriteFailed;
        }
    }

    for (auto it = carried.cbegin(); it != carried.cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        QString sn, field;
        int type = 0;
        splitKey(it.key(), &sn, &type, &field);
        m_credentials->write(sn, type, field, it.value());
    }
    for (auto it = secrets.cbegin(); it != secrets.cend(); ++it) {
        const QString& key = it.key();
        QString sn, field;
        int type = 0;
        splitKey(key, &sn, &type, &field);
        if (!it.value().isEmpty()) {
            const auto held = m_heldSecrets.constFind(key);
            if (held == m_heldSecrets.cend() || held.value() != it.value())
                m_credentials->write(sn, type, field, it.value());
            m_heldSecrets.insert(key, it.value());
        } else if (m_heldSecrets.remove(key)) {
            // A value this run held was emptied: the entry goes.
            m_credentials->remove(sn, type, field);
        }
    }

    // A link (or another folder) put at the pictures folder's name while they were written: the
    // new file would name pictures that the next start does not find there. The changes stay
    // unsaved, to be written once the folder is the real one again.
    if (!pictures.isEmpty() && StoreFiles::folderIdentity(folder) != pictureDir) {
        warnRefusal(linkLine);
        return SaveRefusal::PicturesFolderLink;
    }
    if (!FileFunc::writeFile(path, document)) {
        warnRefusal(QStringLiteral("The clock data could not be saved; the previous file stays: %1")
                        .arg(QDir::toNativeSeparators(path)));
        return SaveRefusal::WriteFailed;
    }
    {
        QWriteLocker locker(&m_lock);
        m_savedChanges = std::max(m_savedChanges, written);
        forgetHeldChanges(writtenHeld);
    }
    // Pictures the store held that no entry of the new file names go; not while a damaged file of
    // this run is kept, whose entries may still name them.
    if (m_keptDamaged.isEmpty() && QFileInfo(folder).isSymLink()) {
        qCWarning(lcTikoraStore) << "The clock pictures folder is a symbolic link; nothing is removed from it:"
                                 << folder;
    } else if (m_keptDamaged.isEmpty()) {
        const QStringList present = QDir(folder).entryList(QDir::Files);
        for (const QString& name : present) {
            // Temporary files a stopped save left go with the pictures no entry names.
            const QString target = StoreFiles::temporaryTarget(name);
            if (!isPictureName(target.isEmpty() ? name : target) || (target.isEmpty() && named.contains(name)))
                continue;
            const QString picture = folder + QLatin1Char('/') + name;
            if (!PathContainment::isPathInsideWithoutLinks(picture, configFolder)) {
                qCWarning(lcTikoraStore) << "A symbolic link among the clock pictures is left alone:" << picture;
                continue;
            }
            // A picture this run never held (left out at a bound, unreadable, or of no entry it
            // read) is not the store's to drop: no list it was never weighed against removes it.
            if (target.isEmpty() && !m_heldPictures.contains(name))
                continue;
            QFile::remove(picture);
        }
    }
    return std::nullopt;
}

void TikoraDataManager::loadDataFromFile()
{
    readFile(true);
}

void TikoraDataManager::readFile(bool again)
{
    const QString path = getFilePath();
    if (path.isEmpty())
        return;
    {
        QWriteLocker locker(&m_lock);
        m_fileRead = true;
    }
    bool migrated = false;
    FileRead read = FileRead::Unreadable;
    QList<QPair<SetAside, QString>> setAside;
    {
        QMutexLocker saveLock(&m_saveMutex);
        // The first read of a run may already have been made by a save that came first.
        bool loaded = false;
        {
            QReadLocker locker(&m_lock);
            loaded = m_fileLoaded;
        }
        if (loaded && !again)
            return;
        read = readFileIntoStore(path, &migrated);
        setAside = takeSetAside();
    }
    tellSetAside(setAside);
    if (read == FileRead::NotAgain)
        qCWarning(lcTikoraStore) << "The clock data file is not read again while changes of this run that only"
                                    " the store holds wait to be saved:"
                                 << path;
    if (read != FileRead::Read)
        return;
    emit dataLoaded(path);
    // In the store's thread, also when the window loads the store at start: moving the pictures
    // of a large file of an earlier version out does not hold the window.
    if (migrated)
        requestSave();
}

TikoraDataManager::FileRead TikoraDataManager::readFileIntoStore(const QString& path, bool* migrated)
{
    const QString folder = pictureFolder();
    QList<QPair<QString, DeviceData>> loaded;
    QJsonArray stored;
    bool damaged = false;
    const QFileInfo file(path);
    // No file, or an empty one, holds nothing; one that cannot be read holds what is unknown.
    if ((file.exists() || file.isSymLink()) && !readStoredDevices(path, &stored, &damaged) && !damaged)
        return FileRead::Unreadable;
    const bool nothing = stored.isEmpty() && (damaged || !file.exists() || file.size() == 0);
    PictureReads pictures;
    for (const QJsonValue& value : std::as_const(stored)) {
        const QJsonObject object = value.toObject();
        pictures.clockBytes = 0;
        pictures.clockFiles.clear();
        const QString sn = object.value("devSn").toString();
        DeviceData device;
        const QJsonObject settings = object.value("settingsData").toObject();
        device.settingsData.generalSettings.fromJson(settings.value("generalSettings").toObject());
        device.settingsData.aboutData.fromJson(settings.value("aboutData").toObject());
        const QJsonObject apps = object.value("appData").toObject();
        for (int category = 0; category < 4; ++category) {
            AppMap* map = device.map(TikoraAppCategory(category));
            for (const QJsonValue& element : apps.value(QLatin1String(kCategoryKeys[category])).toArray()) {
                const QJsonObject json = element.toObject();
                const QJsonValue typeValue = json.value("type");
                const TikoraAppType type = TikoraAppType(typeValue.isDouble() ? typeValue.toInt() : 0);
                auto app = factory().createApp(type);
                if (!app)
                    continue;
                QJsonObject filled = json;
                // Pictures still held in the file itself move out to their files.
                QHash<qsizetype, QString> texts;
                fillPictures(&filled, folder, migrated, &pictures, &texts);
                for (const QString& field : secretFields(type)) {
                    const QString key = TikoraCredentialStore::entryKey(sn, int(type), field);
                    const QString inFile = json.value(field).toString();
                    if (!inFile.isEmpty()) {
                        // A secret left in clear text moves into the credential store.
                        m_credentials->write(sn, int(type), field, inFile);
                        m_heldSecrets.insert(key, inFile);
                        *migrated = true;
                    } else {
                        const QString secret = m_credentials->read(sn, int(type), field);
                        if (!secret.isEmpty()) {
                            filled.insert(field, secret);
                            m_heldSecrets.insert(key, secret);
                        }
                    }
                }
                app->fromJson(filled);
                if (auto* diy = dynamic_cast<DiyImageData*>(app.get())) {
                    for (auto text = texts.cbegin(); text != texts.cend(); ++text) {
                        if (text.key() < diy->imageList.size())
                            diy->imageList[text.key()].base64 = text.value();
                    }
                }
                map->insert(type, app);
            }
        }
        loaded.append({sn, device});
    }
    // What could be read of a damaged file is written whole at once; the damaged bytes are kept
    // aside.
    *migrated = *migrated || damaged;
    for (auto read = pictures.files.cbegin(); read != pictures.files.cend(); ++read) {
        if (!read->dataUrl.isEmpty())
            m_heldPictures.insert(read.key());
    }

    QWriteLocker locker(&m_lock);
    if (m_fileLoaded && m_lastDropped != 0) {
        // Changes no save has written, and not all of them kept as changes: only the store holds
        // them, and the file's older state does not go over them.
        return FileRead::NotAgain;
    }
    // The file's clocks as a start would have them (the first read of the run) or in the place of
    // the store's (a later one), and the run's changes no save has written made on them again in
    // the order made: a clock added before the read keeps what was stored and gets what the run
    // changed.
    Devices devices = m_fileLoaded ? m_devices : Devices();
    for (const auto& [sn, device] : loaded)
        devices.insert(sn, device);
    for (const HeldChange& held : std::as_const(m_heldChanges))
        held.change(devices);
    if (!m_fileLoaded) {
        // Those the bound left out go with this read.
        m_lastDropped = 0;
    }
    for (const auto& [sn, device] : loaded) {
        if (devices.contains(sn))
            m_removedSerials.remove(sn);
    }
    m_devices = devices;
    m_fileLoaded = true;
    m_refusalLogged.clear();
    if (pictures.leftOut && !m_picturesLeftOutTold) {
        m_picturesLeftOutTold = true;
        m_setAsideToTell.append({SetAside::PicturesLeftOut, folder});
    }
    return nothing ? FileRead::NothingStored : FileRead::Read;
}
