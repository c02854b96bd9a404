/*
 * Runs the clock store in a worker thread of its own and passes calls to it from other threads.
 * Operations with an async flag are either queued by name, so the worker runs them in the order
 * posted, or made at once in the caller's thread, where the store's own locking keeps the two
 * apart. A queued query returns an empty value, and its answer comes later through the store's
 * signals, which are relayed here. At quit a last save and the store's deletion are queued behind
 * whatever still waits, and the caller is held until the worker has ended or the wait runs out.
 */
#include "tikoradatamanagercontroller.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QSemaphore>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcTikoraStore)

namespace {

// Queuing a call copies only the shared pointer, so without a copy of the record itself the caller
// could still change it while the call waits, or while the worker reads it. Null stays null.
std::shared_ptr<TikoraAppData> copyOfApp(const std::shared_ptr<TikoraAppData>& app)
{
    return app ? TikoraAppFactory::copy(*app) : nullptr;
}

// Copying the QList alone would still share the records it points to. Order and null entries are
// kept: a list of a record, a null and another record gives three entries, the second null.
QList<std::shared_ptr<TikoraAppData>> copiesOfApps(const QList<std::shared_ptr<TikoraAppData>>& list)
{
    QList<std::shared_ptr<TikoraAppData>> copies;
    copies.reserve(list.size());
    for (const auto& app : list)
        copies << copyOfApp(app);
    return copies;
}

} // namespace

// Built on the first call, in the thread that makes it; that thread's event loop then delivers the
// signals relayed from the worker. It is destroyed after main returns, by which time aboutToQuit
// has normally run shutdown().
TikoraDataManagerController* TikoraDataManagerController::instance()
{
    static TikoraDataManagerController controller;
    return &controller;
}

TikoraDataManagerController::TikoraDataManagerController(const QString& dataFolder,
                                                         std::shared_ptr<TikoraCredentialStore> credentials,
                                                         QObject* parent)
    : QObject(parent)
{
    m_workerThread = new QThread(this);
    m_workerThread->setObjectName(QStringLiteral("TikoraDataManager"));
    // Created without a parent, since Qt refuses to move an object that has one to another thread.
    // The destructor and shutdown() therefore have to see to its deletion.
    m_dataManager = new TikoraDataManager(std::move(credentials));
    m_dataManager->initFilePath(dataFolder);
    moveToWorkerThread();
    setupConnections();
    m_workerThread->start(QThread::InheritPriority);
    m_running = true;
    // Edits queued just before the user quits still reach the file, and so they do however the
    // process ends.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::aboutToQuit, this, &TikoraDataManagerController::shutdown);
    // Registered last, when the store and the worker that saveQueued() uses are both in place.
    m_atEnd = PendingWrites::Registration(PendingWrites::Stage::Queues, [this] { saveQueued(); });
}

// Also covers an end without shutdown(). After shutdown() has finished, the store is gone and the
// worker has ended, so little is left to do here.
TikoraDataManagerController::~TikoraDataManagerController()
{
    if (m_running)
        stop();
    // Posted before quit(): a QThread carries out pending deferred deletions as it finishes, so a
    // worker still running deletes the store in its own thread. One already stopped does not,
    // which leaves the store to the delete at the end.
    if (m_dataManager)
        m_dataManager->deleteLater();
    // stop() clears m_running even when its wait runs out, so the thread itself is asked. This
    // wait has no limit, because destroying a QThread that still runs aborts the process.
    if (m_workerThread->isRunning()) {
        m_workerThread->quit();
        m_workerThread->wait();
    }
    // A store whose thread never ran its deferred deletion goes here.
    delete m_dataManager.data();
}

// Must run in the thread the store belongs to at that moment, as an object can only be pushed to
// another thread, not pulled from it.
void TikoraDataManagerController::moveToWorkerThread()
{
    if (m_dataManager)
        m_dataManager->moveToThread(m_workerThread);
}

