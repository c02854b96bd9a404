#include "folderscannerthread.h"

#include <eventbus.h>

#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace {

bool isMacMetadata(const QString& name)
{
    return name.compare(QStringLiteral("__MACOSX"), Qt::CaseInsensitive) == 0;
}

const QStringList& imageFilters()
{
    static const QStringList filters = {QStringLiteral("*.png"), QStringLiteral("*.jpg"), QStringLiteral("*.jpeg"),
                                        QStringLiteral("*.gif"), QStringLiteral("*.bmp"), QStringLiteral("*.ico")};
    return filters;
}

} // namespace

FolderScannerThread::FolderScannerThread(const QString& root, QObject* parent)
    : QThread(parent)
    , m_root(QFileInfo(root).absoluteFilePath())
{
    qRegisterMetaType<QSharedPointer<FolderPackage>>("QSharedPointer<FolderPackage>");
    EventBus::instance()->subscribe<IconInstalledEvent>(
        this, [this](const IconInstalledEvent& event) { handleData(event); });
}

FolderScannerThread::~FolderScannerThread()
{
    EventBus::instance()->unsubscribe<IconInstalledEvent>(this);
    m_running = false;
    {
        QMutexLocker locker(&m_mutex);
    }
    wait();
    QMutexLocker locker(&m_mutex);
    m_registry.clear();
}

void FolderScannerThread::start()
{
    m_running = true;
    QThread::start(QThread::InheritPriority);
}

void FolderScannerThread::stop()
{
    m_running = false;
    QMutexLocker locker(&m_mutex);
}

void FolderScannerThread::removePackage(const QString& path)
{
    QMutexLocker locker(&m_mutex);
    m_removed.insert(path);
    m_registry.remove(path);
}

bool FolderScannerThread::isCurrentPackage(const QString& path, FolderPackage* package)
{
    QMutexLocker locker(&m_mutex);
    if (m_removed.contains(path))
        return false;
    return m_registry.value(path).data() == package;
}

bool FolderScannerThread::isKnown(const QString& path) const
{
    return m_registry.contains(path) || m_removed.contains(path);
}

QStringList FolderScannerThread::imageFiles(const QString& folder, bool recursive) const
{
    QStringList result;
    QStringList stack{folder};
    while (m_running && !stack.isEmpty()) {
        const QString current = stack.takeLast();
        const QDir dir(current);
        if (isMacMetadata(dir.dirName()))
            continue;
        const QFileInfoList files = dir.entryInfoList(imageFilters(), QDir::Files | QDir::NoSymLinks,
                                                      QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& file : files) {
            if (file.isFile() && !file.isSymLink())
                result.append(file.absoluteFilePath());
        }
        if (!recursive)
            break;
        const QFileInfoList subfolders = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                           QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& sub : subfolders) {
            if (sub.isSymLink() || sub.isJunction() || isMacMetadata(sub.fileName()))
                continue;
            stack.append(sub.absoluteFilePath());
        }
    }
    return result;
}

QString FolderScannerThread::packagePath(const QString& path) const
{
    const QString absolute = QFileInfo(path).absoluteFilePath();
    const QString relative = QDir(m_root).relativeFilePath(absolute);
    if (QDir::isAbsolutePath(relative) || relative == QStringLiteral("..")
        || relative.startsWith(QStringLiteral("../")))
        return {};
    const QStringList parts = relative.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        if (isMacMetadata(part))
            return {};
    }
    if (!relative.contains(QLatin1Char('/')) && !QFileInfo(absolute).isDir())
        return m_root;
    const QFileInfo candidate(QDir(m_root).filePath(parts.first()));
    if (candidate.isSymLink() || candidate.isJunction())
        return {};
    return candidate.absoluteFilePath();
}

void FolderScannerThread::handleData(const IconInstalledEvent& event)
{
    QSharedPointer<FolderPackage> package;
    QStringList images;
    QString pack;
    {
        QMutexLocker locker(&m_mutex);
        pack = packagePath(event.path);
        if (pack.isEmpty() || pack == m_root || !QFileInfo(pack).isDir() || m_registry.contains(pack))
            return;
        m_removed.remove(pack);
        package = QSharedPointer<FolderPackage>::create(pack);
        m_registry.insert(pack, package);
        images = imageFiles(pack, true);
        for (const QString& image : std::as_const(images))
            package->add_image(image);
    }
    emit folder_found(pack, images, package);
}

void FolderScannerThread::run()
{
    QMap<QString, QStringList> found;
    const QStringList own = imageFiles(m_root, false);
    if (!own.isEmpty())
        found.insert(m_root, own);

    const QFileInfoList folders = QDir(m_root).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                                                             QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& folder : folders) {
        if (!m_running)
            break;
        if (folder.isJunction() || folder.isSymLink() || isMacMetadata(folder.fileName()))
            continue;
        const QString path = folder.absoluteFilePath();
        {
            QMutexLocker locker(&m_mutex);
            if (isKnown(path))
                continue;
        }
        found.insert(path, imageFiles(path, true));
    }

    for (auto it = found.constBegin(); it != found.constEnd(); ++it) {
        QSharedPointer<FolderPackage> package;
        {
            QMutexLocker locker(&m_mutex);
            if (!m_running)
                return;
            if (isKnown(it.key()))
                continue;
            package = QSharedPointer<FolderPackage>::create(it.key());
            m_registry.insert(it.key(), package);
            for (const QString& image : it.value())
                package->add_image(image);
        }
        emit folder_found(it.key(), it.value(), package);
    }
}
