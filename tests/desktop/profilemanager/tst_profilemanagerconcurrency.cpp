#include "profilemanager.h"

#include <QApplication>
#include <QAtomicInt>
#include <QFutureSynchronizer>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QTest>

// Store reads on pool threads while the GUI thread creates, renames and removes profiles.
class tst_ProfileManagerConcurrency : public QObject
{
    Q_OBJECT

    QTemporaryDir m_config;

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("XDG_CONFIG_HOME", m_config.path().toLocal8Bit());
    }

    void readsWhileTheGuiThreadChangesProfiles()
    {
        QTemporaryDir root;
        ProfileManager store(root.path());
        const QString sn = QStringLiteral("0f0e0d0c-0b0a-4909-8807-060504030201");
        QAtomicInt stop(0);
        QAtomicInt reads(0);
        // The readers never end on their own: on the global pool they would take every thread
        // of a small machine and starve the store's background removal that the test waits for.
        QThreadPool readerThreads;
        readerThreads.setMaxThreadCount(4);
        QFutureSynchronizer<void> readers;
        // Declared after the synchronizer: also on an early return it stops the readers before
        // the synchronizer waits for them.
        const QScopeGuard stopReaders([&stop] { stop.storeRelease(1); });
        for (int t = 0; t < 4; ++t) {
            readers.addFuture(QtConcurrent::run(&readerThreads, [&]() {
                while (!stop.loadAcquire()) {
                    const QStringList names = store.profileNamesList(sn);
                    for (const QString& name : names) {
                        store.profileInfoList(sn);
                        store.profileList(sn);
                        store.currentPage(sn, name, QStringLiteral("Keypad"));
                        store.profileDir(sn, name);
                        store.checkProfileName(sn, name);
                        store.profileConfig(sn, name);
                    }
                    reads.fetchAndAddRelaxed(1);
                }
            }));
        }
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("P%1").arg(i);
            store.createProfile(sn, name, QPixmap(), QString());
            store.addNewPage(sn, name, {});
            store.renameProfile(sn, name, name + QStringLiteral("r"));
            if (i % 3 == 0)
                store.removeProfiles(sn, {name + QStringLiteral("r")});
        }
        QVERIFY(store.removeProfilesAsync(sn));
        QTRY_VERIFY_WITH_TIMEOUT(!store.isRemovingProfiles(sn), 10000);
        stop.storeRelease(1);
        readers.waitForFinished();
        QVERIFY(reads.loadRelaxed() > 0);
        QVERIFY(store.profileNamesList(sn).isEmpty());
        QVERIFY(QDir(store.profilesV2Path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }
};

QTEST_MAIN(tst_ProfileManagerConcurrency)
#include "tst_profilemanagerconcurrency.moc"
