#include "desktopentries.h"

#include "desktopentryfile.h"
#include "platformlog.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Deeper folders below "applications" are not read (a link may lead back up).
constexpr int kFolderDepth = 8;
// A folder's time moves in steps of the system's clock tick (a few milliseconds): one changed
// this close to a read may change again with the same time, so such a read of a folder the
// kernel does not watch is made again.
constexpr qint64 kSettleNs = 50 * 1000 * 1000;
// Where a folder cannot be watched, its entries are taken as out of date this long after a read.
constexpr qint64 kUnwatchedMs = 5000;

// Set as the program ends: a read under way stops at its next entry and leaves nothing behind.
std::atomic<bool> s_ending{false};

void markEnding()
{
    s_ending = true;
}

qint64 nowNs()
{
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// A folder the reader listed, and when it was last changed as it saw it (-1: not there).
struct FolderTime
{
    QString path;
    qint64 modified = -1;
    bool operator==(const FolderTime &other) const { return path == other.path && modified == other.modified; }
};

qint64 modifiedAt(const QString &path)
{
    struct stat info = {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return -1;
    return qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

// The kernel's notices of changes in the folders one read listed: an entry written in place
// leaves its folder's time and list of names as they were. A watch is added before its folder
// is listed, so a change during the read counts too. Asked without waiting, from any thread.
class FolderWatch
{
public:
    FolderWatch() : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}
    ~FolderWatch()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    FolderWatch(const FolderWatch &) = delete;
    FolderWatch &operator=(const FolderWatch &) = delete;

    // False when the folder cannot be watched (no inotify, or the user's watches are used up).
    bool add(const QString &folder)
    {
        constexpr uint32_t mask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
                                  | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
        return m_fd >= 0 && ::inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), mask) >= 0;
    }

    bool changed()
    {
        char events[4096];
        while (!m_changed && m_fd >= 0) {
            const ssize_t got = ::read(m_fd, events, sizeof events);
            if (got < 0 && errno == EINTR)
                continue;
            m_changed = got > 0;
            break;
        }
        return m_changed;
    }

private:
    int m_fd;
    bool m_changed = false;
};

// What a read of the entries depends on: a list read under another one is out of date.
struct ReadKey
{
    QStringList folders;
    QString locale;
    QByteArray searchPath;
    QList<FolderTime> listed;
    bool operator==(const ReadKey &other) const
    {
        return folders == other.folders && locale == other.locale && searchPath == other.searchPath
               && listed == other.listed;
    }
};

// The key as things are now, for the folders last listed under `last`.
ReadKey keyNow(const ReadKey &last)
{
    ReadKey key;
    key.folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    key.locale = DesktopEntryFile::messagesLocale();
    key.searchPath = qgetenv("PATH");
    const QList<FolderTime> &listed = key.folders == last.folders ? last.listed : QList<FolderTime>();
    for (const FolderTime &folder : listed)
        key.listed.append({folder.path, modifiedAt(folder.path)});
    return key;
}

struct Snapshot
{
    ReadKey key;
    QList<DesktopEntry> entries;
    std::shared_ptr<FolderWatch> watch = std::make_shared<FolderWatch>();
    bool watched = true;
    bool settled = true;
};

// One read's limits and what it has used of them.
class ReadBounds
{
public:
    ReadBounds() : m_deadline(DesktopEntries::kReadMs) {}

    // Why the read stops here, or nothing while it may go on.
    const QString &stop()
    {
        if (m_why.isEmpty() && m_deadline.hasExpired())
            m_why = QStringLiteral("it took %1 ms").arg(DesktopEntries::kReadMs);
        if (m_why.isEmpty() && s_ending)
            m_why = QStringLiteral("the program ends");
        return m_why;
    }
    bool takeName()
    {
        return ++m_names <= DesktopEntries::kMaxNames || stopFor(QStringLiteral("%1 names").arg(DesktopEntries::kMaxNames));
    }
    bool takeFolder()
    {
        return ++m_folders <= DesktopEntries::kMaxFolders
               || stopFor(QStringLiteral("%1 folders").arg(DesktopEntries::kMaxFolders));
    }
    bool takeEntry(qint64 bytes)
    {
        if (++m_entries > DesktopEntries::kMaxEntries)
            return stopFor(QStringLiteral("%1 entries").arg(DesktopEntries::kMaxEntries));
        m_bytes += bytes;
        return m_bytes <= DesktopEntries::kMaxReadBytes
               || stopFor(QStringLiteral("%1 bytes of entries").arg(DesktopEntries::kMaxReadBytes));
    }
    int entries() const { return std::min(m_entries, DesktopEntries::kMaxEntries); }

private:
    bool stopFor(const QString &why)
    {
        if (m_why.isEmpty())
            m_why = why;
        return false;
    }

