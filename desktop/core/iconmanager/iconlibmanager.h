#pragma once

#include <QObject>
#include <QString>

// Installs icon packs: unpacks a pack's zip archive into the data root's "Icons/" folder on
// Qt's global thread pool and reports the folder the pack now occupies.
class IconlibManager : public QObject
{
    Q_OBJECT

public:
    explicit IconlibManager(QObject* parent = nullptr);
    // The same with another icons folder (tests, other roots).
    IconlibManager(const QString& iconsFolder, QObject* parent);

    void addIconlib(const QString& archivePath, qint64 requestId);
    // Copies a folder tree; links are copied as what they point to only when that stays a file,
    // and a folder reached twice through links is not entered again.
    void copyDirectory(const QString& source, const QString& target);

    QString iconsFolder() const { return m_iconsFolder; }

    // One install, synchronously: the installed pack's folder, or an empty string.
    static QString installArchive(const QString& archivePath, const QString& iconsFolder);

signals:
    void installFinished(qint64 requestId, bool success = true, const QString& path = QString());

private:
    const QString m_iconsFolder;  // ends in "/"; never changes, so the pool task reads it freely
};
