// State, title, font and parameter logic of ItemBeanProfile (the StateManager component).
#include "itembeanprofile.h"
#include "itembeankeys.h"

#include "devicemanager.h"
#include "itembeancommonutils.h"
#include "itembeanimages.h"
#include "itembeanprofilemanager.h"
#include "neighbours/pluginactionparameter.h"

#include <QFileInfo>

namespace {
}

QString ItemBeanProfile::StateManager::hotkey() const
{
    return m_owner->m_actionParam.value(QStringLiteral("Hotkey")).toString();
}

int ItemBeanProfile::StateManager::normalizeRuntimeState(int s) const
{
    return (s > 0 && m_owner->m_viewParam.size() >= 2) ? 1 : 0;
}

int ItemBeanProfile::StateManager::normalizeConfigState(int s) const
{
    const int n = m_owner->m_viewParam.size();
    const int upper = m_owner->isExecutableMultiFlowProfile() ? qMax(n - 1, 0) : (n >= 2 ? 1 : 0);
    return qBound(0, s, upper);
}

// Edits the entry of state s, or of every state while the titles are linked, and saves the record.
// False when there was no entry to edit.
bool ItemBeanProfile::StateManager::editStateEntries(int s, const std::function<void(QJsonObject&)>& edit)
{
    ItemBeanProfile& o = *m_owner;
    const int n = o.m_viewParam.size();
    if (o.m_linkedTitle) {
        for (int i = 0; i < n; ++i) {
            QJsonObject entry = o.m_viewParam.at(i).toObject();
            edit(entry);
            o.m_viewParam.replace(i, entry);
        }
    } else if (s >= 0 && s < n) {
        QJsonObject entry = o.m_viewParam.at(s).toObject();
        edit(entry);
        o.m_viewParam.replace(s, entry);
    } else {
        return false;
    }
    o.updateFlowProfile();
    o.updateProfileToLocalFile();
    return true;
}

// The icon file named by state s's entry as stored (relative or absolute); empty when it names none
// or the state has no entry.
QString ItemBeanProfile::StateManager::configuredIconPath(int s) const
{
    const ItemBeanProfile& o = *m_owner;
    if (s < 0 || s >= o.m_viewParam.size())
        return {};
    return FileManager::getIconOriginalPath(o.m_viewParam.at(s).toObject());
}

int ItemBeanProfile::StateManager::GetState() const
{
    return m_owner->m_state;
}

void ItemBeanProfile::StateManager::init(int state)
{
    ItemBeanProfile& o = *m_owner;
    const int n = o.m_viewParam.size();
    DeviceManager& devices = DeviceManager::instance();
    // The fixed item is one position: "3_2" is not the item of a layout fixed at "13_2".
    const QString fixedItem = devices.deviceFixedItem(o.m_deviceSn);
    o.m_isFixedItem = !fixedItem.isEmpty() && fixedItem == o.getKey();
    o.m_deviceType = devices.deviceType(o.m_deviceSn);
    if (o.m_actionUuid.isEmpty() && !o.m_viewParam.isEmpty() && !o.m_isFixedItem)
        o.m_viewParam = QJsonArray();
    checkExistForViewParamIcon();
    const bool blocked = o.blockSignals(true);
    setState((n >= 2 && state > 0) ? 1 : 0);
    updatePageIndex();
    o.blockSignals(blocked);
}

void ItemBeanProfile::StateManager::setState(int state)
{
    ItemBeanProfile& o = *m_owner;
    const int s = normalizeRuntimeState(state);
    if (o.m_viewParam.size() <= s)
        return;
    const QJsonObject entry = o.m_viewParam.at(s).toObject();
    o.m_state = s;
    o.m_title = entry.value(kText).toString();
    emit o.sigTitleTextUpdateRequested(s);

    o.m_questionMark = false;
    if (!o.m_isFixedItem
        && !PluginActionParameter::instance()->isSupportForDevice(o.m_actionUuid, o.m_deviceType, true)) {
        o.m_questionMark = true;
        updateIcon(o.m_questionMarkIconPath, 1, s, true);
        return;
    }
    QString path = FileManager::getIconOriginalPath(entry);
    if (path.isEmpty())
        path = PluginActionParameter::instance()->getIconPath(o.m_actionUuid, s, hotkey());
    updateIcon(path, 0, s, true);
}

