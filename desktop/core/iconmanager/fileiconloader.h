#pragma once

#include <QMetaType>
#include <QObject>
#include <QString>

#include <atomic>
#include <functional>

// The answer to one file-icon request.
struct IconExtractionResult
{
    quint64 requestId = 0;
    QString sourcePath;
    QString targetPath;   // the shortcut's target for ".lnk", else sourcePath
    QString arguments;    // the shortcut's arguments
    QString iconPath;     // on success: the PNG in the cache folder
    bool exists = false;
    bool executable = false;
    bool success = false;
    bool fromCache = false;
    QString errorMessage;

    // The command line that would start the target.
    QString command() const;
};
Q_DECLARE_METATYPE(IconExtractionResult)

// The content of a shortcut file.
struct ShortcutInfo
{
    QString targetPath;
    QString arguments;
    QString iconLocation;
    QString appId;
    int iconIndex = 0;
    bool valid = false;
    QString errorMessage;
};

// Turns a file, application or shortcut path into a PNG icon in "Images/FileIcons/" below the
// data root, on Qt's global thread pool. Each request gets a number and exactly one `finished`.
class FileIconLoader : public QObject
{
    Q_OBJECT

public:
    using Extractor = std::function<IconExtractionResult(quint64 requestId, const QString& path)>;

    explicit FileIconLoader(QObject* parent = nullptr, Extractor extractor = {});

    quint64 request(const QString& path);

    static IconExtractionResult extract(quint64 requestId, const QString& path);
    static IconExtractionResult extractToDirectory(quint64 requestId, const QString& path,
                                                   const QString& directory);
    static QString cacheKeyForFiles(const QString& source, const QString& target,
                                    const QString& iconSource);
    static QString buildCommand(const QString& path, const QString& arguments);
    static ShortcutInfo resolveShortcut(const QString& path);

signals:
    void finished(const IconExtractionResult& result);

private:
    std::atomic<quint64> m_counter{0};
    Extractor m_extractor;
};
