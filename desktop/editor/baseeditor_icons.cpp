// The icon side of the editor frame: where a new key image comes from (file dialog, icon
// library, recent images, a drop), the custom-icon dialog, GIF preparation and storing the
// result into the action.
#include "baseeditor.h"
#include <QStandardPaths>
#include <filechooser.h>

#include "baseeditorform.h"
#include "common.h"
#include "commonutils.h"
#include "customicondialog.h"
#include "datapaths.h"
#include "devicemanager.h"
#include "editorlog.h"
#include "gifbounds.h"
#include "gifreadwriter.h"
#include "iconmanager.h"
#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"
#include "loadingdialog.h"
#include "pathcontainment.h"
#include "shellcontext.h"
#include "toastdialogimpl.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QSettings>
#include <QtConcurrent/QtConcurrentRun>

namespace {

// There is one fixed name, so each preparation replaces the GIF of the one before, and a prepared
// path is good only until the next run.
const QString kPreparedGifName = QStringLiteral("f77053bd-5f18-4632-ad84-b087101d9947.gif");
const QString kOpenKeyIconPath = QStringLiteral("OpenKeyIconPath");

// Returned by value although QSettings cannot be copied: the object is built directly in the
// caller's variable. Every user of the key must go through here to reach the same store.
QSettings keyIconSettings()
{
    return QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
}

// Goes by the last suffix only and ignores case: "A.GIF" counts as a GIF, "a.gif.png" does not.
// The content is not looked at.
bool isGif(const QString& path)
{
    return QFileInfo(path).suffix().compare(QStringLiteral("gif"), Qt::CaseInsensitive) == 0;
}

// Decodes the picture, so a file that merely has an image suffix fails here. That also makes it
// costly for large files.
bool loadsAsImage(const QString& path)
{
    return !path.isEmpty() && !QImage(path).isNull();
}

// The preparation itself, with the limits read beforehand on the GUI thread: it runs on the
// pool and must not call back into the editor.
QString prepareGif(const QString& path, const QSize& rect, int sizeKb)
{
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly)) {
        qCDebug(lcEditor) << "prepareGifForUse: cannot read" << path;
        return {};
    }
    // The limit arrives in KB and is compared in bytes: 300 becomes 307200.
    const qint64 limit = qint64(sizeKb) * 1024;
    const QByteArray resized = GifReadWriter::resizeWithGiflib(source.readAll(), rect.width(), rect.height(),
                                                               int(limit));
    // An empty path is the one failure signal of this function. The size is checked again here, so
    // nothing over the limit reaches the disk.
    if (resized.isEmpty() || resized.size() > limit)
        return {};
    const QString folder = DataPaths::dataRoot() + QStringLiteral("temp/");
    if (!QDir().mkpath(folder))
        return {};
    const QString target = folder + kPreparedGifName;
    // QSaveFile writes to a temporary file and puts it in place on commit, so a half-written GIF
    // never stands under the target name.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(resized) != resized.size() || !out.commit()) {
        // A failed save leaves an earlier file of that name untouched. It is removed so that the
        // previous GIF cannot be taken for this one.
        out.cancelWriting();
        QFile::remove(target);
        qCWarning(lcEditor) << "prepareGifForUse: cannot write" << target;
        return {};
    }
    return target;
}

}  // namespace

// Largest width and height of a key GIF. The value is both the target of the resizing and the
// bound of the check, so an override changes the two together.
QSize BaseEditor::gifRectSize() const
{
    return QSize(299, 299);
}

// In KB, unlike the byte counts it is compared with.
int BaseEditor::gifSize() const
{
    return 300;
}

int BaseEditor::getCustomIconWidgetType() const
{
    return CustomIconDialog::SquareIcon;
}

// updateIconFromCustom copes with an empty result and with the same path coming back; in both
// cases it copies the given file instead.
QString BaseEditor::scaledImg(const QString& path) const
{
    return IconManager::GetInstance()->scaledImg(path, 196, 196, true);
}

