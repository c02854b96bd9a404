/*
 * Hands out icons by path or URL and keeps them in memory, backed by picture files in the images
 * folder. GetIcon looks in the memory table first; a website then falls back to its PNG on disk
 * and last to a fetcher, one per requester, whose answer is stored, saved and announced by signal.
 * Local pictures are loaded directly and programs go through the conversion helpers. scaledImg
 * works apart from the tables and only deals in files.
 */
#include "iconmanager.h"

#include "faviconfetcher.h"
#include "iconslog.h"

#include <datapaths.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMovie>
#include <QSaveFile>

namespace {

constexpr int kStandardIconSide = 196;

// Writes through a save-file, so a reader never sees half a cache file.
bool saveImageAtomically(const QImage& image, const QString& target, const char* format)
{
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile file(target);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Without commit() the target keeps its former content, so a failed encode cannot damage an
    // existing cache file.
    if (!image.save(&file, format)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// Copies in pieces of 65536 bytes, so the whole file is never in memory. A read error or a short
// write cancels, and the target then stays as it was.
bool copyAtomically(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 16);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError) {
            out.cancelWriting();
            return false;
        }
        if (out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return false;
        }
    }
    return out.commit();
}

} // namespace

// The first call builds the instance, and the constructor may load an icon, so the QGuiApplication
// must exist by then.
IconManager* IconManager::GetInstance()
{
    static IconManager instance;
    return &instance;
}

IconManager::IconManager(QObject* parent)
    : QObject(parent)
    , m_fileIconLoader(new FileIconLoader(this))
{
    connect(m_fileIconLoader, &FileIconLoader::finished, this, &IconManager::fileIconReady);
    // The built-in system plug-in's website picture; null until that folder is installed.
    if (QFileInfo::exists(getIconWebsitDefPath()))
        m_websiteDefault = QIcon(getIconWebsitDefPath());
}

IconManager::~IconManager()
{
    // The connections are cut before the table is cleared: the fetchers are deleted later, by the
    // event loop, and must not call into a manager that is gone.
    for (const auto& fetcher : std::as_const(m_fetchers))
        fetcher->disconnect(this);
    m_fetchers.clear();
}

QString IconManager::getIconWebsitDefPath() const
{
    return DataPaths::dataRoot() + QStringLiteral("System/Plugins/com.tavelo.deck.system/Images/btn_website.png");
}

QIcon& IconManager::getIconWebsiteDef()
{
    return m_websiteDefault;
}

// The name carries no suffix; GetIcon appends ".png" or ".ico", and onFaviconFetched writes to the
// same ".png".
QString IconManager::getWebsiteIconPath(QString url)
{
    return imagesFolder() + calculateMD5(url);
}

// Only the key is tested. GetIcon leaves a null icon under a path it could not load or is still
// fetching, so true does not mean that a picture is ready.
bool IconManager::contains(QString path) const
{
    return m_icons.contains(path);
}

// Forgets the icon in memory only. A website's PNG stays on disk and answers the next GetIcon
// without a fetch.
void IconManager::removeIcon(QString path)
{
    m_icons.remove(path);
}

// The returned number is the one carried by the matching fileIconReady result, which lets a caller
// pair answers with requests.
quint64 IconManager::requestFileIcon(const QString& path)
{
    return m_fileIconLoader->request(path);
}

const QIcon& IconManager::GetIcon(const QString& requester, QString path, int width, int height)
{
    return GetIcon(requester, path, false, width, height);
}

