/*
 * Loads a picture from a file or a grid item into the editor area, mirrors it in the preview and
 * turns it into an ImageItemData on saving. m_format decides the path: a still picture is rendered
 * and encoded at once, while a GIF keeps its raw bytes in m_gifData and is resized on a pool
 * thread, with onGifProcessFinished() sending the result. Every load ends in applyButtonStates(),
 * which reads the format and the area's content and so has to run after both are set. m_index
 * passes through untouched from the caller to imageFinished.
 */
#include "imageeditordialog.h"

#include "imageeditorresources.h"
#include "editortext.h"

#include "imageeditorarea.h"
#include "imagepreviewarea.h"

#include <gifbounds.h>
#include <gifreadwriter.h>
#include <itemtextlabel.h>
#include <loadingdialog.h>
#include <filechooser.h>
#include <tikoralocale.h>
#include <toastdialogimpl.h>
#include <tvpushbutton.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

namespace {

TvPushButton* iconButton(const QString& icon, QWidget* parent)
{
    auto* button = new TvPushButton(parent);
    button->initStyleV5();
    button->setIcon(QIcon(icon));
    return button;
}

} // namespace

ImageEditorDialog::ImageEditorDialog(QWidget* parent) : QDialog(parent)
{
    // Has to come before the buttons are built, since their icons are read from these resources.
    ensureImageEditorResources();
    setWindowTitle(tikoraText("图片编辑"));
    setFixedSize(450, 250);
    setWindowFlags(windowFlags() | Qt::CustomizeWindowHint);
    setStyleSheet(QStringLiteral("background-color: #313338; "));

    auto* mainLayout = new QHBoxLayout(this);
    mainLayout->setSpacing(24);
    mainLayout->setContentsMargins(20, 0, 20, 0);

    auto* left = new QWidget(this);
    left->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setSpacing(10);
    leftLayout->setContentsMargins(0, 20, 0, 20);
    auto* editTitle = new ItemTextLabel(tikoraText("修改图片"), left);
    editTitle->initStyleV7();
    leftLayout->addWidget(editTitle);
    m_editorArea = new ImageEditorArea(left);
    leftLayout->addWidget(m_editorArea);
    auto* zoomRow = new QHBoxLayout;
    zoomRow->setSpacing(24);
    zoomRow->addStretch();
    m_zoomInButton = iconButton(QStringLiteral(":/resource/images/zoom_in.svg"), left);
    m_zoomOutButton = iconButton(QStringLiteral(":/resource/images/zoom_out.svg"), left);
    m_fitButton = iconButton(QStringLiteral(":/resource/images/fit.svg"), left);
    zoomRow->addWidget(m_zoomInButton);
    zoomRow->addWidget(m_zoomOutButton);
    zoomRow->addWidget(m_fitButton);
    zoomRow->addStretch();
    leftLayout->addLayout(zoomRow);
    leftLayout->addStretch();
    auto* actionRow = new QHBoxLayout;
    actionRow->setSpacing(16);
    actionRow->addStretch();
    m_cancelButton = new TvPushButton(tikoraText("取消"), left);
    m_cancelButton->initStyleV4();
    m_saveButton = new TvPushButton(tikoraText("保存"), left);
    m_saveButton->initStyle();
    actionRow->addWidget(m_cancelButton);
    actionRow->addWidget(m_saveButton);
    actionRow->addStretch();
    leftLayout->addLayout(actionRow);

    auto* right = new QWidget(this);
    right->setStyleSheet(QStringLiteral("background-color: transparent; border: none;"));
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setSpacing(0);
    rightLayout->setContentsMargins(0, 20, 0, 20);
    auto* previewTitle = new ItemTextLabel(tikoraText("图片预览"), right);
    previewTitle->setStyleSheet(editTitle->styleSheet());
    rightLayout->addWidget(previewTitle);
    rightLayout->addSpacing(12);
    m_previewArea = new ImagePreviewArea(right);
    rightLayout->addWidget(m_previewArea);
    rightLayout->addSpacing(20);
    auto* uploadRow = new QHBoxLayout;
    uploadRow->setSpacing(8);
    uploadRow->addStretch();
    m_uploadButton = new TvPushButton(tikoraText("重新上传"), right);
    m_uploadButton->initStyleV4();
    uploadRow->addWidget(m_uploadButton);
    uploadRow->addStretch();
    rightLayout->addLayout(uploadRow);
    rightLayout->addStretch();

    mainLayout->addStretch();
    mainLayout->addWidget(left);
    mainLayout->addWidget(new VLine(this));
    mainLayout->addWidget(right);
    mainLayout->addStretch();

    // Dragging and wheel zooming in the area send no signal, so the preview is refreshed by
    // polling ten times a second. The button handlers refresh it themselves and need not wait for
    // the next tick.
    m_previewTimer = new QTimer(this);
    m_previewTimer->setInterval(100);
    connect(m_zoomInButton, &QPushButton::clicked, this, &ImageEditorDialog::onZoomInClicked);
    connect(m_zoomOutButton, &QPushButton::clicked, this, &ImageEditorDialog::onZoomOutClicked);
    connect(m_fitButton, &QPushButton::clicked, this, &ImageEditorDialog::onFitClicked);
    connect(m_cancelButton, &QPushButton::clicked, this, &QDialog::close);
    connect(m_saveButton, &QPushButton::clicked, this, &ImageEditorDialog::onSaveClicked);
    connect(m_uploadButton, &QPushButton::clicked, this, &ImageEditorDialog::onUploadClicked);
    connect(m_previewTimer, &QTimer::timeout, this, &ImageEditorDialog::updatePreview);
    m_previewTimer->start();

    // No picture is loaded yet, so this starts with zooming, fitting and saving disabled.
    applyButtonStates();
}

