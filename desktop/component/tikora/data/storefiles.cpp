#include "storefiles.h"

#include <filefunc.h>
#include <pathcontainment.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <atomic>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace StoreFiles {

namespace {

#ifdef Q_OS_UNIX
QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        written += n;
    }
    return true;
}

// rename(2) that fails with EEXIST where something has the new name already.
int renameNoReplace(int dir, const QByteArray& from, const QByteArray& to)
{
    int result = -1;
#if defined(Q_OS_LINUX)
    result = ::renameat2(dir, from.constData(), dir, to.constData(), RENAME_NOREPLACE);
#elif defined(Q_OS_MACOS)
    result = ::renameatx_np(dir, from.constData(), dir, to.constData(), RENAME_EXCL);
#else
    errno = ENOSYS;
#endif
    if (result != 0 && (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)) {
        // A file system without such a rename: a second name, which fails where one is, then the
        // first name goes.
        result = ::linkat(dir, from.constData(), dir, to.constData(), 0);
        if (result == 0)
            ::unlinkat(dir, from.constData(), 0);
    }
    return result;
}
#endif

constexpr QLatin1String kTemporaryEnd(".part");

bool isCopyStamp(QStringView stamp)
{
    if (stamp.size() != 15 || stamp.at(8) != u'_')
        return false;
    for (qsizetype i = 0; i < stamp.size(); ++i) {
        if (i != 8 && !(stamp.at(i) >= u'0' && stamp.at(i) <= u'9'))
            return false;
    }
    return true;
}

// The digits a copy's or a temporary file's number is read back with.
constexpr qsizetype kMaxNumberDigits = 18;
constexpr quint64 kMaxNumber = 999999999999999999ULL;

// A whole number as written without leading zeros, at most 18 digits; 0 when rest is not one.
quint64 plainNumber(QStringView text)
{
    if (text.isEmpty() || text.size() > kMaxNumberDigits || text.at(0) == u'0')
        return 0;
    quint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return 0;
        value = value * 10 + quint64(c.unicode() - u'0');
    }
    return value;
}

// The copy that name (after the file's prefix) gives, if it is one of the store's names.
bool parseCopy(QStringView rest, DamagedCopy* copy)
{
    const qsizetype dash = rest.indexOf(u'-');
    if (dash > 0) {
        const quint64 number = plainNumber(rest.left(dash));
        if (number == 0 || !isCopyStamp(rest.mid(dash + 1)))
            return false;
        copy->number = number;
        copy->stamp = rest.mid(dash + 1).toString();
        return true;
    }
    if (!isCopyStamp(rest.left(15)))
        return false;
    copy->stamp = rest.left(15).toString();
    if (rest.size() > 15) {
        const quint64 k = rest.at(15) == u'_' ? plainNumber(rest.mid(16)) : 0;
        if (k == 0 || k > 100000)
            return false;
        copy->sameSecond = int(k);
    }
    return true;
}

} // namespace

bool openRegular(QFile* file, const QString& path, bool followLinks, QString* error, bool* missing)
{
    if (missing)
        *missing = false;
#ifdef Q_OS_UNIX
    // Without blocking: a FIFO opens at once then, and is turned away below unread.
    const int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (followLinks ? 0 : O_NOFOLLOW);
    int fd = -1;
    do {
        fd = ::open(QFile::encodeName(path).constData(), flags);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int failure = errno;
        if (missing)
            *missing = failure == ENOENT;
        *error = failure == ELOOP && !followLinks ? QStringLiteral("a symbolic link") : errorText(failure);
        return false;
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        *error = QStringLiteral("not a regular file");
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    if (!file->open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        *error = file->errorString();
        return false;
    }
    return true;
#else
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink()) {
        if (missing)
            *missing = true;
        *error = QStringLiteral("no such file");
        return false;
    }
    if (!info.isFile() || (!followLinks && info.isSymLink())) {
        *error = QStringLiteral("not a regular file");
        return false;
    }
    file->setFileName(path);
    if (!file->open(QIODevice::ReadOnly)) {
        *error = file->errorString();
        return false;
    }
    return true;
#endif
}

bool isRegularOfSize(const QString& path, qint64 size)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode)
           && status.st_size == size;
#else
    const QFileInfo info(path);
    return info.isFile() && !info.isSymLink() && info.size() == size;
#endif
}

QByteArray readAtMost(QFile* file, qint64 limit)
{
    QByteArray bytes;
    const qint64 told = file->size() - file->pos();
    bytes.reserve(qsizetype(std::clamp<qint64>(told, 0, limit) + 1));
    while (bytes.size() <= limit) {
        const QByteArray chunk = file->read(std::min<qint64>(limit + 1 - bytes.size(), qint64(1) << 20));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    return bytes;
}

FolderIdentity folderIdentity(const QString& path)
{
    FolderIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode)) {
        identity.valid = true;
        identity.device = quint64(status.st_dev);
        identity.inode = quint64(status.st_ino);
    }
#else
    const QFileInfo info(path);
    identity.valid = info.isDir() && !info.isSymLink();
#endif
    return identity;
}

bool replaceFile(const QString& folder, const QString& name, const QByteArray& bytes, bool folderMayBeLink)
{
#ifdef Q_OS_UNIX
    // The folder is held open as it is now: the temporary file and the rename stay in it even if
    // a link takes its name meanwhile.
    const int dir = ::open(QFile::encodeName(folder).constData(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC | (folderMayBeLink ? 0 : O_NOFOLLOW));
    if (dir < 0)
        return false;
    static std::atomic<quint64> counter{0};
    const QByteArray target = QFile::encodeName(name);
    const QByteArray temporary = target + '.' + QByteArray::number(qint64(::getpid())) + '-'
                                 + QByteArray::number(++counter) + kTemporaryEnd.data();
    // Created anew, never through whatever might already be at its name.
    int fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST && ::unlinkat(dir, temporary.constData(), 0) == 0)
        fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
        ::close(dir);
        return false;
    }
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    // rename(2) replaces the entry at the name itself, a link included, never the link's target.
    ok = ok && ::renameat(dir, temporary.constData(), dir, target.constData()) == 0;
    if (!ok)
        ::unlinkat(dir, temporary.constData(), 0);
    ::close(dir);
    return ok;