// The reference points at a stored icon that a later load can replace, so a caller that wants to
// keep the picture should copy it. For a website not yet cached it refers to a null icon, and the
// real one arrives with faviconFetched.
const QIcon& IconManager::GetIcon(const QString& requester, QString path, bool reload, int width, int height)
{
    if (path == getIconWebsitDefPath())
        return m_websiteDefault;

    // A requester waits for one address at a time. Asking for another path drops the running
    // fetch, so a late answer for the old address is not delivered to it.
    const auto running = m_fetchers.constFind(requester);
    if (running != m_fetchers.constEnd() && running.value()->urlString() != path)
        releaseFetcher(requester);

    const bool alwaysRebuild = path.contains(QStringLiteral("TaveloDeck\\Version\\js"))
        || path.contains(QStringLiteral("TaveloDeck/Version/js"));
    // A null entry is no hit, so a path that failed before is tried again. Reload skips this table
    // only; a website's PNG on disk still answers below.
    if (!alwaysRebuild && !reload) {
        const auto cached = m_icons.constFind(path);
        if (cached != m_icons.constEnd() && !cached.value().isNull())
            return cached.value();
    }

    if (path.startsWith(QStringLiteral("http"))) {
        if (!isValidHttpHttpsUrl(path))
            return m_websiteDefault;
        const QString base = getWebsiteIconPath(path);
        const QString png = base + QStringLiteral(".png");
        const QString ico = base + QStringLiteral(".ico");
        // An icon file without a PNG beside it is converted once; later calls find the PNG.
        if (QFileInfo::exists(ico) && !QFileInfo::exists(png))
            saveImageAtomically(QImage(ico), png, "png");
        if (QFileInfo::exists(png)) {
            const QIcon icon(png);
            if (!icon.isNull()) {
                m_icons.insert(path, icon);
                return m_icons[path];
            }
        }
        // A fetcher still listed here is already working on this same URL, since any other was
        // released above, so repeated calls do not start a second download.
        if (!m_fetchers.contains(requester)) {
            auto fetcher = QSharedPointer<FaviconFetcher>(new FaviconFetcher(nullptr), &QObject::deleteLater);
            m_fetchers.insert(requester, fetcher);
            connect(fetcher.data(), &FaviconFetcher::faviconFetched, this,
                    [this, requester](const QString& url, const QImage& image) {
                        onFaviconFetched(requester, url, image);
                    });
            connect(fetcher.data(), &FaviconFetcher::faviconError, this,
                    [this, requester](const QString& url, const QString& message) {
                        onFaviconError(requester, url, message);
                    });
            // Fetching starts only after the table entry and both connections are in place, so
            // even an immediate answer finds its handlers.
            fetcher->fetchFavicon(path);
        }
        return m_icons[path];
    }

    QIcon icon;
    const QFileInfo info(path);
    const bool image = isImageFile(path);
    // The image suffix decides first, so a picture that carries execute permission is still loaded
    // as a picture and not as a program.
    if (image || !info.isExecutable()) {
        if (path.endsWith(QStringLiteral(".svg"))) {
            icon = QIcon(QPixmap(info.absoluteFilePath()));
        } else if (path.endsWith(QStringLiteral(".gif"))) {
            icon = QIcon(path);
        } else {
            QImage picture(path);
            // Only a request for 196 x 196 is fitted to the canvas; for other sizes the picture
            // keeps its own dimensions and the icon scales when drawn.
            if (!picture.isNull() && width == kStandardIconSide && height == kStandardIconSide
                && picture.size() != QSize(kStandardIconSide, kStandardIconSide))
                picture = scaleAndFitToSize(picture, QSize(kStandardIconSide, kStandardIconSide));
            if (!picture.isNull())
                icon = QIcon(QPixmap::fromImage(picture));
        }
    } else {
        const QString png = saveExeImg(path);
        if (!png.isEmpty())
            icon = QIcon(png);
    }
    // A failed load is not stored, so on a reload the earlier good icon stays and is returned.
    if (!icon.availableSizes().isEmpty())
        m_icons.insert(path, icon);
    // Loading a local path that contains "website" also replaces the default picture handed out
    // for websites.
    if (path.contains(QStringLiteral("website")))
        m_websiteDefault = m_icons[path];
    return m_icons[path];
}

// The icon is saved and stored before the signal goes out, so a receiver that calls GetIcon for
// this URL from its slot finds it in memory.
void IconManager::onFaviconFetched(const QString& requester, const QString& url, const QImage& image)
{
    const QImage normalised = scaleAndFitToSize(image, QSize(kStandardIconSide, kStandardIconSide));
    saveImageAtomically(normalised, getWebsiteIconPath(url) + QStringLiteral(".png"), "png");
    m_icons.insert(url, QIcon(QPixmap::fromImage(normalised)));
    emit faviconFetched(requester, url, m_icons.value(url));
    releaseFetcher(requester);
}

// The requester gets no signal on failure. The null entry remains, and with the fetcher released
// the next GetIcon starts a new attempt.
void IconManager::onFaviconError(const QString& requester, const QString& url, const QString& message)
{
    qCDebug(lcIcons) << url << "Get Icon error:" << message;
    releaseFetcher(requester);
}