ImageEditorDialog::~ImageEditorDialog()
{
    // A resize may still be running. It works on its own copies of the bytes and the size, so it
    // can end after the dialog; only its notification has to be cut off.
    if (m_gifWatcher)
        m_gifWatcher->disconnect(this);
}

void ImageEditorDialog::applyButtonStates()
{
    // A GIF is saved whole, so moving or zooming it would have no effect on the result; it can
    // only be saved or exchanged. After a refused GIF the format is back to PNG and the area is
    // empty, which disables saving as well.
    const bool still = m_format != QLatin1String("GIF");
    m_editorArea->setInteractionEnabled(still);
    const bool zoomable = still && m_editorArea->hasImage();
    m_zoomInButton->setEnabled(zoomable);
    m_zoomOutButton->setEnabled(zoomable);
    m_fitButton->setEnabled(zoomable);
    m_saveButton->setEnabled(m_editorArea->hasImage());
}

void ImageEditorDialog::updatePreview()
{
    // While a GIF plays, the preview runs a movie of its own, and setPreviewPixmap() would release
    // it.
    if (!m_editorArea->isPlayingGif())
        m_previewArea->setPreviewPixmap(m_editorArea->scaledVisiblePixmap());
}

void ImageEditorDialog::setImage(const QString& path)
{
    // Only this entry point resets the index. loadFile() leaves it alone, so a file uploaded while
    // a grid picture is being modified is still handed back under that picture's index.
    m_index = -1;
    loadFile(path);
}

bool ImageEditorDialog::acceptGif(const QByteArray& bytes)
{
    // Empty bytes pass without a notice, because nothing was too large: the callers hand them on
    // to the area and the preview, which both clear themselves.
    if (bytes.isEmpty() || GifBounds::accepts(bytes, "ImageEditorDialog"))
        return true;
    // Everything is emptied before the notice is shown, so no earlier picture stays behind that
    // could be saved in place of the refused one.
    m_refused = true;
    m_gifData.clear();
    m_format = QStringLiteral("PNG");
    m_editorArea->clearImage();
    m_previewArea->clearPreview();
    auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, nullptr);
    toast->setObjectName(QStringLiteral("gifRefusedToast"));
    toast->setAutoClose(4000);
    toast->setContent(tikoraText("此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片"));
    toast->exec();
    return false;
}

void ImageEditorDialog::loadFile(const QString& path)
{
    m_refused = false;
    m_gifData.clear();
    m_format = QStringLiteral("PNG");
    if (path.isEmpty()) {
        m_editorArea->clearImage();
        m_previewArea->clearPreview();
        applyButtonStates();
        return;
    }
    const QString detected = QString::fromLatin1(TikoraLocale::getImageFormatFromByteArray(path)).toUpper();
    // Held in upper case, as the comparisons with GIF, JPEG and JPG expect. When no format is
    // detected, PNG stays and the file is tried as a still picture; if it cannot be decoded, the
    // null pixmap clears the area and saving is disabled.
    if (!detected.isEmpty())
        m_format = detected;
    if (m_format != QLatin1String("GIF")) {
        m_editorArea->setImage(QPixmap(path));
        // Works only after setImage(), which has released any earlier movie; until then
        // updatePreview() would take the area for a playing GIF and do nothing.
        updatePreview();
    } else {
        QFile file(path);
        // A file that cannot be opened leaves m_gifData empty, which ends in a cleared area and a
        // disabled save button.
        if (file.open(QIODevice::ReadOnly))
            m_gifData = file.readAll();
        if (acceptGif(m_gifData)) {
            m_editorArea->setAnimatedImage(m_gifData);
            m_previewArea->setAnimatedPreview(m_gifData);
        }
    }
    applyButtonStates();
}

void ImageEditorDialog::setImageItem(const ImageItemData& item, int index)
{
    m_index = index;
    m_refused = false;
    // An item without data opens an empty editor but keeps its index, so a picture uploaded next
    // is returned for that same position.
    if (item.base64.isEmpty()) {
        m_gifData.clear();
        m_format = QStringLiteral("PNG");
        m_editorArea->clearImage();
        m_previewArea->clearPreview();
    } else {
        m_format = item.format.isEmpty() ? QStringLiteral("PNG") : item.format.toUpper();
        QString format;
        if (item.format.compare(QLatin1String("GIF"), Qt::CaseInsensitive) == 0) {
            m_gifData = TikoraLocale::base64ToByteArray(item.base64, format);
            if (acceptGif(m_gifData)) {
                m_editorArea->setAnimatedImage(m_gifData);
                m_previewArea->setAnimatedPreview(m_gifData);
            }
        } else {
            m_gifData.clear();
            m_editorArea->setImage(QPixmap::fromImage(TikoraLocale::base64ToQImage(item.base64, format)));
            updatePreview();
        }
    }
    applyButtonStates();
}

