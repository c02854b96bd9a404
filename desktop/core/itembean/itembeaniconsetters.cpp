// Per-state icons of ItemBeanProfile (the StateManager component).
#include "itembeanprofile.h"
#include "itembeankeys.h"

#include "iconcountmanager.h"
#include "itembeancommonutils.h"
#include "itembeanimages.h"
#include "itembeanlog.h"
#include "neighbours/pluginactionparameter.h"

#include <QFileInfo>
#include <QMovie>

namespace {

// Only the file name counts, not the folders: "icons/user_cat.png" gives "user_", while
// "user_x/cat.png" gives an empty string. The result goes to createRelativePath(), so a copied
// file's new name is built with the same prefix.
QString userPrefixOf(const QString& path)
{
    return QFileInfo(path).fileName().startsWith(QStringLiteral("user_")) ? QStringLiteral("user_") : QString();
}
}

// Mode 2, the editor, addresses a stored record, so its state goes through the config
// normalization; the other modes use the runtime one. applyIcon() uses the result both to compare
// with m_state and as the index of the record.
int ItemBeanProfile::StateManager::targetState(int mode, int state) const
{
    return mode == 2 ? normalizeConfigState(state) : normalizeRuntimeState(state);
}

// Drops only this profile's reference. A movie shared with an ImageStruct, as setStateForIcon()
// shares it, lives on there.
void ItemBeanProfile::StateManager::deleteMovie()
{
    m_owner->m_movie.reset();
}

// t is an index into m_viewParam, and a state beyond its end stores nothing. The writer is given
// both the absolute and the relative path because saving a pixmap or movie needs the former and
// copyFileToLocal() the latter.
void ItemBeanProfile::StateManager::storeIcon(int t, const QString& suffix, const QString& prefix,
                                              const IconWriter& write)
{
    ItemBeanProfile& o = *m_owner;
    if (t >= o.m_viewParam.size())
        return;
    // This is a copy of the record; changes to it count only once replace() puts it back.
    QJsonObject entry = o.m_viewParam.at(t).toObject();
    const QString oldIcon = entry.value(kIcon).toString();
    const QString rel = FileManager::createRelativePath(suffix, prefix);
    // The new file is in place before the record names it; a failed write keeps the old image.
    if (!write(o.m_fileManager.getIconAbsolutePath(rel), rel)) {
        qCWarning(lcItemBean) << "Failed to store icon for state" << t << "of" << o.m_actionId;
        return;
    }
    o.m_fileManager.setIconOriginalPath(rel, entry);
    o.m_viewParam.replace(t, entry);
    o.updateFlowProfile();
    o.updateProfileToLocalFile();
    // The old file goes last, once nothing written names it any more.
    if (!oldIcon.isEmpty())
        o.m_fileManager.removeIconFile(oldIcon, t, QString(), true);
}

void ItemBeanProfile::StateManager::updateIcon(const QString& path, int mode, int state, bool notify)
{
    const int t = targetState(mode, state);
    if (path.isEmpty()) {
        // An empty path blanks the icon of a small-window action; other actions keep what they
        // have, and no redraw is requested.
        if (m_owner->isSmallWindowAction())
            updateIconForPixmap(QPixmap(), mode, t, notify);
        return;
    }
    if (path.endsWith(QStringLiteral("gif"), Qt::CaseInsensitive))
        updateIconForMovie(path, mode, t, notify);
    else
        updateIconForPixmap(path, mode, t, notify);
}

// Here the caller's kind decides, not the file extension: 1 is an animation, 0 a still image, and
// any other value is ignored.
void ItemBeanProfile::StateManager::updateIcon(const QString& path, int kind, int mode, int state, bool notify)
{
    if (kind == 1)
        updateIconForMovie(path, mode, state, notify);
    else if (kind == 0)
        updateIconForPixmap(path, mode, state, notify);
}

// Shows the new icon when its state is the one on screen, files it with the record when it comes
// from the editor (mode 2), and asks for a redraw.
void ItemBeanProfile::StateManager::applyIcon(int mode, int state, int kind, const std::function<void()>& show,
                                              const QString& suffix, const QString& prefix,
                                              const IconWriter& write, bool notify)
{
    ItemBeanProfile& o = *m_owner;
    const int t = targetState(mode, state);
    // For a state that is not on screen, the display members stay untouched; only the record (mode
    // 2) and the signal can follow.
    if (t == o.m_state) {
        // Must come before show(), which may set m_movie itself; resetting afterwards would throw
        // away the new animation.
        deleteMovie();
        o.m_iconKind = kind;
        o.m_iconSource = mode;
        show();
    }
    // show() has already run, so what is on screen does not depend on whether the file could be
    // written.
    if (mode == 2)
        storeIcon(t, suffix, prefix, write);
    if (notify)
        emit o.sigIconUpdateRequested(t);
}

// The lambdas may capture the arguments by reference because applyIcon() calls them before it
// returns and keeps neither.
void ItemBeanProfile::StateManager::updateIconForPixmap(const QPixmap& pixmap, int mode, int state, bool notify)
{
    applyIcon(
        mode, state, 0, [this, &pixmap] { m_owner->m_pixmap = pixmap; }, QStringLiteral(".png"), QString(),
        [&pixmap](const QString& abs, const QString&) { return pixmap.save(abs, "PNG"); }, notify);
}

