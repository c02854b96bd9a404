#pragma once

#include "layoutposter.h"
#include "plugindef.h"

#include "decktypes.h"
#include "itembeanprofilemanager.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QString>

#include <functional>
#include <memory>

class ItemBeanProfile;
struct FontSettings;

// The two plug-in runtimes as the proxy reaches them. The default answers go to the process-wide
// native PluginManager and script PluginJsManager; a caller that must observe the routing hands
// the proxy its own.
class PluginRuntimeRoutes
{
public:
    virtual ~PluginRuntimeRoutes() = default;

    virtual bool nativeContains(const QString& pluginUuid);
    virtual void nativeAddAction(const QSharedPointer<ItemBeanProfile>& profile);
    virtual void nativeSetActive(const QSharedPointer<ItemBeanProfile>& profile, bool active);

    virtual bool scriptContains(const QString& pluginUuid);
    // Announces the action ("add") unless the plug-in has been told of it already.
    virtual void scriptEnsureActionAdded(const QSharedPointer<ItemBeanProfile>& profile);
    virtual void scriptSetActive(const QString& uuid, const QString& actionId, const QString& key,
                                 const QJsonObject& param, bool active);
    virtual void scriptKeyEvent(const QSharedPointer<ItemBeanProfile>& profile, DeckKeyEvent event);
    virtual void scriptActionRun(const QSharedPointer<ItemBeanProfile>& profile);
};

// The main window's one way to the plug-in runtimes for the actions of the page shown, and the
// keeper of the feedback layouts of the knob screens: one layout per placed knob action, plus
// copies for the page shown, pushed to the registered renders. GUI thread only.
class PluginProxy : public QObject, public LayoutProcessor
{
    Q_OBJECT

public:
    // The layouts kept per profile: every stored one, and the copies of the page shown. Both are
    // keyed by profile identity.
    class ProfileLayoutRepo
    {
    public:
        using ProfileKey = QSharedPointer<ItemBeanProfile>;

        bool contains(const QString& actionId) const;
        PluginLayout get(const QString& actionId) const;
        QSharedPointer<ItemBeanProfile> queryItemProfile(const QString& actionId) const;
        int convertActionId2Pos(const QString& actionId) const;
        QSharedPointer<ItemBeanProfile> remove(const QString& actionId);

        bool containPageItem(const QString& actionId) const;
        void putPageItem(const QString& actionId, const PluginLayout& layout);
        void foreachPageItem(const std::function<void(QSharedPointer<ItemBeanProfile>, PluginLayout&)>& fn);

        void modifyItem(const QSharedPointer<ItemBeanProfile>& profile, const std::function<void(PluginLayout&)>& fn);
        void modifyItem(const QString& actionId, const std::function<void(PluginLayout&)>& fn);

        // Direct access for the proxy's own operations.
        bool hasProfile(const QSharedPointer<ItemBeanProfile>& profile) const;
        bool hasPageProfile(const QSharedPointer<ItemBeanProfile>& profile) const;
        void putStored(const QSharedPointer<ItemBeanProfile>& profile, const PluginLayout& layout);
        void removeStored(const QSharedPointer<ItemBeanProfile>& profile);
        PluginLayout stored(const QSharedPointer<ItemBeanProfile>& profile) const;
        void putPage(const QSharedPointer<ItemBeanProfile>& profile, const PluginLayout& layout);
        void clearPage();
        const QMap<ProfileKey, PluginLayout>& storedLayouts() const { return m_store; }
        const QMap<ProfileKey, PluginLayout>& pageLayouts() const { return mCurPageActionLayouts; }

    private:
        // Map order is the order of the profile objects' addresses, as QSharedPointer compares.
        QMap<ProfileKey, PluginLayout> m_store;
        QMap<ProfileKey, PluginLayout> mCurPageActionLayouts;
    };

    explicit PluginProxy(QObject* parent = nullptr);
    // Takes the routes; null keeps the default runtimes.
    explicit PluginProxy(std::unique_ptr<PluginRuntimeRoutes> routes, QObject* parent = nullptr);
    ~PluginProxy() override;

    // The plug-in uuid of an action uuid: up to its last "."; the whole uuid without one.
    static QString pluginUuidOf(const QString& actionUuid);
    // Knob screen position of a control, read for the knob model "Q310X"; -1 for every other.
    static int convertDeckControl2LayoutPos(DeckControl control);

    // ---- routing ----
    void activePluginInCurPage(QSharedPointer<ItemBeanProfile> profile);
    void onKeyEventTriggered(QSharedPointer<ItemBeanProfile> profile, DeckKeyEvent event);
    void onActionRunTriggered(QSharedPointer<ItemBeanProfile> profile, DeckKeyEvent event);

    // ---- the layout store ----
    void addToRepo(QSharedPointer<ItemBeanProfile> profile, PluginLayout& layout);
    void removeFromRepo(QSharedPointer<ItemBeanProfile> profile);
    void removeFromRepo(const QString& actionId);
    void modifyLayout(QSharedPointer<ItemBeanProfile> profile);
    void modifyFont(QSharedPointer<ItemBeanProfile> profile, const FontSettings& font);
    PluginLayout getProfileLayout(QSharedPointer<ItemBeanProfile> profile) const;
    bool hasValidLayoutInCurPage(const QString& serial, bool shown) const;
    ProfileLayoutRepo& repo() { return m_repo; }
    const ProfileLayoutRepo& repo() const { return m_repo; }

    // ---- layout updates from the window and the page load ----
    void addActionLayoutFromUI(QSharedPointer<ItemBeanProfile> profile);
    void moveActionLayoutFromUI(QSharedPointer<ItemBeanProfile> profile);
    void removeActionLayout(QSharedPointer<ItemBeanProfile> profile);
    void loadCurrentPageLayout(ItemBeanPage page, bool shown);

    // ---- ILayoutEvent: layouts set and changed by plug-ins ----
    void onLayoutLoad(const QString& actionUuid, PluginLayout layout) override;
    void onAddPluginLayout(const QString& actionId, const QString& actionUuid, PluginLayout layout) override;
    void onRemovePluginLayout(const QString& actionId, const QString& actionUuid) override;
    void onUpdatePluginLayout(const QString& actionId, const QString& actionUuid, QJsonObject update) override;

    // ---- LayoutProcessor ----
    int convertActionId2Pos(const QString& actionId) override;
    bool isActionIdLayoutExist(const QString& actionId) override;
    void onAddLayoutRender() override;
    void onAddItemRender(const QString& actionId) override;

signals:
    void sigItemLayoutChanged(QSharedPointer<ItemBeanProfile> profile);

private:
    static int positionOf(const QSharedPointer<ItemBeanProfile>& profile);
    static QString titleOrActionName(const QSharedPointer<ItemBeanProfile>& profile);
    void refreshFromProfile(PluginLayout& layout, const QSharedPointer<ItemBeanProfile>& profile, bool titleWhenEmpty);

    std::unique_ptr<PluginRuntimeRoutes> m_routes;
    ProfileLayoutRepo m_repo;
};
