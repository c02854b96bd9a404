#pragma once

#include "folderpackage.h"

#include <busevents.h>

#include <QMap>
#include <QMutex>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QThread>

#include <atomic>

// Finds the icon packs below a root folder on a worker thread and reports them one at a time.
// Keeps a registry of reported packs, so that a pack installed while the library is open is
// added once, and a deleted pack is never reported again.
class FolderScannerThread : public QThread
{
    Q_OBJECT

public:
    FolderScannerThread(const QString& root, QObject* parent = nullptr);
    ~FolderScannerThread() override;

    void start();
    void stop();
    void removePackage(const QString& path);
    bool isCurrentPackage(const QString& path, FolderPackage* package);
    QString packagePath(const QString& path) const;
    QStringList imageFiles(const QString& folder, bool recursive) const;
    void handleData(const IconInstalledEvent& event);

    QString rootPath() const { return m_root; }

signals:
    void folder_found(const QString& path, const QStringList& images, QSharedPointer<FolderPackage> package);

protected:
    void run() override;

private:
    bool isKnown(const QString& path) const;  // caller holds m_mutex

    const QString m_root;
    std::atomic<bool> m_running{true};
    mutable QMutex m_mutex;
    QMap<QString, QSharedPointer<FolderPackage>> m_registry;
    QSet<QString> m_removed;
};