// The image shown is read from the given path, while the stored copy gets a new name that keeps
// the full suffix: "cat.v2.png" yields ".v2.png".
void ItemBeanProfile::StateManager::updateIconForPixmap(const QString& path, int mode, int state, bool notify)
{
    ItemBeanProfile& o = *m_owner;
    applyIcon(
        mode, state, 0,
        [&o, &path] {
            o.m_pixmap = ItemBeanCommonUtils::loadPixmapFromPath(o.m_fileManager.getIconAbsolutePath(path), 196, 196);
        },
        QStringLiteral(".") + QFileInfo(path).completeSuffix(), userPrefixOf(path),
        [&o, &path](const QString&, const QString& rel) { return o.m_fileManager.copyFileToLocal(path, rel); }, notify);
}

void ItemBeanProfile::StateManager::updateIconForMovie(const QString& path, int mode, int state, bool notify)
{
    ItemBeanProfile& o = *m_owner;
    applyIcon(
        mode, state, 1,
        [&o, &path] { o.m_movie = ItemBeanCommonUtils::getMovie(o.m_fileManager.getIconAbsolutePath(path)); },
        QStringLiteral(".gif"), userPrefixOf(path),
        [&o, &path](const QString&, const QString& rel) { return o.m_fileManager.copyFileToLocal(path, rel); }, notify);
}

void ItemBeanProfile::StateManager::updateIconForMovie(QSharedPointer<QMovie> movie, int mode, int state, bool notify)
{
    applyIcon(
        mode, state, 1, [this, &movie] { m_owner->m_movie = movie; }, QStringLiteral(".gif"), QString(),
        [&movie](const QString& abs, const QString&) {
            // Success is judged by the file being present afterwards, which is what storeIcon()
            // needs to know before it changes the record.
            ItemBeanCommonUtils::movieSave(movie, abs);
            return QFileInfo::exists(abs);
        },
        notify);
}

void ItemBeanProfile::StateManager::updateIconForBase64(const QString& data, int kind, int mode, int state, bool notify)
{
    if (kind == 1)
        updateIconForMovie(ItemBeanCommonUtils::stringToMovie(data), mode, state, notify);
    else if (kind == 0)
        updateIconForPixmap(ItemBeanCommonUtils::stringToPixmap(data), mode, state, notify);
}

// Shows the default image of a state without touching its record or files. With makeCurrent the
// state also becomes the current one; without it, the display changes only if that state is
// already on screen.
void ItemBeanProfile::StateManager::setStateForIcon(int state, bool makeCurrent, bool notify)
{
    ItemBeanProfile& o = *m_owner;
    const int s = normalizeRuntimeState(state);
    if (makeCurrent)
        o.m_state = s;
    const std::shared_ptr<ImageStruct> img = getDefaultIconImage(s);
    if (!img || !img->isUsable()) {
        // With no usable image, a small-window action is blanked through mode 0, which stores
        // nothing; other actions return without a signal.
        if (o.isSmallWindowAction())
            updateIconForPixmap(QPixmap(), 0, s, notify);
        return;
    }
    if (s == normalizeRuntimeState(o.m_state)) {
        deleteMovie();
        o.m_iconKind = img->type;
        o.m_iconSource = 0;
        if (img->type == 1) {
            o.m_movie = img->movie;
            // Only one of movie and pixmap stays set: the pixmap is cleared here, and
            // deleteMovie() has already cleared the movie for the still case.
            o.m_pixmap = QPixmap();
        } else {
            o.m_pixmap = img->pixmap;
        }
    }
    if (notify)
        emit o.sigIconUpdateRequested(s);
}

// Mode 1 keeps the question mark out of the stored record, so resetIcon() can go back to the
// default image.
void ItemBeanProfile::StateManager::setQuestionMarkIcon(int state)
{
    m_owner->m_questionMark = true;
    updateIcon(m_owner->m_questionMarkIconPath, 1, normalizeRuntimeState(state), true);
}

void ItemBeanProfile::StateManager::resetIcon(int state)
{
    m_owner->m_questionMark = false;
    setStateForIcon(normalizeRuntimeState(state), false, true);
}

void ItemBeanProfile::StateManager::resetDefaultIcon(int state)
{
    ItemBeanProfile& o = *m_owner;
    const int c = normalizeConfigState(state);
    if (c >= o.m_viewParam.size())
        return;
    QJsonObject entry = o.m_viewParam.at(c).toObject();
    // The old path has to be read from the entry before setIconOriginalPath() changes it below.
    o.m_fileManager.removeIconFile(FileManager::getIconOriginalPath(entry), c, QString(), true);
    const QString path = PluginActionParameter::instance()->getIconPath(o.m_actionUuid, c, hotkey());
    FileManager::setIconOriginalPath(QString(), path, entry);
    entry.remove(QStringLiteral("IconDef"));
    o.m_viewParam.replace(c, entry);
    setStateForIcon(c, false, true);
    o.updateProfileToLocalFile();
}

// Registers this profile as an owner of each icon file that exists and points records whose file
// is gone back to the action's own icon. The repair is made in memory; nothing is saved here.
void ItemBeanProfile::StateManager::checkExistForViewParamIcon()
{
    ItemBeanProfile& o = *m_owner;
    for (int i = 0; i < o.m_viewParam.size(); ++i) {
        QJsonObject entry = o.m_viewParam.at(i).toObject();
        const QString orig = FileManager::getIconOriginalPath(entry);
        if (orig.isEmpty())
            continue;
        const QString abs = o.m_fileManager.getIconAbsolutePath(orig);
        if (QFileInfo::exists(abs)) {
            // The owner key joins action and state, so two states sharing one file count
            // separately: action "a1", state 2 gives "a1:2".
            IconCountManager::instance()->addOwner(abs, QStringLiteral("%1:%2").arg(o.m_actionId).arg(i));
            continue;
        }
        entry.insert(kIconRel, QString());
        entry.insert(kIcon, PluginActionParameter::instance()->getIconPath(o.m_actionUuid, i, hotkey()));
        o.m_viewParam.replace(i, entry);
    }
}
