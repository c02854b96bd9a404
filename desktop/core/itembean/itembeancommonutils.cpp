/*
 * Builds data paths, makes ids, handles files and movies, asks before a replacement and classifies
 * action ids. The paths nest, so a change to the root moves the image, temp and profile folders
 * together. A movie loaded here carries its file's bytes in a buffer, from which a later save
 * writes them out again. Nothing is kept between calls except the prompt's setting, which lives in
 * QSettings. Renaming and removing only log a failure, while copying a directory also returns it.
 */
#include "itembeancommonutils.h"

#include "itembeanlog.h"
#include <iconmanager.h>

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QMovie>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

// Swaps the last component of Qt's data location for Tavelo: /a/b/App becomes /a/b/Tavelo/. The
// slash at the end is needed, because appdataPath appends to the result directly.
QString ItemBeanCommonUtils::appdataPathEx()
{
    QString location = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    const int slash = location.lastIndexOf(QLatin1Char('/'));
    const QString parent = slash >= 0 ? location.left(slash + 1) : QString();
    return parent + QStringLiteral("Tavelo/");
}

QString ItemBeanCommonUtils::appdataPath()
{
    return appdataPathEx() + QStringLiteral("TaveloDeck/");
}

QString ItemBeanCommonUtils::appdataImagePath()
{
    return appdataPath() + QStringLiteral("Images/");
}

QString ItemBeanCommonUtils::appdataTempFilePath()
{
    return appdataPath() + QStringLiteral("TempData/");
}

QString ItemBeanCommonUtils::profileFolderPath()
{
    return appdataPath() + QStringLiteral("ProfilesV2");
}

QString ItemBeanCommonUtils::createUuidWithoutBraces()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString ItemBeanCommonUtils::createUuidId128()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

// QFile::rename does not overwrite, so a file already at the new name makes the rename fail; both
// files then stay as they were.
void ItemBeanCommonUtils::renameFile(const QString& from, const QString& to)
{
    if (!QFile::exists(from)) {
        qCDebug(lcItemBean) << "File does not exist:" << from;
        return;
    }
    if (!QFile::rename(from, to))
        qCDebug(lcItemBean) << "Failed to rename file:" << from << "to" << to;
}

// A folder that does not exist counts as removed, since removeRecursively returns true for it.
void ItemBeanCommonUtils::removeFolder(const QString& path)
{
    if (!QDir(path).removeRecursively())
        qCDebug(lcItemBean) << "Failed to remove folder:" << path;
}

void ItemBeanCommonUtils::removeFile(const QString& path)
{
    if (!QFile::remove(path))
        qCDebug(lcItemBean) << "Failed to remove file:" << path;
}

// Copies the tree recursively and stops at the first failure, leaving what was already copied in
// place. QFile::copy does not overwrite, so a file that already exists in the target fails the
// copy, while an existing directory is merged into.
bool ItemBeanCommonUtils::copyDirectory(const QString& from, const QString& to)
{
    QDir target(to);
    if (!target.exists() && !QDir().mkpath(to)) {
        qCDebug(lcItemBean) << to << "is not exist, failed to create";
        return false;
    }
    const QFileInfoList entries =
        QDir(from).entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QFileInfo& entry : entries) {
        const QString dest = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir()) {
            // A failed sub-copy is a failed copy: the caller must not take a half tree as done.
            if (!copyDirectory(entry.absoluteFilePath(), dest))
                return false;
            continue;
        }
        if (!QFile::copy(entry.absoluteFilePath(), dest)) {
            qCDebug(lcItemBean) << "failed to copy" << entry.absoluteFilePath() << "to" << dest;
            return false;
        }
    }
    return true;
}

// Reads the whole file into memory, so the movie no longer needs the file once this returns.
QSharedPointer<QMovie> ItemBeanCommonUtils::getMovie(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    auto movie = QSharedPointer<QMovie>::create();
    // The movie is the buffer's parent and deletes it, so the device lives as long as the movie
    // that reads from it. The data is set before the open, since QBuffer ignores setData while it
    // is open.
    auto* buffer = new QBuffer(movie.data());
    buffer->setData(file.readAll());
    buffer->open(QIODevice::ReadOnly);
    movie->setDevice(buffer);
    return movie;
}

// Writes the movie's source bytes rather than a rendered frame, and leaves the read position
// alone, because the movie may still be playing from the device.
void ItemBeanCommonUtils::movieSave(const QSharedPointer<QMovie>& movie, const QString& path)
{
    if (!movie || !movie->device())
        return;
    QIODevice* device = movie->device();
    if (auto* buffer = qobject_cast<QBuffer*>(device)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        file.write(buffer->data());
        return;
    }
    if (auto* source = qobject_cast<QFile*>(device)) {
        QFile::copy(source->fileName(), path);
        return;
    }
    // Any other device: nothing is written, we cannot re-read it without disturbing the movie.
}