// These are automatic connections, decided at each emission: a signal emitted in the worker is
// queued to the controller's thread, while one emitted by a direct call made in the controller's
// thread arrives before that call returns. Queued delivery needs the argument types known to Qt's
// meta-type system.
void TikoraDataManagerController::setupConnections()
{
    TikoraDataManager* store = m_dataManager;
    if (!store)
        return;
    connect(store, &TikoraDataManager::deviceAdded, this, &TikoraDataManagerController::deviceAdded);
    connect(store, &TikoraDataManager::deviceRemoved, this, &TikoraDataManagerController::deviceRemoved);
    connect(store, &TikoraDataManager::settingsChanged, this, &TikoraDataManagerController::settingsChanged);
    connect(store, &TikoraDataManager::appDataChanged, this, &TikoraDataManagerController::appDataChanged);
    connect(store, &TikoraDataManager::dataSaved, this, &TikoraDataManagerController::dataSaved);
    connect(store, &TikoraDataManager::dataNotSaved, this, &TikoraDataManagerController::dataNotSaved);
    connect(store, &TikoraDataManager::dataSetAside, this, &TikoraDataManagerController::dataSetAside);
    connect(store, &TikoraDataManager::dataLoaded, this, &TikoraDataManagerController::dataLoaded);
    connect(store, &TikoraDataManager::generalSettingsQueryResult, this,
            &TikoraDataManagerController::generalSettingsReceived);
    connect(store, &TikoraDataManager::aboutDataQueryResult, this, &TikoraDataManagerController::aboutDataReceived);
    connect(store, &TikoraDataManager::appDataQueryResult, this, &TikoraDataManagerController::appDataReceived);
    connect(store, &TikoraDataManager::allAppDataQueryResult, this, &TikoraDataManagerController::allAppDataReceived);
    connect(store, &TikoraDataManager::appDataByCategoryQueryResult, this,
            &TikoraDataManagerController::appDataByCategoryReceived);
    connect(store, &TikoraDataManager::deviceExistsQueryResult, this,
            &TikoraDataManagerController::deviceExistsResult);
}

void TikoraDataManagerController::start()
{
    if (m_running)
        return;
    m_workerThread->start(QThread::InheritPriority);
    m_running = true;
}

// Ends the event loop without saving. Calls still queued stay with the store and run once the
// worker is started again.
void TikoraDataManagerController::stop()
{
    if (!m_running)
        return;
    m_workerThread->quit();
    if (!m_workerThread->wait(3000))
        qCWarning(lcTikoraStore) << "Worker thread did not finish in time";
    m_running = false;
}

// Both are needed: saveQueued() may start a stopped worker without setting m_running, and the
// thread then runs although the controller still counts as stopped.
bool TikoraDataManagerController::isRunning() const
{
    return m_running && m_workerThread->isRunning();
}

void TikoraDataManagerController::saveQueued()
{
    TikoraDataManager* store = m_dataManager;
    if (!store)
        return;
    // In the worker itself a queued save could not begin until this function returned, so waiting
    // for it would only use up the time limit.
    if (QThread::currentThread() == m_workerThread) {
        store->saveDataToFile();
        return;
    }
    // A stopped worker still holds the calls queued to it, as at quit.
    if (!m_workerThread->isRunning())
        m_workerThread->start(QThread::InheritPriority);
    // Behind every call queued so far; the wait is bounded, as the worker may be held.
    auto saved = std::make_shared<QSemaphore>();
    // The semaphore is shared with the queued call because that call may run after the wait has
    // given up; a local one would be gone by the time it is released.
    QMetaObject::invokeMethod(
        store,
        [store, saved] {
            store->saveDataToFile();
            saved->release();
        },
        Qt::QueuedConnection);
    if (!saved->tryAcquire(1, kEndWaitMs))
        qCWarning(lcTikoraStore) << "The clock changes queued were not saved within" << kEndWaitMs
                                 << "ms; the process ends without them";
}

