/*
 * Gives the item tests in-memory collaborators and a throwaway profile on disk. The action tree
 * answers from a hash the test fills, and the recording host turns calls into text lines, so a
 * test can compare what was told and in which order. The page fixture registers its folder with
 * the process-wide ProfileManager, and the items it places carry the same device, profile and
 * folder. What such an item saves can therefore be read back from the page's manifest with
 * keypadActions.
 */
#pragma once

#include "devicemanager.h"
#include "itembeancommonutils.h"
#include "itembeanprofile.h"
#include "neighbours/itembeanpluginhost.h"
#include "neighbours/pluginactionparameter.h"
#include "neighbours/profilemanager.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QStringList>
#include <QImage>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QTemporaryDir>

// A catalogue of actions that tests fill as they need.
class FakeActionTree : public PluginActionTree
{
public:
    // The defaults describe an ordinary action: supported and allowed in all three kinds of
    // container, but not a system action. A test only sets the fields it is about.
    struct Action
    {
        QJsonArray viewParam;        // catalogue states ("Icon", "Name", "MultiActionImage")
        QJsonObject actionParam;
        QString name;
        bool linkTitle = false;
        bool supported = true;
        bool system = false;
        QString pluginPath;
        QJsonArray translatedStates;
        bool inMultiActions = true;
        bool inKeyLogic = true;
        bool inPopKeys = true;
    };

    // Keyed by action id. Looking up an unknown id with value() yields a default Action, so the
    // plain getters return empty values or false for it.
    QHash<QString, Action> actions;

    bool containsAction(const QString& id) const override { return actions.contains(id); }
    // The contains check matters, because the default Action returned for an unknown id has
    // supported set to true. Only the id counts; the other arguments are ignored.
    bool isSupportEx(const QString& id, bool, const QString&, bool) const override
    {
        return actions.contains(id) && actions.value(id).supported;
    }
    // The integer argument is ignored, so an action has the same states whatever is passed.
    QJsonArray actionViewParam(const QString& id, int) const override { return actions.value(id).viewParam; }
    QJsonArray actionTranslatedStates(const QString& id) const override { return actions.value(id).translatedStates; }
    bool isSystemAction(const QString& id) const override { return actions.value(id).system; }
    QString pluginPath(const QString& id) const override { return actions.value(id).pluginPath; }
    QJsonObject actionActionParam(const QString& id) const override { return actions.value(id).actionParam; }
    QString actionName(const QString& id) const override { return actions.value(id).name; }
    bool isLinkTitle(const QString& id) const override { return actions.value(id).linkTitle; }
    // Needs the same contains check as isSupportEx, since inMultiActions is true by default. The
    // two queries below follow the same pattern.
    bool isActionSupportedInMultiActions(const QString& id) const override
    {
        return actions.contains(id) && actions.value(id).inMultiActions;
    }
    bool isActionSupportedInKeyLogicActions(const QString& id) const override
    {
        return actions.contains(id) && actions.value(id).inKeyLogic;
    }
    bool isActionSupportedInPopKeyActions(const QString& id) const override
    {
        return actions.contains(id) && actions.value(id).inPopKeys;
    }
    // Each known action reports the same plug-in, and an unknown one gets an empty object.
    QJsonObject pluginInfo(const QString& id) const override
    {
        return actions.contains(id) ? QJsonObject{{QStringLiteral("Name"), QStringLiteral("Plug")},
                                                  {QStringLiteral("UUID"), QStringLiteral("com.test.plug")}}
                                    : QJsonObject();
    }
};

// A profile folder with pages on disk, registered with the page store for ("SN1", "Default").
class PageFixture
{
public:
    // This pair is what the folder is registered under. Each fixture uses the same pair, so two of
    // them alive at once would register their folders under the same names.
    static inline const QString Device = QStringLiteral("SN1");
    static inline const QString Profile = QStringLiteral("Default");

    PageFixture()
    {
        // Ends in a slash, and pageFolder relies on that when it appends to it: page "p" becomes
        // ".../p1.taveloProfile/Profiles/p/".
        profileDir = dir.path() + QStringLiteral("/ProfilesV2/p1.taveloProfile/");
        QDir().mkpath(profileDir + QStringLiteral("Profiles"));
        // Done in the constructor, so the folder is known before a test creates a page or saves an
        // item.
        ProfileManager::instance()->setProfileFolder(Device, Profile, profileDir);
    }