// Builds the same path as prepareGif, and the two must stay in step. It neither makes the folder
// nor checks that a GIF is there.
QString BaseEditor::preparedGifPath()
{
    return DataPaths::dataRoot() + QStringLiteral("temp/") + kPreparedGifName;
}

void BaseEditor::OnItemDoubleClickedPreview(bool fromIconLibrary)
{
    const QString icons = DataPaths::dataRoot() + QStringLiteral("Icons/");
    // The folder of the last key picture, else the installed icon packs. The packs' folder is
    // made when missing: a dialog started on a folder that is not there opens somewhere unrelated.
    QString start = keyIconSettings().value(kOpenKeyIconPath).toString();
    // The remembered folder may have been deleted or be on a drive that is gone, so it is tested
    // before use.
    if (start.isEmpty() || !QFileInfo(start).isDir()) {
        start = icons;
        if (!QDir().mkpath(start))
            qCWarning(lcEditor) << "OnItemDoubleClickedPreview: cannot make the icons folder" << start;
    }
    if (fromIconLibrary) {
        qCDebug(lcEditor) << "fromIconLibrary clicked:" << icons;
        emit sigIconLibraryWindowClicked();
        return;
    }
    const QString file = ::FileChooser::openFileName(
        window(), tr("Open"), start,
        tr("图像 (*.jpg *.jpeg *.png *.webp *.bmp *.xpm *.tiff *.icns *.ico *.jfif *.gif)"));
    if (file.isEmpty())
        return;
    setSelectedIcon(file, true);
}

// Goes straight to storing the icon, without the custom-icon dialog. The path is remembered even
// when it is empty or does not load.
void BaseEditor::OnImageFileSelect(const QString& path)
{
    m_selectedImagePath = path;
    if (!path.isEmpty())
        updateRecentlyImagesPath(path);
    if (loadsAsImage(path))
        updateIconFromCustom(path);
}

void BaseEditor::onUpdateIcon(const QString& path, bool isResetDefault)
{
    // A default icon goes into the action as it is; any other choice passes through the dialog
    // first.
    if (isResetDefault)
        updateIcon(path);
    else
        setSelectedIcon(path, true);
}

void BaseEditor::onApplyRecentIcon(const QString& path)
{
    if (!m_profile || path.isEmpty())
        return;
    // The folder memory stays as it was, since a recent image says nothing about where the user
    // last browsed.
    setSelectedIcon(path, false);
}

void BaseEditor::updateRecentlyImagesPath(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString folder = QFileInfo(path).absolutePath();
    // Folders differing only in case count as the same, so "C:/Pics" followed by "c:/pics" does
    // not bother the device manager again.
    if (m_recentlyImagesPath.isEmpty() || m_recentlyImagesPath.compare(folder, Qt::CaseInsensitive) != 0) {
        m_recentlyImagesPath = folder;
        DeviceManager::instance().setRecentlyImagesPath(folder);
    }
    QSettings settings = keyIconSettings();
    // The stored folder is stricter than the one in memory: a file that does not load changes
    // m_recentlyImagesPath but not the start folder of the next file dialog.
    if (loadsAsImage(path) && settings.value(kOpenKeyIconPath).toString() != folder)
        settings.setValue(kOpenKeyIconPath, folder);
}

CustomIconDialog* BaseEditor::ensureCustomIconDialog()
{
    // The pointer turns null by itself when the dialog is destroyed. The next call then makes a
    // new one and connects it again.
    if (!m_customIconDialog) {
        m_customIconDialog = m_iconDialogFactory ? m_iconDialogFactory(this) : new CustomIconWidgetPort(this);
        connect(m_customIconDialog.data(), &CustomIconDialog::sigSaveImage, this, &BaseEditor::updateIconFromCustom);
    }
    return m_customIconDialog;
}