// Blocks the caller for up to ten seconds. The quit connection has to be direct: the QThread
// object belongs to the controller's side, not to the worker it runs, so a queued quit would wait
// for an event loop that this wait may be blocking. A call after the store's deletion does nothing
// more than drop the registration.
void TikoraDataManagerController::shutdown()
{
    // From here the store's own last save writes what was queued.
    m_atEnd = PendingWrites::Registration();
    TikoraDataManager* store = m_dataManager;
    if (!store)
        return;
    // Whether the worker must be started for them, asked before anything is queued: a running
    // worker may run the queue, delete the store and end before a later look, and a worker
    // started again then would wait for good.
    const bool running = m_workerThread->isRunning();
    // Behind every call queued so far: a last save, then the store's deletion in its own thread,
    // which ends the worker.
    connect(store, &QObject::destroyed, m_workerThread, &QThread::quit, Qt::DirectConnection);
    // Shared with the queued call, which may outlive this function if the wait runs out.
    auto lost = std::make_shared<std::optional<TikoraDataManager::Unsaved>>();
    QMetaObject::invokeMethod(
        store,
        [store, lost] {
            store->saveDataToFile();
            *lost = store->unsavedChanges();
        },
        Qt::QueuedConnection);
    // Posted after the save, so the store is still there when the save runs.
    store->deleteLater();
    if (!running)
        m_workerThread->start(QThread::InheritPriority);
    // Once the thread has ended, the worker can no longer write the result, so it is read only in
    // that case.
    const bool ended = m_workerThread->wait(10000);
    if (!ended)
        qCWarning(lcTikoraStore) << "Worker thread did not finish in time";
    m_running = false;
    // Nothing keeps them past this run: the user hears it now rather than finds them gone.
    if (ended && *lost) {
        qCWarning(lcTikoraStore) << "The clock changes of this run could not be saved and are lost:" << (*lost)->path;
        emit changesLostAtQuit((*lost)->reason, (*lost)->path);
    }
}

// The method is looked up by name at run time, so the name and the argument types as spelled must
// match an invokable method of the store; a mismatch compiles, and the call is then not made. At
// least one argument is needed after the name.
#define TIKORA_QUEUE(method, ...)                                                                                    \
    QMetaObject::invokeMethod(m_dataManager.data(), method, Qt::QueuedConnection, __VA_ARGS__)

// A direct call does not wait for those queued before it. After addDevice(sn, true), a direct
// getGeneralSettings(sn, false) may run before the worker has added the clock. Once the store is
// deleted, this and the other operations do nothing.
void TikoraDataManagerController::addDevice(const QString& sn, bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("addDevice", Q_ARG(QString, sn));
    else
        m_dataManager->addDevice(sn);
}

void TikoraDataManagerController::removeDevice(const QString& sn, bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("removeDevice", Q_ARG(QString, sn));
    else
        m_dataManager->removeDevice(sn);
}

void TikoraDataManagerController::setGeneralSettings(const QString& sn, const GeneralSettingsData& settings,
                                                     bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("setGeneralSettings", Q_ARG(QString, sn), Q_ARG(GeneralSettingsData, settings));
    else
        m_dataManager->setGeneralSettings(sn, settings);
}

void TikoraDataManagerController::setAboutData(const QString& sn, const AboutData& about, bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("setAboutData", Q_ARG(QString, sn), Q_ARG(AboutData, about));
    else
        m_dataManager->setAboutData(sn, about);
}

// Only the queued form copies the record here; the direct one hands the caller's own pointer to
// the store.
void TikoraDataManagerController::addAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData, bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("addAppData", Q_ARG(QString, sn), Q_ARG(std::shared_ptr<TikoraAppData>, copyOfApp(appData)));
    else
        m_dataManager->addAppData(sn, appData);
}

void TikoraDataManagerController::updateAppData(const QString& sn, std::shared_ptr<TikoraAppData> appData,
                                                bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("updateAppData", Q_ARG(QString, sn), Q_ARG(std::shared_ptr<TikoraAppData>, copyOfApp(appData)));
    else
        m_dataManager->updateAppData(sn, appData);
}

// The fields need no copy of their own: QJsonObject is a value type that detaches on write, so
// later changes by the caller do not reach the queued call.
void TikoraDataManagerController::updateAppFields(const QString& sn, TikoraAppType type, const QJsonObject& fields,
                                                  bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("updateAppFields", Q_ARG(QString, sn), Q_ARG(TikoraAppType, type), Q_ARG(QJsonObject, fields));
    else
        m_dataManager->updateAppFields(sn, type, fields);
}

// Has no queued form, as the result is needed at once: the edit runs in the caller's thread while
// the store holds its write lock, so it should be short and must not call back into the store.
// False also when the store is gone.
bool TikoraDataManagerController::editAppData(const QString& sn, TikoraAppType type, const QString& part,
                                              TikoraDataManager::AppEdit edit, qint64 carries,
                                              TikoraDataManager::EditKind kind)
{
    return m_dataManager && m_dataManager->editAppData(sn, type, part, std::move(edit), carries, kind);
}