void IconManager::releaseFetcher(const QString& requester)
{
    // The table's pointer deletes later, so a fetcher still inside its own signal survives it.
    const QSharedPointer<FaviconFetcher> fetcher = m_fetchers.take(requester);
    // take() gives a null pointer for a requester without a fetcher, so releasing twice does no
    // harm.
    if (fetcher)
        fetcher->disconnect(this);
}

// Small list icons live in a table of their own, so one application can have both a 196-pixel and
// a 32-pixel icon under the same path.
QIcon& IconManager::GetExeIcon(QString path)
{
    const auto cached = m_exeIcons.constFind(path);
    if (cached != m_exeIcons.constEnd() && !cached.value().isNull())
        return m_exeIcons[path];
    QIcon icon;
    if (QFileInfo(path).isExecutable()) {
        const QString png = saveExeImgEx(path);
        if (!png.isEmpty())
            icon = QIcon(png);
    }
    if (!icon.availableSizes().isEmpty())
        m_exeIcons.insert(path, icon);
    return m_exeIcons[path];
}

// Returns a path to a picture fit for the asked size: the original if it already matches, else a
// file in the images folder, or an empty string on failure.
QString IconManager::scaledImg(const QString& path, int width, int height, bool force)
{
    if (!isImageFile(path))
        return {};
    const QString suffix = QFileInfo(path).suffix();
    QImage image;
    if (suffix != QStringLiteral("ico")) {
        image = QImage(path);
        if (image.isNull())
            return {};
    } else {
        const QIcon icon(path);
        if (icon.isNull())
            return {};
        QSize chosen(-1, -1);
        for (const QSize& size : icon.availableSizes()) {
            // Both sides must grow for a size to replace the choice; starting at -1 x -1 lets the
            // first real size in.
            if (size.width() > chosen.width() && size.height() > chosen.height())
                chosen = size;
        }
        image = icon.pixmap(icon.actualSize(chosen)).toImage();
    }
    // The three suffixes are converted even at the right size, so callers get a PNG for them.
    const bool convert = force || image.width() != width || image.height() != height
        || suffix == QStringLiteral("tiff") || suffix == QStringLiteral("jfif") || suffix == QStringLiteral("webp");
    if (!convert)
        return path;

    // Cache files are named by the digest of the whole file (its identity, not just its head)
    // and, for converted pictures, by the size they were made for: two different files, or two
    // sizes of one file, never share a cache file.
    const QString identity = fileContentMD5(path);
    if (identity.isEmpty()) {
        qCDebug(lcIcons) << "Failed to load the original image.";
        return {};
    }
    const QString folder = imagesFolder();
    if (suffix != QStringLiteral("gif") && suffix != QStringLiteral("svg")) {
        const QString target = folder + identity + QStringLiteral("_%1x%2.png").arg(width).arg(height);
        // The cached file is decoded, not just looked up: a damaged one has another size and is
        // written anew.
        if (QImage(target).size() == QSize(width, height))
            return target;
        const QImage source = suffix == QStringLiteral("ico") ? image : QImage(path);
        if (source.isNull()) {
            qCDebug(lcIcons) << "Failed to load the original image.";
            return {};
        }
        if (!saveImageAtomically(scaleAndFitToSize(source, QSize(width, height)), target, "png")) {
            qCDebug(lcIcons) << "Failed to save the converted image.";
            return {};
        }
        return target;
    }

    // Animations and vector pictures are copied unchanged, because a PNG would keep one frame or
    // fixed pixels. A 300 x 200 GIF asked for at 196 x 196 therefore stays 300 x 200.
    const QString target = folder + identity + QLatin1Char('.') + suffix;
    // The name is the content's digest: an existing file of that name already holds this picture.
    if (QFileInfo::exists(target) && fileContentMD5(target) == identity) {
        qCDebug(lcIcons) << "Gif saved successfully.";
        return target;
    }
    if (!copyAtomically(path, target)) {
        qCDebug(lcIcons) << "Failed to save Gif.";
        return {};
    }
    qCDebug(lcIcons) << "Gif saved successfully.";
    return target;
}

// The bytes are read into memory, so the file is closed before playback. The buffer is a child of
// the movie and lives as long as it does; the movie has no parent and belongs to the caller. An
// unreadable file gives a null pointer.
QMovie* IconManager::getMovieForGifPath(QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    const QByteArray bytes = file.readAll();
    file.close();
    auto* movie = new QMovie();
    auto* buffer = new QBuffer(movie);
    buffer->setData(bytes);
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    return movie;
}