void BaseEditor::setSelectedIcon(const QString& path, bool rememberFolder)
{
    if (rememberFolder)
        updateRecentlyImagesPath(path);
    // GIFs branch off first because they are resized on the pool, while other images go to the
    // dialog at once.
    if (isGif(path)) {
        if (!acceptsGif(path))
            return;
        CustomIconDialog* dialog = ensureCustomIconDialog();
        dialog->setType(getCustomIconWidgetType());
        dialog->setGifProcessing(true);
        dialog->dialog()->show();
        // The dialog may be destroyed while the pool works, hence the null check before it is
        // used. The callback is kept in a member, so it does not outlive the editor.
        prepareGifForUseAsync(path, [this](const QString& prepared) {
            stopGifLoading();
            if (!m_customIconDialog)
                return;
            if (!prepared.isEmpty()) {
                m_customIconDialog->setImage(prepared);
                m_customIconDialog->setGifProcessing(false);
            } else {
                m_customIconDialog->dialog()->close();
                showGifExceedsLimitMessage();
            }
        });
        startGifLoading();
        return;
    }
    if (path.isEmpty())
        return;
    if (!loadsAsImage(path)) {
        qCDebug(lcEditor) << "[BaseEditor::OnItemDoubleClickedPreview] 图像加载失败，处理错误逻辑:" << path;
        return;
    }
    CustomIconDialog* dialog = ensureCustomIconDialog();
    dialog->setType(getCustomIconWidgetType());
    dialog->setImage(path);
    dialog->dialog()->show();
}

void BaseEditor::prepareGifForUseAsync(const QString& path, GifCallback callback)
{
    // A function already running cannot be interrupted by cancel, so the wait lasts until it
    // returns. Without it two runs could write the same target file.
    if (m_gifWatcher->isRunning()) {
        m_gifWatcher->cancel();
        m_gifWatcher->waitForFinished();
    }
    m_gifCallback = std::move(callback);
    // The limits are virtual and are read here, then captured by value, so the pool thread never
    // touches the editor.
    const QSize rect = gifRectSize();
    const int sizeKb = gifSize();
    m_gifWatcher->setFuture(QtConcurrent::run(QThreadPool::globalInstance(),
                                              [path, rect, sizeKb] { return prepareGif(path, rect, sizeKb); }));
}

// Does the same work on the caller's thread and writes the same target file as the asynchronous
// way.
QString BaseEditor::prepareGifForUse(const QString& path) const
{
    return prepareGif(path, gifRectSize(), gifSize());
}

void BaseEditor::onGifPrepared()
{
    const QFuture<QString> future = m_gifWatcher->future();
    // A cancelled run may have no result, and asking for one would be an error; it is reported as
    // an empty path, like a failure.
    const QString result = future.resultCount() > 0 ? future.result() : QString();
    if (!m_gifCallback)
        return;
    // Taken out first: the callback runs once, even when it starts another preparation.
    const GifCallback callback = std::move(m_gifCallback);
    // A moved-from function object has no defined content, so it is emptied explicitly for the
    // check above to hold next time.
    m_gifCallback = nullptr;
    callback(result);
}

void BaseEditor::startGifLoading()
{
    if (!m_loadingDialog) {
        m_loadingDialog = new LoadingDialog(this);
        m_loadingDialog->setObjectName(QStringLiteral("gif_loading"));
    }
    m_loadingDialog->start(30000);
}

void BaseEditor::stopGifLoading()
{
    if (m_loadingDialog)
        m_loadingDialog->stop();
}

// The limit itself still passes: with 300 KB, 307200 bytes are accepted and 307201 are not.
bool BaseEditor::CheckGifSizeExceedsLimit(const QString& path) const
{
    return QFileInfo(path).size() > qint64(gifSize()) * 1024;
}

// One side over the limit is enough: against 299x299, a GIF of 300x100 exceeds it.
bool BaseEditor::CheckGifRectSizeExceedsLimit(const QString& path) const
{
    const QSize size = CommonUtils::getGifRectSize(path);
    const QSize limit = gifRectSize();
    return size.width() > limit.width() || size.height() > limit.height();
}

bool BaseEditor::CheckGifExceedsLimit(const QString& path) const
{
    return CheckGifSizeExceedsLimit(path) || CheckGifRectSizeExceedsLimit(path);
}