void ItemBeanProfile::StateManager::setText(int state, const QString& text, int runtime, bool notify)
{
    ItemBeanProfile& o = *m_owner;
    const int s = runtime != 0 ? normalizeRuntimeState(state) : normalizeConfigState(state);
    if (s == o.m_state || o.m_linkedTitle) {
        o.m_titleKind = runtime;
        o.m_title = text;
    }
    if (runtime == 0)
        editStateEntries(s, [&text](QJsonObject& entry) { entry.insert(kText, text); });
    if (notify)
        emit o.sigTitleTextUpdateRequested(s);
}

void ItemBeanProfile::StateManager::resetText(int state, bool notify)
{
    ItemBeanProfile& o = *m_owner;
    const int b = normalizeRuntimeState(state);
    if (b >= o.m_viewParam.size())
        return;
    o.m_title = o.m_viewParam.at(b).toObject().value(kText).toString();
    if (notify)
        emit o.sigTitleTextUpdateRequested(b);
}

void ItemBeanProfile::StateManager::setFont(int state, const QJsonObject& font, const FontSettings& settings)
{
    const int f = normalizeConfigState(state);
    editStateEntries(f, [&font](QJsonObject& entry) { entry.insert(kFont, font); });
    emit m_owner->sigTitleFontUpdateRequested(f, settings);
}

void ItemBeanProfile::StateManager::resetDefaultFont(int state)
{
    const int f = normalizeConfigState(state);
    editStateEntries(f, [](QJsonObject& entry) { entry.remove(kFont); });
    emit m_owner->sigTitleFontUpdateRequested(f, FontSettings());
}

void ItemBeanProfile::StateManager::noticeUIUpdateFont()
{
    if (!m_owner->m_actionUuid.isEmpty())
        emit m_owner->sigTitleFontUpdateRequested(m_owner->m_state, FontSettings());
}

void ItemBeanProfile::StateManager::updatePageIndex()
{
    ItemBeanProfile& o = *m_owner;
    if (o.m_actionUuid != ItemBeanActionIds::PageIndicator)
        return;
    if (o.m_state == 0 || o.m_linkedTitle) {
        o.m_titleKind = 1;
        o.m_title = QStringLiteral("%1").arg(o.m_pageIndex);
    }
    emit o.sigTitleTextUpdateRequested(0);
}

static void assignActionParam(ItemBeanProfile& o, const QJsonObject& param)
{
    if (o.isContainFlowItem()) {
        const bool differ = o.m_actionParam.value(kActions) != param.value(kActions);
        o.m_actionParam = param;
        if (differ)
            ItemBeanProfileManager::instance()->markFlowCacheDirty(&o);
        return;
    }
    o.m_actionParam = param;
}

void ItemBeanProfile::StateManager::updateActionParam(const QJsonObject& param)
{
    assignActionParam(*m_owner, param);
    emit m_owner->sigActionParamUpdateRequested();
    m_owner->updateFlowProfile();
    m_owner->updateProfileToLocalFile();
}

void ItemBeanProfile::StateManager::updateActionParamEx(const QJsonObject& param)
{
    assignActionParam(*m_owner, param);
    emit m_owner->sigActionParamUpdateRequested();
    m_owner->updateFlowProfile();
    m_owner->schedulePendingSave();
}

void ItemBeanProfile::StateManager::updateViewParam(const QJsonArray& states)
{
    m_owner->m_viewParam = removeMultiActionImageFromViewParam(states);
    m_owner->updateFlowProfile();
    m_owner->updateProfileToLocalFile();
}

QJsonArray ItemBeanProfile::StateManager::getActionsFromMultiAction(int page) const
{
    const QJsonArray list = m_owner->m_actionParam.value(kActions).toArray();
    if (m_owner->isMultiActionForROUTIN2() && page < list.size()) {
        if (page < 0)
            return {};
        return list.at(page).toArray();
    }
    return list;
}