// Any reading of the file happens in the caller's thread, which waits for it.
void TikoraDataManagerController::ensureFileRead()
{
    if (m_dataManager)
        m_dataManager->ensureFileRead();
}

void TikoraDataManagerController::removeAppData(const QString& sn, TikoraAppType type, bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("removeAppData", Q_ARG(QString, sn), Q_ARG(TikoraAppType, type));
    else
        m_dataManager->removeAppData(sn, type);
}

void TikoraDataManagerController::updateAppDataByCategory(const QString& sn,
                                                          QList<std::shared_ptr<TikoraAppData>> appList,
                                                          TikoraAppCategory category, bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        TIKORA_QUEUE("updateAppDataByCategory", Q_ARG(QString, sn),
                     Q_ARG(QList<std::shared_ptr<TikoraAppData>>, copiesOfApps(appList)),
                     Q_ARG(TikoraAppCategory, category));
    else
        m_dataManager->updateAppDataByCategory(sn, appList, category);
}

void TikoraDataManagerController::saveDataToFile(bool async)
{
    if (!m_dataManager)
        return;
    // Called without TIKORA_QUEUE, which expects at least one argument for the method.
    if (async)
        QMetaObject::invokeMethod(m_dataManager.data(), "saveDataToFile", Qt::QueuedConnection);
    else
        m_dataManager->saveDataToFile();
}

void TikoraDataManagerController::loadDataFromFile(bool async)
{
    if (!m_dataManager)
        return;
    if (async)
        QMetaObject::invokeMethod(m_dataManager.data(), "loadDataFromFile", Qt::QueuedConnection);
    else
        m_dataManager->loadDataFromFile();
}

// A queued query returns default settings that say nothing about the clock; the stored ones come
// with generalSettingsReceived.
GeneralSettingsData TikoraDataManagerController::getGeneralSettings(const QString& sn, bool async) const
{
    if (!m_dataManager)
        return {};
    if (!async)
        return m_dataManager->getGeneralSettings(sn);
    TIKORA_QUEUE("getGeneralSettings", Q_ARG(QString, sn));
    return {};
}

AboutData TikoraDataManagerController::getAboutData(const QString& sn, bool async) const
{
    if (!m_dataManager)
        return {};
    if (!async)
        return m_dataManager->getAboutData(sn);
    TIKORA_QUEUE("getAboutData", Q_ARG(QString, sn));
    return {};
}

// Null from a queued query means only that the answer is still to come, through appDataReceived.
std::shared_ptr<TikoraAppData> TikoraDataManagerController::getAppData(const QString& sn, TikoraAppType type,
                                                                       bool async) const
{
    if (!m_dataManager)
        return nullptr;
    if (!async)
        return m_dataManager->getAppData(sn, type);
    TIKORA_QUEUE("getAppData", Q_ARG(QString, sn), Q_ARG(TikoraAppType, type));
    return nullptr;
}

QList<std::shared_ptr<TikoraAppData>> TikoraDataManagerController::getAllAppData(const QString& sn, bool async) const
{
    if (!m_dataManager)
        return {};
    if (!async)
        return m_dataManager->getAllAppData(sn);
    TIKORA_QUEUE("getAllAppData", Q_ARG(QString, sn));
    return {};
}

QList<std::shared_ptr<TikoraAppData>> TikoraDataManagerController::getAppDataByCategory(const QString& sn,
                                                                                       TikoraAppCategory category,
                                                                                       bool async) const
{
    if (!m_dataManager)
        return {};
    if (!async)
        return m_dataManager->getAppDataByCategory(sn, category);
    TIKORA_QUEUE("getAppDataByCategory", Q_ARG(QString, sn), Q_ARG(TikoraAppCategory, category));
    return {};
}

// False from a queued query does not mean that the clock is unknown; deviceExistsResult brings the
// answer.
bool TikoraDataManagerController::deviceExists(const QString& sn, bool async) const
{
    if (!m_dataManager)
        return false;
    if (!async)
        return m_dataManager->deviceExists(sn);
    TIKORA_QUEUE("deviceExists", Q_ARG(QString, sn));
    return false;
}
