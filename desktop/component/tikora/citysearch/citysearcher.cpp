/*
 * Manages the connections of the searchers and the hand-shake that keeps searches away while the
 * data files are swapped. closeAllForUpdate takes the access lock for writing and closes the
 * registered searchers; the reopen and close steps after it work only for the thread that owns the
 * update, and finishAllAfterUpdate gives the lock back. The registry, the update depth and its
 * owner are shared by all searchers and guarded by one mutex, which the hand-shake takes before
 * the access lock.
 */
#include "citysearcher.h"

#include "citydatamanager.h"
#include "citydatapackage.h"

#include <QAtomicInteger>
#include <QDir>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>
#include <QSqlError>
#include <QThread>

Q_LOGGING_CATEGORY(lcCitySearch, "tavelo.tikora.citysearch")


namespace {

QList<QPointer<CitySearcher>> s_instances;
QMutex s_instanceMutex;
QReadWriteLock s_databaseAccessLock(QReadWriteLock::NonRecursive);
int s_updateDepth = 0;
QThread* s_updateOwner = nullptr;
QAtomicInteger<quint64> s_connectionSequence(0);

// The caller must hold s_instanceMutex. Entries whose searcher is gone read as null and are left
// out.
QList<CitySearcher*> liveSearchers()
{
    QList<CitySearcher*> live;
    for (const QPointer<CitySearcher>& searcher : std::as_const(s_instances)) {
        if (searcher)
            live.append(searcher.data());
    }
    return live;
}

bool ownsUpdate()
{
    return s_updateDepth > 0 && s_updateOwner == QThread::currentThread();
}

} // namespace

CitySearcher::CitySearcher(QObject* parent)
    : QObject(parent)
    , m_registered(true)
{
    QMutexLocker lock(&s_instanceMutex);
    s_instances.append(QPointer<CitySearcher>(this));
}

CitySearcher::CitySearcher(bool registered)
    : QObject(nullptr)
    , m_registered(registered)
{
}

CitySearcher::~CitySearcher()
{
    // Must not take the mutex: closeAllForUpdate holds it while waiting for the write lock, and a
    // private searcher is destroyed while its search still holds the read lock. Each would wait
    // for the other.
    if (!m_registered) {
        closeAll();
        return;
    }
    QMutexLocker lock(&s_instanceMutex);
    closeAll();
    s_instances.removeIf([this](const QPointer<CitySearcher>& p) { return p.data() == this || p.isNull(); });
}

void CitySearcher::closeConnection(QSqlDatabase& db)
{
    // The name has to be read before the handle is reset below. The reset drops this object's
    // reference, so that removeDatabase finds the connection unused.
    const QString name = db.connectionName();
    if (db.isValid())
        db.close();
    db = QSqlDatabase();
    if (!name.isEmpty() && QSqlDatabase::contains(name))
        QSqlDatabase::removeDatabase(name);
}

void CitySearcher::closeAll()
{
    closeConnection(m_citiesDatabase);
    closeConnection(m_statesDatabase);
    closeConnection(m_countriesDatabase);
}

void CitySearcher::closeDatabases()
{
    closeAll();
}

bool CitySearcher::openDatabase(const QString& filePath, const QString& role)
{
    // Address, role and a process-wide counter, such as "citysearcher-5f3a10-cities-4". The
    // counter keeps names distinct when a searcher reopens or a new one gets the address of an old
    // one.
    const QString name = QStringLiteral("citysearcher-%1-%2-%3")
                             .arg(QString::number(quintptr(this), 16), role)
                             .arg(s_connectionSequence.fetchAndAddOrdered(1) + 1);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(filePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        ok = db.open();
        if (ok) {
            if (role == QLatin1String("countries"))
                m_countriesDatabase = db;
            else if (role == QLatin1String("states"))
                m_statesDatabase = db;
            else
                m_citiesDatabase = db;
        } else {
            qCDebug(lcCitySearch) << "Cannot open database:" << db.lastError().text();
        }
    }
    if (!ok)
        QSqlDatabase::removeDatabase(name);
    return ok;
}