    QDeadlineTimer m_deadline;
    QString m_why;
    int m_names = 0;
    int m_folders = 0;
    int m_entries = 0;
    qint64 m_bytes = 0;
};

// The desktop-file ids and files below one "applications" folder, in a stable order; every
// folder listed goes into times with the time it had before it was listed, and is watched.
void listFolder(const QString &root, const QString &folder, int depth, QSet<QString> &seenFolders, Snapshot &snapshot,
                ReadBounds &bounds, QList<std::pair<QString, QString>> &files)
{
    if (!bounds.stop().isEmpty() || !bounds.takeFolder())
        return;
    snapshot.key.listed.append({folder, modifiedAt(folder)});
    if (snapshot.key.listed.last().modified < 0 || depth > kFolderDepth)
        return;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (seenFolders.contains(canonical))
        return;
    seenFolders.insert(canonical);
    snapshot.watched &= snapshot.watch->add(folder);
    QStringList subfolders;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext() && bounds.takeName() && bounds.stop().isEmpty()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isDir()) {
            subfolders.append(path);
        } else if (path.endsWith(QLatin1String(".desktop"))) {
            QString id = QDir(root).relativeFilePath(path);
            id.replace(QLatin1Char('/'), QLatin1Char('-'));
            files.append({id, path});
        }
    }
    subfolders.sort();
    for (const QString &subfolder : std::as_const(subfolders))
        listFolder(root, subfolder, depth + 1, seenFolders, snapshot, bounds, files);
}

Snapshot readFolders()
{
    QElapsedTimer clock;
    clock.start();
    const qint64 startedAt = nowNs();
    Snapshot snapshot;
    snapshot.key = keyNow(ReadKey());
    ReadBounds bounds;
    QSet<QString> seenIds;
    QSet<QString> seenFolders;
    for (const QString &folder : std::as_const(snapshot.key.folders)) {
        QList<std::pair<QString, QString>> found;
        listFolder(folder, folder, 0, seenFolders, snapshot, bounds, found);
        std::sort(found.begin(), found.end());
        for (const auto &[id, file] : std::as_const(found)) {
            // The first folder's entry of an id stands, whatever it says.
            if (seenIds.contains(id))
                continue;
            seenIds.insert(id);
            if (!bounds.stop().isEmpty())
                break;
            QString why;
            const std::optional<QByteArray> bytes =
                DesktopEntryFile::readBounded(file, DesktopEntries::kMaxEntryBytes, &why);
            if (!bounds.takeEntry(bytes ? bytes->size() : 0))
                break;
            if (!bytes) {
                qCWarning(lcPlatform) << "Application entry not read:" << file << why;
                continue;
            }
            DesktopEntry entry = DesktopEntryFile::parse(file, *bytes, &why);
            if (!entry.isValid())
                qCDebug(lcPlatform) << "Application entry not listed:" << file << why;
            if (!entry.isValid() || entry.hidden)
                continue;
            entry.id = id;
            snapshot.entries.append(entry);
        }
    }
    if (s_ending)
        return snapshot;
    for (const FolderTime &folder : std::as_const(snapshot.key.listed))
        snapshot.settled &= folder.modified < startedAt - kSettleNs;
    snapshot.settled |= snapshot.watched;
    if (!snapshot.watched)
        qCWarning(lcPlatform) << "Application folders not watched (inotify unavailable or its watches used up):"
                              << "their entries are read again every" << kUnwatchedMs << "ms while asked for";
    if (!bounds.stop().isEmpty())
        qCWarning(lcPlatform) << "Application entries read in part: the read stopped as" << bounds.stop();
    qCDebug(lcPlatform) << "Read" << bounds.entries() << "application entries of" << snapshot.key.folders.size()
                        << "folders in" << clock.elapsed() << "ms:" << snapshot.entries.size() << "listed";
    return snapshot;
}

// The entries as last read, and the one read of them that may be under way. The read runs on
// a thread of its own, so that a caller of the shared pool never waits on work queued behind it.
// Made once and never destroyed: the program's end does not wait for a read under way, which
// stops at its next entry.
class EntryMemory
{
public:
    static EntryMemory &instance()
    {
        static EntryMemory *memory = new EntryMemory;
        return *memory;
    }

