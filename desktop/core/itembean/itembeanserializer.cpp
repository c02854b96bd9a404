// The action record of ItemBeanProfile (the Serializer component).
#include "itembeanprofile.h"
#include "itembeankeys.h"

#include "devicecontrolregistry.h"
#include "devicemanager.h"
#include "flowitembeanprofile.h"
#include "itembeancommonutils.h"
#include "itembeancontext.h"
#include "itembeanlog.h"
#include "knobactionparam.h"
#include <iconmanager.h>
#include "neighbours/profilemanager.h"
#include "pathcontainment.h"

#include <QFile>
#include <QFileInfo>

namespace {
// Converts an item to its JSON action record and back, applies new action data to an existing
// item, translates imported records and gathers icon files into the page's folder. toJson builds
// on toActionJson, and fromJson fills a new item field by field and translates it last. Pictures
// made for multi-actions are stripped from view parameters on the way in and out. The state is
// held to 0 or 1 on reading, writing and applying, which needs the view parameters to be in place
// first.
const QString kMultiActionImage = QStringLiteral("MultiActionImage");
}

// An item without an action or without an action id has no record, and the result is an empty
// object.
QJsonObject ItemBeanProfile::Serializer::toActionJson() const
{
    const ItemBeanProfile& o = *m_owner;
    if (o.m_actionUuid.isEmpty() || o.m_actionId.isEmpty())
        return {};
    QJsonObject r;
    r.insert(QStringLiteral("Name"), o.m_name);
    r.insert(QStringLiteral("Action"), o.m_actionUuid);
    r.insert(QStringLiteral("ActionID"), o.m_actionId);
    // This is a copy, so stripping the nested pictures below changes the record and not the item.
    QJsonObject p = o.m_actionParam;
    if (p.contains(kActions)) {
        QJsonArray list = p.value(kActions).toArray();
        // This kind of action holds a list of pages, each with its own list of actions, so it
        // takes two loops; the kinds in the other branch hold one flat list. Array elements come
        // out as copies and must be put back with replace.
        if (ItemBeanCommonUtils::isMultiActionForROUTIN2(o.m_actionUuid)) {
            for (int i = 0; i < list.size(); ++i) {
                QJsonArray page = list.at(i).toArray();
                for (int j = 0; j < page.size(); ++j)
                    page.replace(j, removeMultiActionImageFromActionJson(page.at(j).toObject()));
                list.replace(i, page);
            }
            p.insert(kActions, list);
        } else if (ItemBeanCommonUtils::isMultiActionForSingle(o.m_actionUuid)
                   || ItemBeanCommonUtils::isKeyLogicAction(o.m_actionUuid)
                   || ItemBeanCommonUtils::isPopKeyAction(o.m_actionUuid)) {
            for (int i = 0; i < list.size(); ++i)
                list.replace(i, removeMultiActionImageFromActionJson(list.at(i).toObject()));
            p.insert(kActions, list);
        }
    }
    r.insert(kActionParam, p);
    r.insert(kViewParam, removeMultiActionImageFromViewParam(o.m_viewParam));
    r.insert(QStringLiteral("LinkedTitle"), o.m_linkedTitle);
    // State 1 needs a second view to show: state 1 with a single view is written as 0, and state 3
    // with two views as 1.
    r.insert(QStringLiteral("State"), (o.m_state > 0 && o.m_viewParam.size() >= 2) ? 1 : 0);
    // A negative value means that no override is set, so the field is left out.
    if (o.isExecutableMultiFlowProfile() && o.m_overrideState >= 0)
        r.insert(QStringLiteral("OverrideState"), o.m_overrideState);
    r.insert(QStringLiteral("Plugin"), o.m_plugin);
    return r;
}

QJsonObject ItemBeanProfile::Serializer::toJson() const
{
    QJsonObject r = toActionJson();
    // Adds where the item sits, for an item that contains a flow. This is put in even when
    // toActionJson gave an empty object.
    if (m_owner->isContainFlowItem()) {
        r.insert(QStringLiteral("KEY_MULTI_INFO"),
                 QJsonObject{{QStringLiteral("Key"), m_owner->getKey()},
                             {QStringLiteral("ProfileUUID"), m_owner->m_pageUuid},
                             {QStringLiteral("Profile"), m_owner->m_profile}});
    }
    return r;
}

