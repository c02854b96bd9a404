#include "desktopentries.h"

#include "desktopentryfile.h"
#include "platformlog.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QStandardPaths>
#include <QThreadPool>
#include <QWaitCondition>

#include <algorithm>
#include <ctime>
#include <sys/stat.h>

namespace {

// Deeper folders below "applications" are not read (a link may lead back up).
constexpr int kFolderDepth = 8;
// A folder's time moves in steps of the system's clock tick (a few milliseconds): one changed
// this close to a read may change again with the same time, so such a read is made again.
constexpr qint64 kSettleNs = 50 * 1000 * 1000;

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

// The desktop-file ids and files below one "applications" folder, in a stable order; every
// folder listed goes into times with the time it had before it was listed.
void listFolder(const QString &root, const QString &folder, int depth, QSet<QString> &seenFolders,
                QList<FolderTime> &times, QList<std::pair<QString, QString>> &files)
{
    times.append({folder, modifiedAt(folder)});
    if (times.last().modified < 0 || depth > kFolderDepth)
        return;
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    if (seenFolders.contains(canonical))
        return;
    seenFolders.insert(canonical);
    QStringList subfolders;
    QDirIterator it(folder, QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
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
        listFolder(root, subfolder, depth + 1, seenFolders, times, files);
}

struct Snapshot
{
    ReadKey key;
    QList<DesktopEntry> entries;
    bool settled = true;
};

Snapshot readFolders()
{
    QElapsedTimer clock;
    clock.start();
    const qint64 startedAt = nowNs();
    Snapshot snapshot;
    snapshot.key = keyNow(ReadKey());
    QSet<QString> seenIds;
    QSet<QString> seenFolders;
    int files = 0;
    for (const QString &folder : std::as_const(snapshot.key.folders)) {
        QList<std::pair<QString, QString>> found;
        listFolder(folder, folder, 0, seenFolders, snapshot.key.listed, found);
        std::sort(found.begin(), found.end());
        for (const auto &[id, file] : std::as_const(found)) {
            // The first folder's entry of an id stands, whatever it says.
            if (seenIds.contains(id))
                continue;
            seenIds.insert(id);
            ++files;
            DesktopEntry entry = DesktopEntries::read(file);
            if (!entry.isValid() || entry.hidden)
                continue;
            entry.id = id;
            snapshot.entries.append(entry);
        }
    }
    for (const FolderTime &folder : std::as_const(snapshot.key.listed))
        snapshot.settled &= folder.modified < startedAt - kSettleNs;
    qCDebug(lcPlatform) << "Read" << files << "application entries of" << snapshot.key.folders.size() << "folders in"
                        << clock.elapsed() << "ms:" << snapshot.entries.size() << "listed";
    return snapshot;
}

// The entries as last read, and the one read of them that may be under way. The read runs on
// a thread of its own, so that a caller of the shared pool never waits on work queued behind it.
class EntryMemory
{
public:
    static EntryMemory &instance()
    {
        static EntryMemory memory;
        return memory;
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
        // A read begun after this call, of folders unchanged since, is as new as the call asks
        // even when a folder changed just before it.
        const quint64 asked = m_readsStarted;
        while (!upToDate() && !(m_haveRead && m_readDone > asked && keyNow(m_key) == m_key)) {
            startRead();
            m_readEnded.wait(&m_mutex);
        }
        return m_entries;
    }

    void refresh()
    {
        const QMutexLocker lock(&m_mutex);
        if (!upToDate())
            startRead();
    }

private:
    EntryMemory() { m_pool.setMaxThreadCount(1); }

    bool upToDate() const { return m_haveRead && m_settled && keyNow(m_key) == m_key; }

    void startRead()
    {
        if (m_reading)
            return;
        m_reading = true;
        const quint64 read = ++m_readsStarted;
        m_pool.start([this, read] {
            Snapshot snapshot = readFolders();
            const QMutexLocker lock(&m_mutex);
            m_readDone = read;
            m_key = std::move(snapshot.key);
            m_entries = std::move(snapshot.entries);
            m_settled = snapshot.settled;
            m_haveRead = true;
            m_reading = false;
            m_readEnded.wakeAll();
        });
    }

    QMutex m_mutex;
    QWaitCondition m_readEnded;
    ReadKey m_key;
    QList<DesktopEntry> m_entries;
    bool m_haveRead = false;
    bool m_settled = false;
    bool m_reading = false;
    quint64 m_readsStarted = 0;
    quint64 m_readDone = 0;
    // Last, so that it is gone first: a read under way at exit ends before what it fills.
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