    QList<DesktopEntry> current()
    {
        const QMutexLocker lock(&m_mutex);
        if (!upToDate())
            startRead();
        return m_entries;
    }

    QList<DesktopEntry> waitForCurrent()
    {
        QMutexLocker lock(&m_mutex);
        // A read begun after this call is as new as the call asks, even when a folder changed
        // again since; and no caller waits past kWaitMs.
        const QDeadlineTimer deadline(DesktopEntries::kWaitMs);
        const quint64 asked = m_readsStarted;
        while (!upToDate() && !(m_haveRead && m_readDone > asked)) {
            startRead();
            if (!m_readEnded.wait(&m_mutex, deadline))
                break;
        }
        return m_entries;
    }

    void refresh()
    {
        const QMutexLocker lock(&m_mutex);
        if (!upToDate())
            startRead();
    }

    DesktopEntriesNotice *notice() { return m_notice; }

private:
    EntryMemory() : m_notice(new DesktopEntriesNotice)
    {
        m_pool.setMaxThreadCount(1);
        std::atexit(markEnding);
        if (QCoreApplication::instance()) {
            qAddPostRoutine(markEnding);
            m_notice->moveToThread(QCoreApplication::instance()->thread());
        }
    }

    bool upToDate() const
    {
        return m_haveRead && m_settled && !m_watch->changed() && (m_watched || m_readAt.elapsed() < kUnwatchedMs)
               && keyNow(m_key) == m_key;
    }

    void startRead()
    {
        if (m_reading || s_ending)
            return;
        m_reading = true;
        const quint64 read = ++m_readsStarted;
        // A read after a change in the folders waits as long as the last one took, so that a
        // folder that never stops changing takes at most about half of one core. Other folders,
        // another language or search path are read at once.
        const ReadKey now = keyNow(m_key);
        const bool sameFolders = now.folders == m_key.folders && now.locale == m_key.locale
                                 && now.searchPath == m_key.searchPath;
        const qint64 rest = m_haveRead && sameFolders ? m_lastReadMs - m_readAt.elapsed() : 0;
        m_pool.start([this, read, rest] {
            for (QDeadlineTimer gap(std::max<qint64>(rest, 0)); !gap.hasExpired() && !s_ending;)
                QThread::msleep(std::min<qint64>(gap.remainingTime(), 20));
            QElapsedTimer took;
            took.start();
            Snapshot snapshot = readFolders();
            if (s_ending)
                return;
            {
                const QMutexLocker lock(&m_mutex);
                m_readDone = read;
                m_key = std::move(snapshot.key);
                m_entries = std::move(snapshot.entries);
                m_watch = std::move(snapshot.watch);
                m_watched = snapshot.watched;
                m_settled = snapshot.settled;
                m_haveRead = true;
                m_reading = false;
                m_lastReadMs = took.elapsed();
                m_readAt.start();
                m_readEnded.wakeAll();
            }
            emit m_notice->entriesRead();
        });
    }

    QMutex m_mutex;
    QWaitCondition m_readEnded;
    ReadKey m_key;
    QList<DesktopEntry> m_entries;
    std::shared_ptr<FolderWatch> m_watch = std::make_shared<FolderWatch>();
    bool m_watched = true;
    bool m_haveRead = false;
    bool m_settled = false;
    bool m_reading = false;
    quint64 m_readsStarted = 0;
    quint64 m_readDone = 0;
    qint64 m_lastReadMs = 0;
    QElapsedTimer m_readAt;
    DesktopEntriesNotice *m_notice;
    QThreadPool m_pool;
};

QIcon iconFromDataFolders(const QString &name)
{
    static const QStringList suffixes = {QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm")};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation)) {
        const QDir hicolor(data + QStringLiteral("/icons/hicolor"));
        QStringList sizes = hicolor.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        // The largest sizes first: "256x256" before "48x48", "scalable" last.
        std::sort(sizes.begin(), sizes.end(), [](const QString &a, const QString &b) {
            return a.section(QLatin1Char('x'), 0, 0).toInt() > b.section(QLatin1Char('x'), 0, 0).toInt();
        });
        for (const QString &size : std::as_const(sizes)) {
            for (const QString &suffix : suffixes) {
                const QString file = hicolor.filePath(size + QStringLiteral("/apps/") + name + suffix);
                if (QFileInfo(file).isFile())
                    return QIcon(file);
            }
        }
        for (const QString &suffix : suffixes) {
            const QString file = data + QStringLiteral("/pixmaps/") + name + suffix;
            if (QFileInfo(file).isFile())
                return QIcon(file);
        }
    }
    return QIcon();
}

} // namespace