// Ends with all three databases open or none. m_dataPath is set before opening and stays set on
// failure. Takes no lock itself, so callers must already hold the access lock.
bool CitySearcher::initializeDatabasesAtPath(const QString& folder)
{
    closeAll();
    m_dataPath = QDir(folder).absolutePath();
    const QString base = m_dataPath + QLatin1Char('/');
    const struct { QString file; QString role; const char* failure; } order[] = {
        {CityDataFileNames::Countries, QStringLiteral("countries"), "Failed to open countries database"},
        {CityDataFileNames::States, QStringLiteral("states"), "Failed to open states database"},
        {CityDataFileNames::Cities, QStringLiteral("cities"), "Failed to open cities database"},
    };
    for (const auto& step : order) {
        if (!openDatabase(base + step.file, step.role)) {
            qCDebug(lcCitySearch) << step.failure;
            closeAll();
            return false;
        }
    }
    return true;
}

bool CitySearcher::initializeDatabases()
{
    QReadLocker lock(&s_databaseAccessLock);
    closeAll();
    QString folder;
    QString reason;
    if (CityDataManager::instance()->dataDirectoryForOpen(&folder, &reason))
        return initializeDatabasesAtPath(folder);
    qCWarning(lcCitySearch) << "[CitySearcher] City search disabled:" << reason;
    return false;
}

QReadWriteLock& CitySearcher::databaseAccessLock()
{
    return s_databaseAccessLock;
}

bool CitySearcher::closeAllForUpdate()
{
    QMutexLocker lock(&s_instanceMutex);
    QThread* const current = QThread::currentThread();
    // Nested calls from the owner only count up: after two calls the depth is 2, and the write
    // lock goes with the second finishAllAfterUpdate.
    if (s_updateDepth > 0) {
        if (s_updateOwner != current)
            return false;
        ++s_updateDepth;
        return true;
    }
    const QList<QPointer<CitySearcher>> copy = s_instances;
    auto allHere = [&copy, current] {
        for (const QPointer<CitySearcher>& searcher : copy) {
            if (searcher && searcher->thread() != current)
                return false;
        }
        return true;
    };
    if (!allHere())
        return false;
    s_databaseAccessLock.lockForWrite();
    // Checked again because the wait for the lock can be long and a searcher may have moved to
    // another thread meanwhile. Qt allows a connection to be used only on its own thread.
    if (!allHere()) {
        s_databaseAccessLock.unlock();
        return false;
    }
    s_updateOwner = current;
    s_updateDepth = 1;
    for (CitySearcher* searcher : liveSearchers())
        searcher->closeAll();
    return true;
}

// A false result leaves the write lock held; the owner still has to call finishAllAfterUpdate.
bool CitySearcher::reopenAllAfterUpdate()
{
    QMutexLocker lock(&s_instanceMutex);
    if (!ownsUpdate())
        return false;
    QString folder;
    QString reason;
    const QList<CitySearcher*> live = liveSearchers();
    if (!CityDataManager::instance()->dataDirectoryForOpen(&folder, &reason)) {
        qCWarning(lcCitySearch) << "[CitySearcher] City search disabled:" << reason;
        for (CitySearcher* searcher : live)
            searcher->closeAll();
        return false;
    }
    bool all = true;
    // The call stands before "&& all" so that each searcher is tried even after one has failed.
    // initializeDatabases would not do here: it would wait for the lock this thread holds.
    for (CitySearcher* searcher : live)
        all = searcher->initializeDatabasesAtPath(folder) && all;
    if (!all) {
        for (CitySearcher* searcher : live)
            searcher->closeAll();
    }
    return all;
}

bool CitySearcher::closeAllWhileUpdateLocked()
{
    QMutexLocker lock(&s_instanceMutex);
    if (!ownsUpdate())
        return false;
    for (CitySearcher* searcher : liveSearchers())
        searcher->closeAll();
    return true;
}

bool CitySearcher::finishAllAfterUpdate()
{
    QMutexLocker lock(&s_instanceMutex);
    if (!ownsUpdate())
        return false;
    if (--s_updateDepth == 0) {
        s_updateOwner = nullptr;
        s_databaseAccessLock.unlock();
    }
    return true;
}

bool CitySearcher::canRunUpdateInBackground()
{
    QMutexLocker lock(&s_instanceMutex);
    // With a searcher registered, closeAllForUpdate refuses to run on any thread but that
    // searcher's own.
    return s_instances.isEmpty() && s_updateDepth == 0;
}

QString CitySearcher::currentVersion()
{
    return CityDataManager::instance()->currentVersion();
}

QString CitySearcher::cityDataPath()
{
    return QDir(CityDataManager::instance()->dataDirectory()).absolutePath() + QLatin1Char('/');
}