// Unlike the action record, this carries the parameters just as the item holds them, with nested
// pictures left in.
QJsonObject ItemBeanProfile::Serializer::toMessageJson() const
{
    return QJsonObject{{QStringLiteral("uuid"), m_owner->m_actionUuid},
                       {QStringLiteral("actionid"), m_owner->m_actionId},
                       {QStringLiteral("key"), m_owner->getKey()},
                       {QStringLiteral("param"), m_owner->m_actionParam}};
}

QSharedPointer<ItemBeanProfile> ItemBeanProfile::Serializer::fromJson(const QJsonObject& record, QString beanType,
                                                                      QString key, const QString& deviceKey,
                                                                      QJsonObject translations)
{
    QSharedPointer<ItemBeanProfile> item(new ItemBeanProfile());
    ItemBeanProfile& o = *item;
    // For the action, its id and the name, a missing field keeps the value the constructor gave.
    if (record.contains(QStringLiteral("Action")))
        o.m_actionUuid = record.value(QStringLiteral("Action")).toString();
    if (record.contains(QStringLiteral("ActionID")))
        o.m_actionId = record.value(QStringLiteral("ActionID")).toString();
    if (record.contains(QStringLiteral("Name")))
        o.m_name = record.value(QStringLiteral("Name")).toString();
    // A record without this field counts as linked; a value that is not a boolean counts as not
    // linked.
    o.m_linkedTitle = record.contains(QStringLiteral("LinkedTitle"))
        ? record.value(QStringLiteral("LinkedTitle")).toBool(false) : true;
    o.m_actionParam = record.value(kActionParam).toObject();
    o.m_viewParam = removeMultiActionImageFromViewParam(record.value(kViewParam).toArray());
    o.m_plugin = record.value(QStringLiteral("Plugin")).toObject();
    const int s = record.value(QStringLiteral("State")).toInt(0);
    o.m_state = (s > 0 && o.m_viewParam.size() >= 2) ? 1 : 0;
    o.m_overrideState = -1;
    o.m_beanType = beanType;
    const QString text = o.getConfigText();
    // The title falls back to the action's name when no text is configured, and the icon below
    // falls back to getSvgIconPath in the same way.
    o.m_title = text.isEmpty() ? o.m_name : text;
    const QString icon = o.getConfigIconPath();
    o.m_iconPath = icon.isEmpty() ? o.getSvgIconPath() : icon;

    const QString type = DeviceManager::instance().deviceType(deviceKey);
    // The key reads "column_row": "3_1" gives column 3 and row 1. A part that is not a number
    // counts as 0, so "x_1" gives column 0. A key without exactly two parts leaves the position as
    // constructed.
    const QStringList parts = key.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    if (parts.size() == 2) {
        bool ok = false;
        const int column = parts.at(0).toInt(&ok, 10);
        o.m_column = ok ? column : 0;
        const int row = parts.at(1).toInt(&ok, 10);
        o.m_row = ok ? row : 0;
    }
    DeviceControlDescriptor descriptor;
    // The row goes in before the column here, the reverse of their order in the key.
    if (DeviceControlRegistry::instance().findByGridPosition(type, o.m_row, o.m_column, &descriptor))
        o.m_control = descriptor.control;
    if (!translations.isEmpty())
        o.doTranslateImport(translations);
    return item;
}

