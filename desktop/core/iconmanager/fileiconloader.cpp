#include "fileiconloader.h"

#include "iconslog.h"

#include <datapaths.h>

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

namespace {

constexpr int kIconSide = 196;
constexpr qint64 kSlowRequestMs = 501;

QByteArray fileIdentity(const QString& path)
{
    if (path.isEmpty())
        return QByteArrayLiteral("<empty>");
    const QFileInfo info(path);
    const bool exists = info.exists();
    QByteArray identity = QDir::cleanPath(info.absoluteFilePath()).toLower().toUtf8();
    identity += '|';
    identity += QByteArray::number(exists ? info.size() : qint64(-1));
    identity += '|';
    identity += QByteArray::number(exists ? info.lastModified().toMSecsSinceEpoch() : qint64(-1));
    return identity;
}

// No platform icon source exists here: a file's icon is only ever served from the cache.
QImage platformIconImage(const QString& /*iconSource*/)
{
    return {};
}

QImage normalised(const QImage& image)
{
    const QImage scaled = image.scaled(kIconSide, kIconSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QImage canvas(kIconSide, kIconSide, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    painter.drawImage((kIconSide - scaled.width()) / 2, (kIconSide - scaled.height()) / 2, scaled);
    painter.end();
    return canvas;
}

bool writePng(const QImage& image, const QString& target)
{
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!image.save(&file, "PNG")) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

QString IconExtractionResult::command() const
{
    if (!targetPath.isEmpty() && exists)
        return FileIconLoader::buildCommand(targetPath, arguments);
    return sourcePath;
}

FileIconLoader::FileIconLoader(QObject* parent, Extractor extractor)
    : QObject(parent)
    , m_extractor(extractor ? std::move(extractor) : Extractor(&FileIconLoader::extract))
{
    qRegisterMetaType<IconExtractionResult>("IconExtractionResult");
}

quint64 FileIconLoader::request(const QString& path)
{
    const quint64 id = ++m_counter;
    QPointer<FileIconLoader> self(this);
    const Extractor extractor = m_extractor;
    QThreadPool::globalInstance()->start([self, extractor, id, path]() {
        const IconExtractionResult result = extractor(id, path);
        if (!self)
            return;
        QMetaObject::invokeMethod(self.data(), [self, result]() {
            if (self)
                emit self->finished(result);
        }, Qt::QueuedConnection);
    });
    return id;
}

IconExtractionResult FileIconLoader::extract(quint64 requestId, const QString& path)
{
    const QString folder = DataPaths::dataRoot() + QStringLiteral("Images/FileIcons/");
    QDir().mkpath(folder);
    return extractToDirectory(requestId, path, folder);
}

IconExtractionResult FileIconLoader::extractToDirectory(quint64 requestId, const QString& path,
                                                        const QString& directory)
{
    QElapsedTimer clock;
    clock.start();

    IconExtractionResult result;
    result.requestId = requestId;
    result.sourcePath = path;

    ShortcutInfo shortcut;
    if (path.endsWith(QStringLiteral(".lnk"))) {
        shortcut = resolveShortcut(path);
        result.targetPath = shortcut.targetPath;
        result.arguments = shortcut.arguments;
    } else {
        result.targetPath = path;
    }

    const QFileInfo target(result.targetPath);
    result.exists = !result.targetPath.isEmpty() && target.exists();
    result.executable = result.exists && target.isExecutable();

    const QString iconSource = shortcut.iconLocation.isEmpty() ? result.targetPath : shortcut.iconLocation;
    const QString key = cacheKeyForFiles(path, result.targetPath, iconSource);
    QDir().mkpath(directory);
    const QString cacheFile = QDir(directory).filePath(key + QStringLiteral(".png"));

    if (!QImage(cacheFile).isNull()) {
        result.iconPath = cacheFile;
        result.success = true;
        result.fromCache = true;
        return result;
    }

    const QImage image = platformIconImage(iconSource);
    if (!image.isNull()) {
        if (writePng(normalised(image), cacheFile) || !QImage(cacheFile).isNull()) {
            result.iconPath = cacheFile;
            result.success = true;
        } else {
            result.errorMessage = QStringLiteral("Unable to save application icon: %1").arg(cacheFile);
        }
    } else {
        result.errorMessage = shortcut.errorMessage.isEmpty()
            ? QStringLiteral("Unable to extract application icon")
            : shortcut.errorMessage;
    }

    const qint64 elapsed = clock.elapsed();
    if (elapsed >= kSlowRequestMs)
        qCWarning(lcIcons) << "Slow file icon request" << elapsed << "ms" << path;
    return result;
}

QString FileIconLoader::cacheKeyForFiles(const QString& source, const QString& target,
                                         const QString& iconSource)
{
    QByteArray input = QByteArrayLiteral("icon-extractor-v4\n");
    input += fileIdentity(source);
    input += '\n';
    input += fileIdentity(target);
    input += '\n';
    input += fileIdentity(iconSource);
    return QString::fromLatin1(QCryptographicHash::hash(input, QCryptographicHash::Sha256).toHex());
}

QString FileIconLoader::buildCommand(const QString& path, const QString& arguments)
{
    const QString trimmed = arguments.trimmed();
    if (trimmed.isEmpty())
        return path;
    return path + QLatin1Char(' ') + trimmed;
}

ShortcutInfo FileIconLoader::resolveShortcut(const QString& /*path*/)
{
    ShortcutInfo info;
    info.errorMessage = QStringLiteral("Shortcut parsing is only supported on Windows");
    return info;
}