void BaseEditor::showGifExceedsLimitMessage() const
{
    const QSize limit = gifRectSize();
    const QString rect = QStringLiteral("%1x%2").arg(limit.width()).arg(limit.height());
    showMessage(tr("图片不符规格，请使用：≤%1像素，≤%2KB").arg(rect, QString::number(gifSize())));
}

void BaseEditor::showMessage(const QString& text)
{
    auto* toast = new ToastDialogImpl(ToastText, ToastLayoutStandard, nullptr);
    toast->setObjectName(QStringLiteral("editor_toast"));
    toast->setAutoClose(4000);
    toast->setContent(text);
    // The toast goes by itself when its time is up.
    toast->exec();
}

bool BaseEditor::acceptsGif(const QString& path) const
{
    // Its descriptors are read before anything is decoded: a GIF too large to decode is refused
    // where it was chosen.
    if (GifBounds::acceptsFile(path, "BaseEditor"))
        return true;
    showMessage(tr("此 GIF 过大，无法打开，请选择尺寸更小或帧数更少的图片"));
    return false;
}

void BaseEditor::updateIconFromCustom(const QString& path)
{
    if (isGif(path)) {
        // A library GIF is kept as it is, so every key view would decode it.
        if (QFileInfo::exists(path) && acceptsGif(path))
            updateIcon(path);
        return;
    }
    const QString scaled = scaledImg(path);
    // Only a key-sized copy made for us may be moved; a file handed in is always copied.
    const bool ownCopy = !scaled.isEmpty() && QFileInfo(scaled).absoluteFilePath() != QFileInfo(path).absoluteFilePath();
    const QString source = ownCopy ? scaled : path;
    const QFileInfo sourceInfo(source);
    if (!sourceInfo.exists())
        return;
    // The "user_" copy lives in the application's data, never beside a file of the user's.
    const QString root = DataPaths::dataRoot();
    QString folder = sourceInfo.absolutePath();
    if (!PathContainment::isPathInside(folder, root)) {
        folder = root + QStringLiteral("Images");
        QDir().mkpath(folder);
    }
    const QString target = QStringLiteral("%1/%2%3").arg(folder, QStringLiteral("user_"), sourceInfo.fileName());
    // Neither rename nor copy overwrites an existing file in Qt, so an older copy has to go first.
    // The prefix makes the target name differ from the source name, so the source is not what gets
    // removed.
    if (QFileInfo::exists(target))
        QFile::remove(target);
    if (ownCopy) {
        if (!QFile::rename(source, target))
            QFile::copy(source, target);
    } else {
        QFile::copy(source, target);
    }
    // Judged by the file being there rather than by the return values, which covers the rename,
    // its fallback and the plain copy alike.
    if (!QFileInfo::exists(target)) {
        qCWarning(lcEditor) << "[BaseEditor::updateIconFromCustom] failed to persist icon:" << source << target;
        return;
    }
    updateIcon(target);
}

void BaseEditor::updateIcon(const QString& path)
{
    if (!m_profile)
        return;
    // The edited state is first mapped to the state that holds its icon; the update and the recent
    // list must both use the mapped one.
    const int state = m_profile->editorIconState(m_currentState);
    m_profile->updateIcon(path, 2, state, true);
    ItemBeanProfileManager::instance()->updateProfileToDeck(m_profile, DeckSyncPolicy::Allow);
    if (ShellContext* context = Common::getShellContext())
        context->addRecentImagePath(m_profile->getDefaultIconPath(state));
}

void BaseEditor::onResetToDefaultIcon()
{
    if (!m_profile)
        return;
    const int state = m_profile->editorIconState(m_currentState);
    // Read before the reset, because it names the icon that the reset gives up.
    const QString forget = m_profile->isDefaultIcon(state) ? QString() : m_profile->getDefaultIconPath(state);
    m_profile->resetDefaultIcon(state);
    if (ShellContext* context = Common::getShellContext())
        context->removeRecentImagePath(forget);
}
