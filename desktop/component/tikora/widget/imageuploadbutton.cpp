#include "imageuploadbutton.h"

#include "imageeditorresources.h"

#include <filechooser.h>
#include <tikoralocale.h>

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

QString firstImageFile(const QMimeData* mime)
{
    if (!mime || !mime->hasUrls())
        return {};
    const QList<QUrl> urls = mime->urls();
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        if (ImageUploadButton::isImageFile(path))
            return path;
    }
    return {};
}

} // namespace

ImageUploadButton::ImageUploadButton(QWidget* parent) : QPushButton(parent)
{
    ensureImageEditorResources();
    setObjectName(QStringLiteral("imageUploadButton"));
    setFixedSize(114, 32);
    setAcceptDrops(true);
    setCursor(Qt::PointingHandCursor);
    setIcon(QIcon(QStringLiteral(":/resource/images/upload.svg")));
    setIconSize(QSize(20, 20));
    setStyleSheet(QStringLiteral("#imageUploadButton { background-color: #18191B; border: none; border-radius: 4px;"
                                 " color: #FFFFFF; }"
                                 "#imageUploadButton:hover, #imageUploadButton:pressed { background-color: #252528; }"));
    connect(this, &QPushButton::clicked, this, &ImageUploadButton::selectImage);
}

void ImageUploadButton::selectImage()
{
    const QString path = FileChooser::openFileName(
        this, QCoreApplication::translate("TikoraStrTranslations", "选择图片"), TikoraLocale::instance()->m_lastImageDir,
        TikoraLocale::imageFileFilter());
    if (path.isEmpty())
        return;
    setImage(path);
    emit imageSelected(path);
}

void ImageUploadButton::setImage(const QString& path)
{
    m_imagePath = path;
    if (!path.isEmpty())
        TikoraLocale::instance()->m_lastImageDir = QFileInfo(path).absolutePath();
}

bool ImageUploadButton::isImageFile(const QString& path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    const QString suffix = info.suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg")
        || suffix == QLatin1String("gif");
}

void ImageUploadButton::dragEnterEvent(QDragEnterEvent* event)
{
    if (!firstImageFile(event->mimeData()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void ImageUploadButton::dragMoveEvent(QDragMoveEvent* event)
{
    event->acceptProposedAction();
}

void ImageUploadButton::dragLeaveEvent(QDragLeaveEvent* event)
{
    event->accept();
}

void ImageUploadButton::dropEvent(QDropEvent* event)
{
    const QString path = firstImageFile(event->mimeData());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    setImage(path);
    event->acceptProposedAction();
    emit imageSelected(path);
}