// The table is looked up by the text itself and then by language: with {"tr": {"Open": {"de":
// "Offen"}}} and language "de", a view text "Open" becomes "Offen". A text or language without an
// entry stays unchanged.
void ItemBeanProfile::Serializer::doTranslateImport(QJsonObject t)
{
    ItemBeanProfile& o = *m_owner;
    const QString lang = ItemBeanContext::currentLanguageCode();
    if (lang.isEmpty())
        return;
    if (t.contains(QStringLiteral("tr"))) {
        const QJsonObject tr = t.value(QStringLiteral("tr")).toObject();
        const int count = o.m_viewParam.size();
        for (int i = 0; i < count; ++i) {
            QJsonObject v = o.m_viewParam.at(i).toObject();
            if (v.contains(QStringLiteral("Text"))) {
                const QString text = v.value(QStringLiteral("Text")).toString();
                if (tr.contains(text)) {
                    const QJsonObject e = tr.value(text).toObject();
                    if (e.contains(lang))
                        v.insert(QStringLiteral("Text"), e.value(lang));
                }
            }
            o.m_viewParam.replace(i, v);
        }
    }
    if (!t.contains(QStringLiteral("hotkey")))
        return;
    const QJsonObject hk = t.value(QStringLiteral("hotkey")).toObject();
    // Knobs and combo actions keep one hotkey per sub-action, so they are translated there, and
    // the return below skips the single "Hotkey" field.
    if (o.isKnobType() || o.isComboAction()) {
        KnobActionParam2 k = KnobActionParam2::fromJson(o.m_actionParam);
        for (auto it = k.subActions.begin(); it != k.subActions.end(); ++it) {
            const QString h = it.value().Hotkey;
            if (!hk.contains(h))
                continue;
            const QJsonObject e = hk.value(h).toObject();
            if (e.contains(lang))
                it.value().Hotkey = e.value(lang).toString();
        }
        const QJsonObject knob = k.toJson();
        // Merged key by key instead of replacing the object, so parameters that KnobActionParam2
        // does not write out are kept.
        for (auto it = knob.begin(); it != knob.end(); ++it)
            o.m_actionParam.insert(it.key(), it.value());
        return;
    }
    if (o.m_actionParam.contains(QStringLiteral("Hotkey"))) {
        const QString h = o.m_actionParam.value(QStringLiteral("Hotkey")).toString();
        if (hk.contains(h)) {
            const QJsonObject e = hk.value(h).toObject();
            if (e.contains(lang))
                o.m_actionParam.insert(QStringLiteral("Hotkey"), e.value(lang).toString());
        }
    }
}

// Fields missing from the record come out empty or false here, so the caller should pass a full
// one. The new values are set first, then init runs, and the page file is written last.
void ItemBeanProfile::Serializer::update(const QJsonObject& record)
{
    ItemBeanProfile& o = *m_owner;
    o.m_actionUuid = record.value(QStringLiteral("Action")).toString();
    o.m_name = record.value(QStringLiteral("Name")).toString();
    o.m_linkedTitle = record.value(QStringLiteral("LinkedTitle")).toBool(false);
    o.m_actionParam = record.value(kActionParam).toObject();
    o.m_viewParam = removeMultiActionImageFromViewParam(record.value(kViewParam).toArray());
    o.init(0);
    o.updateProfileToLocalFile();
}

void ItemBeanProfile::Serializer::applyAction(const QString& beanType, const QString& action, const QString& actionId,
                                              const QJsonObject& actionParam, const QJsonArray& viewParam,
                                              const QString& name, bool linkedTitle, int state,
                                              const QJsonObject& plugin)
{
    ItemBeanProfile& o = *m_owner;
    // This comparison has to come before the assignments below, which overwrite the old action and
    // id. Default icons belong to the action that supplied them, so another action must not
    // inherit them; the same action with new parameters keeps them.
    if (action != o.m_actionUuid || actionId != o.m_actionId)
        o.m_runtimeDefaultIcons.clearAll();
    o.m_beanType = beanType;
    o.m_actionId = actionId;
    o.m_actionParam = actionParam;
    o.m_viewParam = removeMultiActionImageFromViewParam(viewParam);
    o.m_name = name;
    o.m_linkedTitle = linkedTitle;
    o.m_actionUuid = action;
    // Uses the view parameters assigned above: asking for state 1 with a single view gives 0.
    o.m_state = (state > 0 && o.m_viewParam.size() >= 2) ? 1 : 0;
    o.m_plugin = plugin;
    if (!o.isExecutableMultiFlowProfile())
        o.m_overrideState = -1;
}