void ItemBeanProfile::StateManager::updateActionsForMultiAction(const QJsonArray& actions, int page)
{
    ItemBeanProfile& o = *m_owner;
    if (o.isMultiActionForROUTIN2()) {
        QJsonArray pages = o.m_actionParam.value(kActions).toArray();
        if (pages.isEmpty()) {
            pages.append(QJsonArray());
            pages.append(QJsonArray());
        }
        if (page >= 0 && page < pages.size()) {
            pages.replace(page, actions);
            o.m_actionParam.insert(kActions, pages);
        }
    } else {
        o.m_actionParam.insert(kActions, actions);
    }
    ItemBeanProfileManager::instance()->markFlowCacheDirty(&o);
    o.updateProfileToLocalFile();
}

void ItemBeanProfile::StateManager::updateActionForMultiAction(const QJsonObject& action, int index, int page)
{
    ItemBeanProfile& o = *m_owner;
    if (o.isMultiActionForROUTIN2()) {
        QJsonArray pages = o.m_actionParam.value(kActions).toArray();
        if (page < 0 || page >= pages.size())
            return;
        QJsonArray inner = pages.at(page).toArray();
        if (index >= 0 && index < inner.size())
            inner.replace(index, action);
        pages.replace(page, inner);
        o.m_actionParam.insert(kActions, pages);
    } else if (o.isMultiActionForROUTIN() || o.isMultiActionForRANDOM()) {
        QJsonArray list = o.m_actionParam.value(kActions).toArray();
        if (index >= 0 && index < list.size())
            list.replace(index, action);
        o.m_actionParam.insert(kActions, list);
    }
}

// Read-only display rules.

bool ItemBeanProfile::StateManager::isQuestionMark() const
{
    return m_owner->m_questionMark;
}

QString ItemBeanProfile::StateManager::getText(int s, bool configured) const
{
    const ItemBeanProfile& o = *m_owner;
    const int n = o.m_viewParam.size();
    if (configured) {
        const int c = normalizeConfigState(s);
        return c < n ? o.m_viewParam.at(c).toObject().value(kText).toString() : QString();
    }
    const int r = normalizeRuntimeState(s);
    if (r == o.m_state)
        return r < n ? o.m_title : QString();
    return r < n ? o.m_viewParam.at(r).toObject().value(kText).toString() : QString();
}

QString ItemBeanProfile::StateManager::getTextFromCurrent() const
{
    return normalizeRuntimeState(m_owner->m_state) < m_owner->m_viewParam.size() ? m_owner->m_title : QString();
}

QJsonObject ItemBeanProfile::StateManager::getFont(int s) const
{
    const int c = normalizeConfigState(s);
    if (c < m_owner->m_viewParam.size()) {
        const QJsonObject entry = m_owner->m_viewParam.at(c).toObject();
        if (entry.value(kFont).isObject())
            return entry.value(kFont).toObject();
    }
    return ItemBeanProfileManager::instance()->getDefaultFont();
}

QJsonObject ItemBeanProfile::StateManager::getFontFromCurrent() const
{
    return getFont(normalizeRuntimeState(m_owner->m_state));
}

std::shared_ptr<ImageStruct> ItemBeanProfile::StateManager::getDefaultIconImage(int s) const
{
    const ItemBeanProfile& o = *m_owner;
    const int r = normalizeRuntimeState(s);
    if (o.isExecutableMultiFlowProfile())
        return getMultiActionListImage(r);
    const QString orig = configuredIconPath(r);
    if (!orig.isEmpty())
        return ItemBeanImages::load(o.m_fileManager.getIconAbsolutePath(orig));
    if (o.m_runtimeDefaultIcons.hasIcon(r)) {
        auto image = o.m_runtimeDefaultIcons.image(r);
        if (image && image->isUsable())
            return image;
    }
    return ItemBeanImages::load(PluginActionParameter::instance()->getIconPath(o.m_actionUuid, r, hotkey()));
}

QString ItemBeanProfile::StateManager::getDefaultIconPath(int s) const
{
    const ItemBeanProfile& o = *m_owner;
    const int r = normalizeRuntimeState(s);
    const QString orig = configuredIconPath(r);
    if (!orig.isEmpty())
        return o.m_fileManager.getIconAbsolutePath(orig);
    const QString runtime = o.m_runtimeDefaultIcons.path(r);
    if (!runtime.isEmpty())
        return runtime;
    return PluginActionParameter::instance()->getIconPath(o.m_actionUuid, r, hotkey());
}