// True means go ahead with the replacement. Once the setting holds false the answer is true at
// once and no box opens; a missing setting counts as true, so the box is shown.
bool ItemBeanCommonUtils::showReplaceWindow(QWidget* parent)
{
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    if (!settings.value(QStringLiteral("msgbox_show_again"), true).toBool())
        return true;

    QMessageBox box(parent);
    box.setStyleSheet(QStringLiteral(
        "QMessageBox {background-color: rgb(49, 51, 56); color: rgb(230,230,230);}"
        "QPushButton {background-color: rgb(60,60,60); color: rgb(230,230,230);border: 0px; "
        "width: 80px; height: 25px; margin-left: 20px; margin-right: 20px; margin-bottom: 15px;}"
        "QPushButton:hover{background-color: rgb(110,110,110);}"
        "QLabel#qt_msgbox_label{min-width:180; margin-top: 15px;margin-right: 20px; "
        "qproperty-alignment: AlignTop;}"
        "QLabel#qt_msgboxex_icon_label{margin-left: 20px;margin-top: 15px;}"));
    box.setIconPixmap(QPixmap(QStringLiteral(":/TaveloDeck/resource/logo.png"))
                          .scaled(70, 70, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    box.setText(QObject::tr("请选择是否要替换此操作?"));
    box.addButton(QObject::tr("确定"), QMessageBox::YesRole);
    QPushButton* cancel = box.addButton(QObject::tr("取消"), QMessageBox::NoRole);
    // The replacement takes the key's action away: Return and Escape keep it.
    box.setDefaultButton(cancel);
    box.setEscapeButton(cancel);
    auto* check = new QCheckBox(QObject::tr("不再询问."), &box);
    box.setCheckBox(check);
    // The tick means do not ask again, so the stored value is its opposite: ticked stores false.
    // It is written on each toggle, not when the box closes.
    QObject::connect(check, &QCheckBox::toggled, [](bool checked) {
        QSettings s(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
        s.setValue(QStringLiteral("msgbox_show_again"), !checked);
    });
    box.exec();
    return box.clickedButton() != cancel;
}

// Resolves a dropped file to its link target; Qt counts Windows .lnk shortcuts as links too. A
// link without a readable target falls back to its own path. For a URL that is not a local file
// the outputs keep the caller's values.
void ItemBeanCommonUtils::parseUrls(const QUrl& url, QString& path, QString& target, QString& icon)
{
    Q_UNUSED(icon);
    if (!url.isLocalFile())
        return;
    const QFileInfo info(url.toLocalFile());
    if (info.isSymLink() && !info.symLinkTarget().isEmpty()) {
        path = info.symLinkTarget();
        target = path;
    } else {
        path = info.absoluteFilePath();
        target = path;
    }
}

// Resolves paths as parseUrls does and also fills the icon, except for links, whose icon stays as
// passed in.
void ItemBeanCommonUtils::parseUrlsEx(const QUrl& url, QString& path, QString& target, QString& icon)
{
    if (!url.isLocalFile())
        return;
    const QString local = url.toLocalFile();
    const QFileInfo info(local);
    if (info.isSymLink() && !info.symLinkTarget().isEmpty()) {
        path = info.symLinkTarget();
        target = path;
        return;
    }
    path = info.absoluteFilePath();
    target = path;
    // The suffix is compared without regard to case, so Game.URL takes this branch too. It passes
    // on the shortcut file itself, the other branch the absolute path.
    if (info.fileName().endsWith(QStringLiteral(".url"), Qt::CaseInsensitive))
        icon = IconManager::GetInstance()->saveIcoImg(local);
    else
        icon = IconManager::GetInstance()->saveExeImg(path);
}

namespace {
// Takes pointers so that the id strings are not copied into the list on each call. An action
// without an id matches nothing.
bool isOneOf(const QString& action, std::initializer_list<const QString*> ids)
{
    if (action.isEmpty())
        return false;
    for (const QString* id : ids) {
        if (action == *id)
            return true;
    }
    return false;
}
}

using namespace ItemBeanActionIds;

bool ItemBeanCommonUtils::isMultiAction(const QString& a) { return isOneOf(a, {&Routine, &Random, &Routine2}); }
// Leaves out Routine2, which keeps one list of actions per state instead of a single flat list.
bool ItemBeanCommonUtils::isMultiActionForSingle(const QString& a) { return isOneOf(a, {&Routine, &Random}); }
bool ItemBeanCommonUtils::isMultiActionForROUTIN(const QString& a) { return isOneOf(a, {&Routine}); }
bool ItemBeanCommonUtils::isMultiActionForROUTIN2(const QString& a) { return isOneOf(a, {&Routine2}); }
bool ItemBeanCommonUtils::isMultiActionForRANDOM(const QString& a) { return isOneOf(a, {&Random}); }
bool ItemBeanCommonUtils::isFolderAction(const QString& a) { return isOneOf(a, {&Folder}); }
bool ItemBeanCommonUtils::isDialComboAction(const QString& a) { return isOneOf(a, {&DialCombo}); }
bool ItemBeanCommonUtils::isSmallWindowAction(const QString& a) { return isOneOf(a, {&SmallWindow}); }
bool ItemBeanCommonUtils::isPageIndicatorAction(const QString& a) { return isOneOf(a, {&PageIndicator}); }
bool ItemBeanCommonUtils::isKeyLogicAction(const QString& a) { return isOneOf(a, {&KeyLogicCombo, &KeyLogicTrigger}); }
bool ItemBeanCommonUtils::isKeyLogicActionForCombo(const QString& a) { return isOneOf(a, {&KeyLogicCombo}); }
bool ItemBeanCommonUtils::isKeyLogicActionForTrigger(const QString& a) { return isOneOf(a, {&KeyLogicTrigger}); }
bool ItemBeanCommonUtils::isPopKeyAction(const QString& a) { return isOneOf(a, {&PopKeyPreset, &PopKeyPop}); }
bool ItemBeanCommonUtils::isPresetPopAction(const QString& a) { return isOneOf(a, {&PopKeyPreset}); }
bool ItemBeanCommonUtils::isSwitchHotkey(const QString& a) { return isOneOf(a, {&SwitchHotkey}); }
// Actions that hold other actions in their own parameters. A folder is not among them, because its
// actions live on a separate page.
bool ItemBeanCommonUtils::isContainFlowItem(const QString& a)
{
    return isMultiAction(a) || isKeyLogicAction(a) || isPopKeyAction(a);
}
