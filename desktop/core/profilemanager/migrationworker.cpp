#include "migrationworker.h"

#include "profilemanager.h"
#include "profilemanagerlog.h"

#include <QElapsedTimer>
#include <QThread>

MigrationWorker::MigrationWorker(ProfileManager* store, const QString& serial, const QString& model, QObject* parent)
    : QObject(parent)
    , m_store(store)
    , m_serial(serial)
    , m_model(model)
{
}

void MigrationWorker::startMigration()
{
    QElapsedTimer elapsed;
    elapsed.start();
    const bool ok = m_store->upgradeFromV1(m_serial, m_model);
    // The dialog shows a short run of progress even when the conversion was quick.
    for (int percent = 0; percent < 100 && elapsed.elapsed() <= 3000; ++percent) {
        emit progressChanged(percent);
        QThread::msleep(30);
    }
    if (!ok || !m_store->isV2ProfileFileExists(true)) {
        qCWarning(lcProfileManager) << "first-generation migration did not finish; the store stays unmarked";
        emit finished(false);
        return;
    }
    emit progressChanged(100);
    emit finished(true);
}
