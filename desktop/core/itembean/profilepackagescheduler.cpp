/*
 * Runs page package builds one at a time on a background thread and reports each through
 * packageReady. submit() queues a request, which drops the pending ones it replaces, and
 * startNext() launches the first in the queue when no build is running. The watcher brings the end
 * of a build back to the scheduler's own thread, where onBuildFinished() emits the result and
 * starts the next.
 */
#include "profilepackagebuilder.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

void ProfilePackagePendingQueue::enqueue(ProfilePackageRequest request)
{
    const bool fullPage = request.kind == ProfilePackageJobKind::FullPage;
    m_requests.removeIf([&](const ProfilePackageRequest& pending) {
        if (pending.identity != request.identity)
            return false;
        // A full page replaces whatever is pending for its page except SmallWindowKnob requests,
        // which keep their place ahead of it.
        if (fullPage)
            return pending.kind != ProfilePackageJobKind::SmallWindowKnob;
        // A narrower request replaces just the pending one of the same kind and key; a pending
        // full page stays and is built first.
        return pending.kind == request.kind && pending.key == request.key;
    });
    m_requests.append(std::move(request));
}

ProfilePackageRequest ProfilePackagePendingQueue::takeNext()
{
    if (m_requests.isEmpty())
        return {};
    return m_requests.takeFirst();
}

ProfilePackageScheduler::ProfilePackageScheduler(QObject* parent)
    : ProfilePackageScheduler(Builder(), parent)
{
}

ProfilePackageScheduler::ProfilePackageScheduler(Builder builder, QObject* parent)
    : QObject(parent)
    , m_builder(builder ? std::move(builder) : Builder(&ProfilePackageBuilder::build))
{
    qRegisterMetaType<ProfilePackageRequest>("ProfilePackageRequest");
    qRegisterMetaType<ProfilePackageBuildResult>("ProfilePackageBuildResult");
    // One build at a time, on a thread that stays for the scheduler's life.
    m_pool.setMaxThreadCount(1);
    m_pool.setExpiryTimeout(-1);
    connect(&m_watcher, &QFutureWatcher<ProfilePackageBuildResult>::finished, this,
            &ProfilePackageScheduler::onBuildFinished);
}

ProfilePackageScheduler::~ProfilePackageScheduler()
{
    m_shuttingDown = true;
    m_pool.waitForDone();
    // A build that ended while nobody could take its result leaves an archive no one will send.
    // The future, not the watcher, knows: the watcher learns of the end only through an event.
    const QFuture<ProfilePackageBuildResult> future = m_watcher.future();
    // m_busy still set means onBuildFinished() has not handled this result. Once it has, the
    // archive was handed on with packageReady and must not be deleted here.
    if (m_busy && future.isFinished() && future.resultCount() > 0) {
        const QString archive = future.result().archivePath;
        if (!archive.isEmpty())
            QFile::remove(archive);
    }
}

void ProfilePackageScheduler::submit(ProfilePackageRequest request)
{
    m_pending.enqueue(std::move(request));
    startNext();
}

void ProfilePackageScheduler::startNext()
{
    if (m_busy || m_shuttingDown || m_pending.isEmpty())
        return;
    m_busy = true;
    m_current = m_pending.takeNext();
    m_watcher.setFuture(QtConcurrent::run(&m_pool, m_builder, m_current.snapshot));
}

void ProfilePackageScheduler::onBuildFinished()
{
    const QFuture<ProfilePackageBuildResult> future = m_watcher.future();
    const ProfilePackageBuildResult result = future.resultCount() > 0 ? future.result() : ProfilePackageBuildResult();
    // The request is taken out and m_busy cleared before the signal, so a slot that calls submit()
    // can start the next build at once; startNext() below then returns without effect.
    const ProfilePackageRequest request = std::exchange(m_current, ProfilePackageRequest());
    m_busy = false;
    if (m_shuttingDown)
        return;
    emit packageReady(request, result);
    startNext();
}