std::shared_ptr<ImageStruct> ItemBeanProfile::StateManager::getImage(int s) const
{
    const ItemBeanProfile& o = *m_owner;
    const int n = o.m_viewParam.size();
    const int r = normalizeRuntimeState(s);
    if (r == o.m_state) {
        std::shared_ptr<ImageStruct> image;
        if (r < n && o.m_iconSource != 1) {
            image = getDefaultIconImage(r);
            if (o.m_iconSource == 0 && image && image->isUsable())
                return image;
        }
        if (!image)
            image = std::make_shared<ImageStruct>();
        image->type = o.m_iconKind;
        if (o.m_iconKind == 1)
            image->movie = o.m_movie;
        else
            image->pixmap = o.m_pixmap;
        return image;
    }
    if (r < n)
        return getDefaultIconImage(r);
    return std::make_shared<ImageStruct>();
}

std::shared_ptr<ImageStruct> ItemBeanProfile::StateManager::getMultiActionListImage(int s) const
{
    const ItemBeanProfile& o = *m_owner;
    if (!o.isExecutableMultiFlowProfile())
        return getImage(s);
    if (o.m_questionMark) {
        auto image = ItemBeanImages::load(o.m_questionMarkIconPath);
        if (image->isUsable())
            return image;
    }
    const QJsonArray catalogue = PluginActionParameter::instance()->getActionViewParam(o.m_actionUuid, 1);
    if (s >= 0 && s < catalogue.size()) {
        auto image = ItemBeanImages::load(catalogue.at(s).toObject().value(QStringLiteral("MultiActionImage")).toString());
        if (image->isUsable())
            return image;
    }
    if (s >= 0 && s < o.m_viewParam.size()) {
        const QJsonObject entry = o.m_viewParam.at(s).toObject();
        const QString rel = entry.value(QStringLiteral("IconRel")).toString();
        if (!rel.isEmpty()) {
            auto image = ItemBeanImages::load(o.m_fileManager.getIconAbsolutePath(rel));
            if (image->isUsable())
                return image;
        } else if (!entry.contains(QStringLiteral("IconRel"))) {
            auto image = ItemBeanImages::load(entry.value(QStringLiteral("Icon")).toString());
            if (image->isUsable())
                return image;
        }
    }
    if (s >= 0 && s < catalogue.size()) {
        auto image = ItemBeanImages::load(catalogue.at(s).toObject().value(QStringLiteral("Icon")).toString());
        if (image->isUsable())
            return image;
    }
    return std::make_shared<ImageStruct>();
}

QString ItemBeanProfile::StateManager::getCurrentIconPath() const
{
    if (m_owner->m_iconSource == 1)
        return {};
    return getDefaultIconPath(normalizeRuntimeState(m_owner->m_state));
}

bool ItemBeanProfile::StateManager::isDefaultIconPath(const QString& path, int s) const
{
    return isDefaultIconPath(path, s, m_owner->m_actionUuid, hotkey());
}

bool ItemBeanProfile::StateManager::isDefaultIconPath(const QString& path, int s, const QString& action,
                                                      const QString& hotkey)
{
    const QString catalogue = PluginActionParameter::instance()->getIconPath(action, s, hotkey);
    return !catalogue.isEmpty() && catalogue.compare(path, Qt::CaseInsensitive) == 0;
}

bool ItemBeanProfile::StateManager::isDefaultIcon(int s) const
{
    if (s < 0 || s >= m_owner->m_viewParam.size())
        return false;
    const QString orig = configuredIconPath(s);
    if (orig.isEmpty())
        return true;
    return isDefaultIconPath(m_owner->m_fileManager.getIconAbsolutePath(orig), s);
}

bool ItemBeanProfile::StateManager::isSystemDefaultIcon() const
{
    return PluginActionParameter::instance()->isSystemAction(m_owner->m_actionUuid);
}

bool ItemBeanProfile::StateManager::isUserCustomIcon(int s) const
{
    const QString orig = configuredIconPath(s);
    if (orig.isEmpty())
        return false;
    const QString abs = m_owner->m_fileManager.getIconAbsolutePath(orig);
    if (isDefaultIconPath(abs, s))
        return false;
    return QFileInfo(abs).fileName().startsWith(QStringLiteral("user_"));
}