// Gives icons a path relative to the page folder in "IconRel", copying outside files in. Both p
// and v are changed in place, and the result tells the caller whether there is anything to save.
bool ItemBeanProfile::Serializer::updateViewParamV2(const QString& action, QJsonObject& p, QJsonArray& v)
{
    bool changed = false;
    const QString folder = m_owner->m_fileManager.getPageFolder();
    const QString images = folder + QStringLiteral("Images/");
    for (int i = 0; i < v.size(); ++i) {
        QJsonObject s = v.at(i).toObject();
        // The mere presence of "IconRel", even with an empty value, marks a view as done, so
        // repeated calls do not copy its file again.
        if (s.contains(QStringLiteral("IconRel")) || !s.contains(QStringLiteral("Icon")))
            continue;
        const QString icon = s.value(QStringLiteral("Icon")).toString();
        const QFileInfo info(icon);
        if (icon.isEmpty() || icon.startsWith(QStringLiteral("http")) || !IconManager::isImageFile(icon)
            || !info.isAbsolute() || !info.isFile() || !info.exists()) {
            // Not an existing local image given by an absolute path, for instance a web address,
            // so there is nothing to copy. The empty mark stops later calls from testing it again.
            s.insert(QStringLiteral("IconRel"), QString());
            v.replace(i, s);
            changed = true;
            continue;
        }
        // A default icon of the action stays where it is. It gets no mark and does not count as a
        // change.
        if (StateManager::isDefaultIconPath(icon, i, action, QString()))
            continue;
        // Named in place only when the file really is in the page's Images/ folder; a path that
        // climbs out or a link leading elsewhere is copied in below like any outside image.
        const std::optional<QString> inImages = PathContainment::relativePathInside(icon, images);
        if (inImages && !inImages->isEmpty()) {
            s.insert(QStringLiteral("IconRel"), QStringLiteral("Images/") + *inImages);
            v.replace(i, s);
            changed = true;
            continue;
        }
        const QString rel = FileManager::createRelativePath(info.suffix(), QString());
        const QString dest = folder + rel;
        // QFile::copy does not overwrite and returns false on failure. The view is then left
        // unmarked and the next call tries again. On success "Icon" moves to the copy, so the key
        // no longer depends on the outside file.
        if (QFile::copy(icon, dest)) {
            s.insert(QStringLiteral("IconRel"), rel);
            s.insert(QStringLiteral("Icon"), dest);
            v.replace(i, s);
            changed = true;
        }
    }

    // Nested actions go through the same method, with their own action name but the same page
    // folder, so their icons end up beside those of the parent. The child is rewritten just when
    // something in it changed.
    auto visitChild = [this](QJsonObject& c) {
        QJsonObject cp = c.value(kActionParam).toObject();
        QJsonArray cv = c.value(kViewParam).toArray();
        if (!updateViewParamV2(c.value(QStringLiteral("Action")).toString(), cp, cv))
            return false;
        c.insert(kActionParam, cp);
        c.insert(kViewParam, cv);
        return true;
    };
    bool childChanged = false;
    if (ItemBeanCommonUtils::isMultiActionForSingle(action) || ItemBeanCommonUtils::isKeyLogicAction(action)
        || ItemBeanCommonUtils::isPopKeyAction(action)) {
        QJsonArray list = p.value(kActions).toArray();
        for (int i = 0; i < list.size(); ++i) {
            QJsonObject c = list.at(i).toObject();
            if (visitChild(c)) {
                // JSON values are copies, so a changed child has to be written back at each level:
                // into the list here, then the list into p.
                list.replace(i, c);
                childChanged = true;
            }
        }
        if (childChanged)
            p.insert(kActions, list);
    } else if (ItemBeanCommonUtils::isMultiActionForROUTIN2(action)) {
        QJsonArray pages = p.value(kActions).toArray();
        for (int i = 0; i < pages.size(); ++i) {
            QJsonArray page = pages.at(i).toArray();
            // Tracked per page, so that pages without a change are not written back.
            bool pageChanged = false;
            for (int j = 0; j < page.size(); ++j) {
                QJsonObject c = page.at(j).toObject();
                if (visitChild(c)) {
                    page.replace(j, c);
                    pageChanged = true;
                }
            }
            if (pageChanged) {
                pages.replace(i, page);
                childChanged = true;
            }
        }
        if (childChanged)
            p.insert(kActions, pages);
    }
    // A change in a nested action counts as well; without it the caller could miss that p was
    // altered.
    return changed || childChanged;
}