    QString pageFolder(const QString& page) const { return profileDir + QStringLiteral("Profiles/") + page + QLatin1Char('/'); }

    // Returns the page folder with its trailing slash, so a file name can be appended directly.
    QString createPage(const QString& page, const QJsonObject& keypadActions = {})
    {
        ProfileManager::instance()->createChildPageEx(pageFolder(page), keypadActions);
        return pageFolder(page);
    }

    // Reads the manifest afresh on each call, so it shows what has reached the disk and not what
    // an item holds in memory. The result maps keys such as "1_0" to stored items. It is empty
    // when the file cannot be opened, does not parse or has no Keypad controller.
    QJsonObject keypadActions(const QString& page) const
    {
        QFile file(pageFolder(page) + QStringLiteral("manifest.json"));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        const QJsonArray controllers =
            QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("Controllers")).toArray();
        for (const QJsonValue& c : controllers)
            if (c.toObject().value(QStringLiteral("Type")).toString() == QStringLiteral("Keypad"))
                return c.toObject().value(QStringLiteral("Actions")).toObject();
        return {};
    }

    // An item placed on a page of this profile.
    QSharedPointer<ItemBeanProfile> placeItem(const QString& page, int column, int row, const QString& action,
                                              const QString& actionId, const QJsonArray& viewParam = {})
    {
        // Only fills in the fields. Nothing is written here, so the item appears in keypadActions
        // only after something saves it.
        QSharedPointer<ItemBeanProfile> item(new ItemBeanProfile());
        item->m_deviceSn = Device;
        item->m_profile = Profile;
        item->m_profileDir = profileDir;
        item->m_pageUuid = page;
        item->m_beanType = QStringLiteral("Keypad");
        item->m_column = column;
        item->m_row = row;
        item->m_actionUuid = action;
        item->m_actionId = actionId;
        item->m_viewParam = viewParam;
        return item;
    }

    // Creates the parent folders first, because QImage::save does not. Returning the path lets the
    // call stand directly where an icon path is wanted.
    static QString writeImage(const QString& path, QColor color = Qt::red)
    {
        QDir().mkpath(QFileInfo(path).path());
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(color);
        image.save(path, "PNG");
        return path;
    }

    // Deletes the whole profile when the fixture goes out of scope, so paths taken from it must
    // not outlive it.
    QTemporaryDir dir;
    QString profileDir;
};

// Points the process-wide device store at an empty folder before anything asks it.
inline void useEmptyDeviceStore(const QString& folder)
{
    QStandardPaths::setTestModeEnabled(true);
    DeviceManager::setInstanceConfigFolder(folder);
}

// What the plug-in side is told, one line per message: "add:<key>", "active:<key>",
// "clear:<key>" and "sound:<instance id>".
class RecordingPluginHost : public ItemBeanPluginHost
{
public:
    QSet<QString> external;  // plug-in ids of running script plug-ins
    QSet<QString> native;    // plug-in ids of loaded native plug-ins
    // Lines are appended in call order and nothing here empties the list; a test that wants only
    // later messages clears it itself.
    QStringList told;

    bool containsExternalPlugin(const QString& id) const override { return external.contains(id); }
    // Writes the same line as clearNative, so told does not show which of the two routes was
    // taken. The same holds for the add and active pairs.
    void clearExternal(const QString&, const QString&, const QString& key, const QJsonObject&) override
    {
        told << QStringLiteral("clear:") + key;
    }
    bool containsNativePlugin(const QString& id) const override { return native.contains(id); }
    void clearNative(QSharedPointer<ItemBeanProfile> item) override { told << QStringLiteral("clear:") + item->getKey(); }
    // Unlike the other messages, this one carries the action id and not the position key.
    void removeSoundPlayer(const QString& actionId) override { told << QStringLiteral("sound:") + actionId; }
    void addExternal(QSharedPointer<ItemBeanProfile> item, bool) override { told << QStringLiteral("add:") + item->getKey(); }
    // The parameters and the flag are not recorded, only the key.
    void setActiveExternal(const QString&, const QString&, const QString& key, const QJsonObject&, bool) override
    {
        told << QStringLiteral("active:") + key;
    }
    void addNative(QSharedPointer<ItemBeanProfile> item) override { told << QStringLiteral("add:") + item->getKey(); }
    void setActiveNative(QSharedPointer<ItemBeanProfile> item, bool) override
    {
        told << QStringLiteral("active:") + item->getKey();
    }
};