QList<DesktopEntry> DesktopEntries::all()
{
    return EntryMemory::instance().waitForCurrent();
}

QList<DesktopEntry> DesktopEntries::current()
{
    return EntryMemory::instance().current();
}

void DesktopEntries::refresh()
{
    EntryMemory::instance().refresh();
}

DesktopEntriesNotice *DesktopEntries::notice()
{
    return EntryMemory::instance().notice();
}

QList<DesktopEntry> DesktopEntries::applications()
{
    QList<DesktopEntry> shown;
    for (const DesktopEntry &entry : all()) {
        if (!entry.noDisplay && entry.shownHere && !entry.program.isEmpty())
            shown.append(entry);
    }
    std::stable_sort(shown.begin(), shown.end(), [](const DesktopEntry &a, const DesktopEntry &b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return shown;
}

DesktopEntry DesktopEntries::forProgram(const QString &program)
{
    return program.isEmpty() ? DesktopEntry() : forProgram(program, current());
}

DesktopEntry DesktopEntries::forProgram(const QString &program, const QList<DesktopEntry> &entries)
{
    if (program.isEmpty())
        return DesktopEntry();
    // The path as given first: most entries name the program as its windows' processes show it.
    const DesktopEntry *linked = nullptr;
    const QString canonical = QFileInfo(program).canonicalFilePath();
    for (const DesktopEntry &entry : entries) {
        if (entry.program.isEmpty() || entry.noDisplay || !entry.shownHere)
            continue;
        if (entry.program == program)
            return entry;
        if (!linked && !canonical.isEmpty() && QFileInfo(entry.program).canonicalFilePath() == canonical)
            linked = &entry;
    }
    return linked ? *linked : DesktopEntry();
}

DesktopEntry DesktopEntries::forWindowClass(const QStringList &classes, const QList<DesktopEntry> &entries)
{
    const DesktopEntry *byId = nullptr;
    for (const DesktopEntry &entry : entries) {
        if (entry.program.isEmpty() || entry.noDisplay || !entry.shownHere)
            continue;
        if (!entry.startupWMClass.isEmpty() && classes.contains(entry.startupWMClass))
            return entry;
        const QString id = entry.id.endsWith(QLatin1String(".desktop")) ? entry.id.chopped(8) : entry.id;
        if (!byId && classes.contains(id, Qt::CaseInsensitive))
            byId = &entry;
    }
    return byId ? *byId : DesktopEntry();
}

DesktopEntry DesktopEntries::read(const QString &file)
{
    QString why;
    const std::optional<QByteArray> bytes = DesktopEntryFile::readBounded(file, kMaxEntryBytes, &why);
    if (!bytes) {
        qCWarning(lcPlatform) << "Application entry not read:" << file << why;
        return DesktopEntry();
    }
    const DesktopEntry entry = DesktopEntryFile::parse(file, *bytes, &why);
    if (!entry.isValid())
        qCDebug(lcPlatform) << "Application entry not listed:" << file << why;
    return entry;
}

bool DesktopEntries::launch(const QString &file, const QStringList &uris)
{
    QString why;
    const std::optional<QByteArray> bytes = DesktopEntryFile::readBounded(file, kMaxEntryBytes, &why);
    if (!bytes || !DesktopEntryFile::launch(*bytes, uris, &why)) {
        qCWarning(lcPlatform) << "Could not start the application of" << file << why;
        return false;
    }
    qCDebug(lcPlatform) << "Started the application of" << file << uris;
    return true;
}

QIcon DesktopEntries::icon(const QString &iconName)
{
    if (iconName.isEmpty())
        return QIcon();
    if (QDir::isAbsolutePath(iconName))
        return QFileInfo(iconName).isFile() ? QIcon(iconName) : QIcon();
    // A name with a picture's suffix is looked up without it, as the icon theme names files.
    QString name = iconName;
    for (const char *suffix : {".png", ".svg", ".xpm"}) {
        if (name.endsWith(QLatin1String(suffix)))
            name.chop(4);
    }
    const QIcon themed = QIcon::fromTheme(name);
    if (!themed.isNull() && !themed.availableSizes().isEmpty())
        return themed;
    const QIcon found = iconFromDataFolders(name);
    return found.isNull() ? themed : found;
}
