#pragma once

#include "fileiconloader.h"

#include <QHash>
#include <QIcon>
#include <QImage>
#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QUrl>

class FaviconFetcher;
class QMovie;

// http or https, valid, with a host.
bool isValidHttpHttpsUrl(const QString& text);

// The application's single source of icons for keys, actions and lists: turns paths and web
// addresses into icons, keeps them in memory, and keeps converted images as PNG files under
// "Images/" below the data root.
class IconManager : public QObject
{
    Q_OBJECT

public:
    static IconManager* GetInstance();

    explicit IconManager(QObject* parent = nullptr);
    ~IconManager() override;

    // Lookup and caches.
    const QIcon& GetIcon(const QString& requester, QString path, bool reload, int width, int height);
    const QIcon& GetIcon(const QString& requester, QString path, int width, int height);
    QIcon& GetExeIcon(QString path);
    QString getWebsiteIconPath(QString url);
    QString getIconWebsitDefPath() const;
    QIcon& getIconWebsiteDef();
    bool contains(QString path) const;
    void removeIcon(QString path);
    quint64 requestFileIcon(const QString& path);
    QString scaledImg(const QString& path, int width, int height, bool force);
    QMovie* getMovieForGifPath(QString& path);

    // Conversion and file utilities; they keep no state.
    static QString calculateMD5(const QString& text);
    // MD5 of a file's whole content (32 lower-case hex digits); empty when it cannot be read.
    static QString fileContentMD5(const QString& path);
    static bool isImageFile(const QString& path);
    static bool checkFileExistence(const QString& path);
    QString saveExeImg(const QString& path);
    QString saveExeImgEx(const QString& path);
    QString saveIcoImg(const QString& path);
    QString parseUrlFiletoImg(const QString& path);
    QUrl parseUrlFileToUrl(const QString& path);
    QImage convertIcoToPng(const QString& path, int width, int height);
    static QImage convertToPngAndResize(const QImage& image, int width, int height);
    static QImage scaleAndFitToSize(const QImage& image, const QSize& size);
    static QImage adjustWebsiteIcon(const QImage& image, const QSize& smallSize, const QSize& size);
    QPixmap createRoundedPixmapFromPath(const QString& path, int radius, const QSize& size);
    QPixmap createRoundedPixmapFromPath(QPixmap& pixmap, int radius, const QSize& size);
    QPixmap getRoundedPixmap(const QIcon& icon, const QSize& size, int radius);
    QPixmap roundedPixmap(const QPixmap& pixmap, int radius);
    static void processJson(QJsonObject& object);
    static QString readVersionFromFile(const QString& path);
    static bool shouldUpdate(const QString& current, const QString& candidate);

    // The folder of the disk cache: data root + "Images/".
    static QString imagesFolder();

signals:
    void faviconFetched(const QString& requester, const QString& url, const QIcon& icon);
    void fileIconReady(const IconExtractionResult& result);

private:
    void onFaviconFetched(const QString& requester, const QString& url, const QImage& image);
    void onFaviconError(const QString& requester, const QString& url, const QString& message);
    void releaseFetcher(const QString& requester);

    QMap<QString, QIcon> m_icons;
    QMap<QString, QIcon> m_exeIcons;
    QIcon m_websiteDefault;
    QHash<QString, QSharedPointer<FaviconFetcher>> m_fetchers;
    FileIconLoader* m_fileIconLoader = nullptr;
};