void ImageEditorDialog::onUploadClicked()
{
    QString folder = TikoraLocale::instance()->m_lastImageDir;
    if (folder.isEmpty())
        folder = QDir::homePath();
    const QString path =
        FileChooser::openFileName(this, tikoraText("选择图片"), folder, TikoraLocale::imageFileFilter());
    // A cancelled choice keeps the current picture and the remembered folder.
    if (path.isEmpty())
        return;
    // Stored before loading, so the next choice starts in this folder even if the file is then
    // refused.
    TikoraLocale::instance()->m_lastImageDir = QFileInfo(path).absolutePath();
    loadFile(path);
}

void ImageEditorDialog::onZoomInClicked()
{
    m_editorArea->zoomIn();
    updatePreview();
}

void ImageEditorDialog::onZoomOutClicked()
{
    m_editorArea->zoomOut();
    updatePreview();
}

void ImageEditorDialog::onFitClicked()
{
    m_editorArea->fitToArea();
    updatePreview();
}

void ImageEditorDialog::onSaveClicked()
{
    if (!m_editorArea->hasImage())
        return;

    if (m_format != QLatin1String("GIF") || m_gifData.isEmpty()) {
        // The area and the target have the same proportions (208 / 64 = 52 / 16 = 3.25), so
        // keeping the aspect ratio still gives exactly 52 x 16. Changing one size without the
        // other would yield a smaller picture.
        const QImage image = m_editorArea->scaledVisiblePixmap()
                                 .scaled(m_targetSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                 .toImage();
        // The clock takes PNG and JPEG pictures: a JPEG stays JPEG, anything else (BMP, WebP, a
        // GIF without its bytes) is stored as PNG rather than under a name it was not encoded in.
        const bool jpeg = m_format == QLatin1String("JPEG") || m_format == QLatin1String("JPG");
        const QByteArray format = jpeg ? QByteArrayLiteral("JPEG") : QByteArrayLiteral("PNG");
        ImageItemData item;
        // The new picture carries no protocol index, as those count from 1; the position it
        // belongs to travels separately as m_index.
        item.index = -1;
        item.enable = true;
        item.format = QString::fromLatin1(format);
        item.base64 = TikoraLocale::qimageToBase64(image, format.constData());
        emit imageFinished(item, m_index);
        return;
    }

    // Created and connected once and reused by later saves; a second connection would deliver each
    // result twice.
    if (!m_gifWatcher) {
        m_gifWatcher = new QFutureWatcher<QByteArray>(this);
        connect(m_gifWatcher, &QFutureWatcher<QByteArray>::finished, this, &ImageEditorDialog::onGifProcessFinished);
    }
    if (!m_loading)
        m_loading = new LoadingDialog(this);
    // Copies for the pool thread: the job touches no member, so loading another picture or closing
    // the dialog cannot disturb it.
    const QByteArray bytes = m_gifData;
    const QSize size = m_targetSize;
    m_gifWatcher->setFuture(QtConcurrent::run([bytes, size] {
        return GifReadWriter::resizeWithGiflib(bytes, size.width(), size.height(), kGifByteLimit);
    }));
    m_loading->start(30000);
}

void ImageEditorDialog::onGifProcessFinished()
{
    // Taken down before the result is examined, so that a failed resize ends the waiting display
    // too. The next GIF save creates a new one.
    if (m_loading) {
        m_loading->stop();
        m_loading->deleteLater();
        m_loading = nullptr;
    }
    const QByteArray result = m_gifWatcher ? m_gifWatcher->result() : QByteArray();
    // No signal is sent on failure, so the receiver does not close the dialog and the picture
    // stays loaded for another attempt.
    if (result.isEmpty()) {
        qCDebug(lcTikoraImages) << "GIF 处理失败或结果为空";
        return;
    }
    ImageItemData item;
    item.index = -1;
    item.enable = true;
    item.format = QStringLiteral("GIF");
    item.base64 = TikoraLocale::byteArrayToBase64(result, QStringLiteral("gif"));
    emit imageFinished(item, m_index);
}

void ImageEditorDialog::showEvent(QShowEvent* event)
{
    // The constructor has already started the timer, so this matters when the dialog is shown
    // again after hideEvent() stopped it.
    if (!m_previewTimer->isActive())
        m_previewTimer->start();
    QDialog::showEvent(event);
}

void ImageEditorDialog::hideEvent(QHideEvent* event)
{
    // Rendering the area ten times a second is wasted while nobody sees the preview.
    if (m_previewTimer->isActive())
        m_previewTimer->stop();
    QDialog::hideEvent(event);
}