#else
    Q_UNUSED(folderMayBeLink)
    return FileFunc::writeFile(folder + QLatin1Char('/') + name, bytes);
#endif
}

QString temporaryTarget(const QString& name)
{
    if (!name.endsWith(kTemporaryEnd))
        return QString();
    const QStringView rest = QStringView(name).chopped(kTemporaryEnd.size());
    const qsizetype dot = rest.lastIndexOf(u'.');
    const QStringView tag = dot > 0 ? rest.mid(dot + 1) : QStringView();
    const qsizetype dash = tag.indexOf(u'-');
    if (dash <= 0 || plainNumber(tag.left(dash)) == 0 || plainNumber(tag.mid(dash + 1)) == 0)
        return QString();
    return rest.left(dot).toString();
}

QList<DamagedCopy> damagedCopiesOf(const QString& path)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
    const QString prefix = file.fileName() + QStringLiteral(".damaged-");
    QList<DamagedCopy> copies;
    for (const QString& name : QDir(folder).entryList({prefix + QLatin1Char('*')}, QDir::Files | QDir::Hidden)) {
        DamagedCopy copy;
        if (!parseCopy(QStringView(name).mid(prefix.size()), &copy))
            continue;
        const QString copyPath = folder + QLatin1Char('/') + name;
        if (!PathContainment::isPathInsideWithoutLinks(copyPath, folder))
            continue;
        copy.name = name;
        copy.modified = QFileInfo(copyPath).lastModified().toMSecsSinceEpoch();
        copies.append(copy);
    }
    // Numbered copies by their number; the unnumbered ones of earlier versions before them all, by
    // when they were written (their local-time stamps turn round with the time zone).
    std::sort(copies.begin(), copies.end(), [](const DamagedCopy& a, const DamagedCopy& b) {
        if ((a.number == 0) != (b.number == 0))
            return a.number == 0;
        if (a.number != b.number)
            return a.number < b.number;
        if (a.modified != b.modified)
            return a.modified < b.modified;
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.sameSecond < b.sameSecond;
    });
    return copies;
}

QString nextDamagedCopyName(const QString& path, const QString& stamp)
{
    const QFileInfo file(path);
    const QString prefix = file.fileName() + QStringLiteral(".damaged-");
    QSet<quint64> taken;
    quint64 last = 0;
    const QDir::Filters every = QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot;
    for (const QString& name : QDir(file.absolutePath()).entryList({prefix + QLatin1Char('*')}, every)) {
        DamagedCopy copy;
        if (parseCopy(QStringView(name).mid(prefix.size()), &copy) && copy.number != 0) {
            taken.insert(copy.number);
            last = std::max(last, copy.number);
        }
    }
    quint64 next = last + 1;
    if (last >= kMaxNumber) {
        // A name planted at the last number: a number past it would not be read back, so the copy
        // would be neither counted nor cleaned away.
        next = 1;
        while (taken.contains(next))
            ++next;
    }
    return prefix + QString::number(next) + QLatin1Char('-') + stamp;
}

QString keepDamagedCopy(const QString& path, const QString& stamp, bool moveFile, const QByteArray& bytes)
{
    const QFileInfo file(path);
    const QString folder = file.absolutePath();
#ifdef Q_OS_UNIX
    // The folder may be reached through a link (the data folder of a user who moved it).
    const int dir = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return QString();
    QByteArray source = QFile::encodeName(file.fileName());
    QByteArray temporary;
    if (!moveFile) {
        // The bytes go to a file of their own first; it takes the copy's name below as the file
        // itself would.
        static std::atomic<quint64> counter{0};
        temporary = source + ".damaged." + QByteArray::number(qint64(::getpid())) + '-'
                    + QByteArray::number(++counter) + kTemporaryEnd.data();
        const int fd = ::openat(dir, temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        bool ok = fd >= 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
        ok = (fd >= 0 && ::close(fd) == 0) && ok;
        if (!ok) {
            if (fd >= 0)
                ::unlinkat(dir, temporary.constData(), 0);
            ::close(dir);
            return QString();
        }
        source = temporary;
    }
    QString kept;
    // Two starts at once may pick one number: the one that comes second finds the name taken and
    // goes on to the next.
    for (int attempt = 0; attempt < 100 && kept.isEmpty(); ++attempt) {
        const QString name = nextDamagedCopyName(path, stamp);
        const QByteArray target = QFile::encodeName(name);
        if (renameNoReplace(dir, source, target) == 0)
            kept = name;
        else if (errno != EEXIST)
            break;
    }
    if (kept.isEmpty() && !temporary.isEmpty())
        ::unlinkat(dir, temporary.constData(), 0);
    ::close(dir);
    return kept;
#else
    const QString name = nextDamagedCopyName(path, stamp);
    const QString copy = folder + QLatin1Char('/') + name;
    if (QFileInfo(copy).exists() || QFileInfo(copy).isSymLink())
        return QString();
    if (moveFile)
        return QFile::rename(path, copy) ? name : QString();
    return FileFunc::writeFile(copy, bytes) ? name : QString();
#endif
}

} // namespace StoreFiles
