#pragma once

#include "baseinfo.h"
#include "fontsettings.h"
#include "neighbours/imagestruct.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPixmap>
#include <QSharedPointer>
#include <QString>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

class QMovie;

// Position string of a child on a page of the paged routine: "%1_p%2_%3".
QString itemBeanRoutine2ChildKey(const QString& parentKey, int page, int index);

// The in-memory action of one key, knob or child slot of a device page: states, titles,
// fonts, icons, parameters and child lists, with the files it owns in its page folder.
class ItemBeanProfile : public BaseInfo
{
    Q_OBJECT

public:
    enum RuntimeDefaultIconType { RuntimeIconAuto = -1, RuntimeIconStill = 0, RuntimeIconAnimation = 1 };

    struct RuntimeDefaultIconEntry
    {
        int type = 0;
        QString path;
        QPixmap pixmap;
        QSharedPointer<QMovie> movie;
        QByteArray signature;
    };

    struct RuntimeDefaultIconSpec
    {
        int state = 0;
        int source = 1; // 0 catalogue icon of sourceState, 1 file, 2 base64, 3 clear
        RuntimeDefaultIconType type = RuntimeIconAuto;
        int sourceState = 0;
        QString path;
        QString data;
    };

    // Run-time default icons per run-time state, supplied by plug-ins and never stored.
    class RuntimeDefaultIconManager
    {
    public:
        explicit RuntimeDefaultIconManager(ItemBeanProfile* owner) : m_owner(owner) {}
        bool setIcon(const RuntimeDefaultIconSpec& spec);
        bool hasIcon(int state) const;
        void clearIcon(int state);
        void clearAll();
        void setIcons(const QHash<int, RuntimeDefaultIconEntry>& icons) { m_icons = icons; }
        const QHash<int, RuntimeDefaultIconEntry>& icons() const { return m_icons; }
        RuntimeDefaultIconEntry entry(int state) const;
        std::shared_ptr<ImageStruct> image(int state) const;
        QString path(int state) const;
        QByteArray signature(int state) const;

        bool resolveIcon(const RuntimeDefaultIconSpec& spec, RuntimeDefaultIconEntry& entry) const;
        QString resolvePath(const RuntimeDefaultIconSpec& spec) const;
        static RuntimeDefaultIconEntry entryFromPath(const QString& path, int type);
        static RuntimeDefaultIconEntry entryFromBase64(const QString& data, int type);
        static int resolveType(int type, const QString& path, const QString& data);
        static QByteArray base64Bytes(const QString& data);
        static RuntimeDefaultIconEntry entryFromImageStruct(const std::shared_ptr<ImageStruct>& record,
                                                           const QByteArray& signature);
        static QByteArray fileSignature(int type, const QString& path);

    private:
        friend class ItemBeanProfile;
        ItemBeanProfile* m_owner;
        QHash<int, RuntimeDefaultIconEntry> m_icons;
    };

    // Paths, copies, owner counts and deletion of the files the action keeps in its page.
    class FileManager
    {
    public:
        explicit FileManager(ItemBeanProfile* owner) : m_owner(owner) {}

        QString getPageFolder() const;
        QString getPageFolder(const QString& pageUuid) const;
        QString getPageParentFolder() const;
        static QString getIconOriginalPath(const QJsonObject& state);
        // For reading only: a record's path may be absolute or climb out of the page with "..",
        // and is returned as it resolves. Moving or deleting the file asks isInsidePageFolder.
        QString getIconAbsolutePath(const QString& path) const;
        QString getIconPath(int state) const;
        static QString createRelativePath(const QString& suffix, const QString& prefix);
        void setIconOriginalPath(const QString& rel, QJsonObject& state) const;
        static void setIconOriginalPath(const QString& rel, const QString& absolute, QJsonObject& state);
        bool copyFileToLocal(const QString& source, const QString& rel) const;

        void removeIconFile(const QString& iconPath, int state, const QString& ownerId, bool removeFile);
        void clearIconOwners();
        void clearIconOwnersRecursive();
        void clearProfile();

        // Images move only out of the Images/ folder of sourcePage (the source's page folder);
        // every other file a record names (an absolute path, a path climbing out with "..", a
        // link leading elsewhere) is copied, so a user's file is never moved. renamed (optional)
        // receives "IconRel" -> new "IconRel" for such copies and for images that had to take a
        // fresh name because a different file of the same name was already in the target page.
        static void copyFile(const QString& action, const QJsonArray& viewParam,
                             std::function<QString(QString)> toAbsolute, const QString& hotkey,
                             const QString& folder, bool move, QHash<QString, QString>* renamed = nullptr,
                             const QString& sourcePage = QString());
        static void copyFile(const ItemBeanProfile& source, const QString& folder, bool move,
                             QHash<QString, QString>* renamed = nullptr);
        // Points the states of the action and of its child records at renamed images.
        void applyRenamedIcons(const QHash<QString, QString>& renamed);
        static void copyFile(const ItemBeanProfile& source, const ItemBeanProfile& target, bool move);
        bool updateIconPath(QJsonArray& viewParam, bool refreshOnly) const;
        void updateActionIDAndIconName(bool refreshOnly, bool renewIds);
        void copyFileFromActionParam(QJsonObject& param, bool move) const;
        void copyFileFromActionParam(bool move);
        void copyFileToChildPage(int unused, const QString& rel, const QString& childPageUuid) const;
        void copyFileToChildPage(const QString& folder) const;

        // Whether a path lies inside the page's own folder, or inside its sub-folder subFolder
        // ("Images/", "Files/"), judged where both really are (PathContainment). Only such files
        // are the action's own to move or delete.
        bool isInsidePageFolder(const QString& absolutePath, const QString& subFolder = QString()) const;

    private:
        QJsonObject updatedChildRecord(QJsonObject child, bool refreshOnly, bool renewIds) const;
        QJsonArray updatedActionsList(const QJsonArray& list, bool refreshOnly, bool renewIds) const;
        void walkParamFiles(QJsonObject& param, bool move) const;
        void removeParamFiles(const QJsonObject& param) const;
        void clearChildRecord(const QJsonObject& child);
        QList<QJsonObject> childrenByKind() const;
        ItemBeanProfile* m_owner;
    };

    // State, title, font and icon logic of the owner.
    class StateManager
    {
    public:
        explicit StateManager(ItemBeanProfile* owner) : m_owner(owner) {}

        void init(int state);
        void setState(int state);
        int GetState() const;
        int normalizeRuntimeState(int s) const;
        int normalizeConfigState(int s) const;
        void setText(int state, const QString& text, int runtime, bool notify);
        void resetText(int state, bool notify);
        void setFont(int state, const QJsonObject& font, const FontSettings& settings);
        void resetDefaultFont(int state);
        void noticeUIUpdateFont();
        void updatePageIndex();
        void updateActionParam(const QJsonObject& param);
        void updateActionParamEx(const QJsonObject& param);
        void updateViewParam(const QJsonArray& states);
        QJsonArray getActionsFromMultiAction(int page) const;
        void updateActionsForMultiAction(const QJsonArray& actions, int page);
        void updateActionForMultiAction(const QJsonObject& action, int index, int page);

        // Icons of the states.
        void updateIcon(const QString& path, int mode, int state, bool notify);
        void updateIcon(const QString& path, int kind, int mode, int state, bool notify);
        void updateIconForPixmap(const QPixmap& pixmap, int mode, int state, bool notify);
        void updateIconForPixmap(const QString& path, int mode, int state, bool notify);
        void updateIconForMovie(const QString& path, int mode, int state, bool notify);
        void updateIconForMovie(QSharedPointer<QMovie> movie, int mode, int state, bool notify);
        void updateIconForBase64(const QString& data, int kind, int mode, int state, bool notify);
        void setStateForIcon(int state, bool makeCurrent, bool notify);
        void setQuestionMarkIcon(int state);
        void resetIcon(int state);
        void resetDefaultIcon(int state);
        void checkExistForViewParamIcon();
        void deleteMovie();

        // Read-only display and editor rules.
        bool isQuestionMark() const;
        QString getText(int s, bool configured) const;
        QString getTextFromCurrent() const;
        QJsonObject getFont(int s) const;
        QJsonObject getFontFromCurrent() const;
        std::shared_ptr<ImageStruct> getImage(int s) const;
        std::shared_ptr<ImageStruct> getDefaultIconImage(int s) const;
        std::shared_ptr<ImageStruct> getMultiActionListImage(int s) const;
        QString getDefaultIconPath(int s) const;
        QString getCurrentIconPath() const;
        bool isDefaultIconPath(const QString& path, int s) const;
        static bool isDefaultIconPath(const QString& path, int s, const QString& action, const QString& hotkey);
        bool isDefaultIcon(int s) const;
        bool isSystemDefaultIcon() const;
        bool isUserCustomIcon(int s) const;

    private:
        using IconWriter = std::function<bool(const QString& abs, const QString& rel)>;

        int targetState(int mode, int state) const;
        void storeIcon(int t, const QString& suffix, const QString& prefix, const IconWriter& write);
        void applyIcon(int mode, int state, int kind, const std::function<void()>& show, const QString& suffix,
                       const QString& prefix, const IconWriter& write, bool notify);
        bool editStateEntries(int s, const std::function<void(QJsonObject& entry)>& edit);
        QString configuredIconPath(int s) const;
        QString hotkey() const;
        ItemBeanProfile* m_owner;
    };

    // JSON reader and writer of the action record.
    class Serializer
    {
    public:
        explicit Serializer(ItemBeanProfile* owner) : m_owner(owner) {}

        QJsonObject toActionJson() const;
        QJsonObject toJson() const;
        QJsonObject toMessageJson() const;
        static QSharedPointer<ItemBeanProfile> fromJson(const QJsonObject& record, QString beanType, QString key,
                                                        const QString& deviceKey, QJsonObject translations);
        void doTranslateImport(QJsonObject translations);
        void update(const QJsonObject& record);
        void applyAction(const QString& beanType, const QString& action, const QString& actionId,
                         const QJsonObject& actionParam, const QJsonArray& viewParam, const QString& name,
                         bool linkedTitle, int state, const QJsonObject& plugin);
        bool updateViewParamV2(const QString& action, QJsonObject& actionParam, QJsonArray& viewParam);

    private:
        ItemBeanProfile* m_owner;
    };

    explicit ItemBeanProfile(QObject* parent);
    ItemBeanProfile();
    explicit ItemBeanProfile(const BaseInfo& base);
    ItemBeanProfile(const ItemBeanProfile& other);
    ItemBeanProfile& operator=(const ItemBeanProfile& other);
    ~ItemBeanProfile() override;

    void initTimer();

    // Virtual operations.
    void clearProfile() override;
    virtual void updateProfileToLocalFile();
    virtual QString getKey() const;
    virtual bool isFlowItemBean() const { return false; }
    virtual bool isExecutableMultiFlowProfile() const { return false; }
    virtual bool isKeyLogicFlowProfile() const { return false; }
    virtual bool isPopKeyFlowProfile() const { return false; }
    virtual bool needsFullEditorUi() const { return !isFlowItemBean(); }
    virtual void updateFlowProfile() {}

    // State, titles and fonts.
    void init(int state) { m_stateManager.init(state); }
    void setState(int state) { m_stateManager.setState(state); }
    int GetState() const { return m_stateManager.GetState(); }
    int normalizeRuntimeState(int s) const { return m_stateManager.normalizeRuntimeState(s); }
    int normalizeConfigState(int s) const { return m_stateManager.normalizeConfigState(s); }
    void setText(int state, const QString& text, int runtime, bool notify) { m_stateManager.setText(state, text, runtime, notify); }
    void resetText(int state, bool notify) { m_stateManager.resetText(state, notify); }
    void setFont(int state, const QJsonObject& font, const FontSettings& settings) { m_stateManager.setFont(state, font, settings); }
    void resetDefaultFont(int state) { m_stateManager.resetDefaultFont(state); }
    void resetDefaultFont();
    void noticeUIUpdateFont() { m_stateManager.noticeUIUpdateFont(); }
    void updatePageIndex() { m_stateManager.updatePageIndex(); }
    void updateVerrideState(int state, bool save);
    int normalizeVerrideState(int s) const;
    QList<QString> verrideStateNames() const;
    bool hasSelectableVerrideStates() const;
    int boundedVerrideState() const;
    void ensureDefaultVerrideState(bool save);

    // Parameters and child lists.
    void updateActionParam(const QJsonObject& param) { m_stateManager.updateActionParam(param); }
    void updateActionParamEx(const QJsonObject& param) { m_stateManager.updateActionParamEx(param); }
    // Writes a debounced parameter update now instead of when its quiet interval ends.
    void flushPendingSave();
    void updateViewParam(const QJsonArray& states) { m_stateManager.updateViewParam(states); }
    void setViewParam(const QJsonArray& states);
    static QJsonArray removeMultiActionImageFromViewParam(QJsonArray states);
    QJsonArray getActionsFromMultiAction(int page) const { return m_stateManager.getActionsFromMultiAction(page); }
    void updateActionsForMultiAction(const QJsonArray& actions, int page) { m_stateManager.updateActionsForMultiAction(actions, page); }
    void updateActionForMultiAction(const QJsonObject& action, int index, int page) { m_stateManager.updateActionForMultiAction(action, index, page); }
    void checkViewParamIconResources() { m_stateManager.checkExistForViewParamIcon(); }

    // Icons.
    void updateIcon(const QString& path, int mode, int state, bool notify) { m_stateManager.updateIcon(path, mode, state, notify); }
    void updateIcon(const QString& path, int kind, int mode, int state, bool notify) { m_stateManager.updateIcon(path, kind, mode, state, notify); }
    void updateIconForPixmap(const QPixmap& pixmap, int mode, int state, bool notify) { m_stateManager.updateIconForPixmap(pixmap, mode, state, notify); }
    void updateIconForPixmap(const QString& path, int mode, int state, bool notify) { m_stateManager.updateIconForPixmap(path, mode, state, notify); }
    void updateIconForMovie(const QString& path, int mode, int state, bool notify) { m_stateManager.updateIconForMovie(path, mode, state, notify); }
    void updateIconForMovie(QSharedPointer<QMovie> movie, int mode, int state, bool notify) { m_stateManager.updateIconForMovie(movie, mode, state, notify); }
    void updateIconForBase64(const QString& data, int kind, int mode, int state, bool notify) { m_stateManager.updateIconForBase64(data, kind, mode, state, notify); }
    void setStateForIcon(int state, bool makeCurrent, bool notify) { m_stateManager.setStateForIcon(state, makeCurrent, notify); }
    void setQuestionMarkIcon(int state);
    void resetIcon(int state);
    void resetDefaultIcon(int state) { m_stateManager.resetDefaultIcon(state); }
    bool isQuestionMark() const { return m_stateManager.isQuestionMark(); }

    // Display and editor rules.
    int keyStateCount() const;
    int editorSelectableStateCount() const;
    bool shouldShowEditorStateGroup() const;
    int flowTitleState() const { return 0; }
    int editorTitleState(int s) const;
    int editorIconState(int s) const;
    int multiActionDisplayState() const;
    int editorDisplayState() const;
    QString getText(int s, bool configured) const { return m_stateManager.getText(s, configured); }
    QString getTextFromCurrent() const { return m_stateManager.getTextFromCurrent(); }
    QString multiActionDisplayText() const { return getText(0, true); }
    QString displayText(int s) const;
    QString editorDisplayText(int s) const;
    QJsonObject getFont(int s) const { return m_stateManager.getFont(s); }
    QJsonObject getFontFromCurrent() const { return m_stateManager.getFontFromCurrent(); }
    std::shared_ptr<ImageStruct> getImage(int s) const { return m_stateManager.getImage(s); }
    std::shared_ptr<ImageStruct> getDefaultIconImage(int s) const { return m_stateManager.getDefaultIconImage(s); }
    std::shared_ptr<ImageStruct> getMultiActionListImage(int s) const { return m_stateManager.getMultiActionListImage(s); }
    std::shared_ptr<ImageStruct> getMultiActionDisplayImage() const;
    QString getDefaultIconPath(int s) const { return m_stateManager.getDefaultIconPath(s); }
    QString getCurrentIconPath() const { return m_stateManager.getCurrentIconPath(); }
    bool isDefaultIconPath(const QString& path, int s) const { return m_stateManager.isDefaultIconPath(path, s); }
    static bool isDefaultIconPath(const QString& path, int s, const QString& action, const QString& hotkey)
    {
        return StateManager::isDefaultIconPath(path, s, action, hotkey);
    }
    bool isDefaultIcon(int s) const { return m_stateManager.isDefaultIcon(s); }
    bool isSystemDefaultIcon(int s) const { Q_UNUSED(s); return m_stateManager.isSystemDefaultIcon(); }
    bool isUserCustomIcon(int s) const { return m_stateManager.isUserCustomIcon(s); }

    // Run-time default icons.
    bool setRuntimeDefaultIconsFromJson(const QJsonObject& payload, bool notify, QString* error);
    bool setCurrentRuntimeIconFromJson(const QJsonObject& icon, bool notify, QString* error);
    static bool parseRuntimeIconSpec(const QJsonObject& icon, int defaultState, RuntimeDefaultIconSpec& spec,
                                     QString* error);
    bool setRuntimeDefaultIcon(const RuntimeDefaultIconSpec& spec, bool notify);
    int setRuntimeDefaultIcons(const QList<RuntimeDefaultIconSpec>& specs, bool notify);
    void clearRuntimeDefaultIcon(int state, bool notify);
    void clearRuntimeDefaultIcons(bool notify);
    void discardRuntimeDefaultIcons();
    bool hasRuntimeDefaultIcon(int state) const;
    std::shared_ptr<ImageStruct> getRuntimeDefaultIconImage(int state) const;
    bool shouldAcceptRuntimeIconUpdate(int state) const;
    bool shouldNotifyRuntimeUiUpdate() const { return !isExecutableMultiFlowProfile(); }

    // Serializer.
    QJsonObject toActionJson() const { return m_serializer.toActionJson(); }
    QJsonObject toJson() const { return m_serializer.toJson(); }
    QJsonObject toMessageJson() const { return m_serializer.toMessageJson(); }
    static QSharedPointer<ItemBeanProfile> fromJson(const QJsonObject& record, QString beanType, QString key,
                                                    const QString& deviceKey, QJsonObject translations = {})
    {
        return Serializer::fromJson(record, beanType, key, deviceKey, translations);
    }
    void doTranslateImport(QJsonObject translations) { m_serializer.doTranslateImport(translations); }
    void update(const QJsonObject& record) { m_serializer.update(record); }
    void applyAction(const QString& beanType, const QString& action, const QString& actionId,
                     const QJsonObject& actionParam, const QJsonArray& viewParam, const QString& name,
                     bool linkedTitle, int state, const QJsonObject& plugin)
    {
        m_serializer.applyAction(beanType, action, actionId, actionParam, viewParam, name, linkedTitle, state, plugin);
    }
    bool updateViewParamV2(const QString& action, QJsonObject& actionParam, QJsonArray& viewParam)
    {
        return m_serializer.updateViewParamV2(action, actionParam, viewParam);
    }

    // Files.
    void releaseIconOwners() { m_fileManager.clearIconOwners(); }
    void releaseIconOwnersRecursively() { m_fileManager.clearIconOwnersRecursive(); }
    void clearOwnedResources();
    FileManager& fileManager() { return m_fileManager; }
    const FileManager& fileManager() const { return m_fileManager; }

    // Copy, paste, swap and moves.
    void swap(QSharedPointer<ItemBeanProfile> other);
    // False when a folder's child page is there but could not be copied; the item then holds the
    // pasted action data, and its copied files are for the caller to release.
    bool paste(const ItemBeanProfile& source);
    void clear();
    void moveToFlow();
    void moveToFolder(bool withPageKeys);
    void updateProfileToDeck() {}
    void connectUpdateSignals(QObject* context, std::function<void()> callback);

    int getLongPress() const;
    QString getStateName() const;
    QString getChildPageUuid() const;
    bool isFolderAutoReturnAfterActionEnabled() const;
    void setFolderAutoReturnAfterActionEnabled(bool on);
    bool isPopWakeHintEnabled() const;
    void setPopWakeHintEnabled(bool on);
    template <typename T>
    void updateActionParam(const QString& key, const T& value, bool save);
    int getActionCount() const;
    QString getPluginName() const;
    QString getPluginUuid() const;
    // The status key's mode as the window and the deck show it: the stored "SmallViewMode", or
    // the mode shown in its place for a while (a knob's page while the knob is edited or turned).
    int getSmallWindowMode() const;
    // Shows mode in place of the stored one until endShownSmallWindowMode; what is shown never
    // enters the record, so a write of the page meanwhile keeps the user's mode.
    void showSmallWindowMode(int mode);
    void endShownSmallWindowMode();
    bool isSmallWindowModeShownInPlace() const { return m_shownSmallViewMode >= 0; }

    bool m_isFixedItem = false;
    QString m_deviceType;
    QString m_questionMarkIconPath = QStringLiteral(":/TaveloDeck/resource/beanDefault.png");
    QTimer m_saveTimer;
    std::atomic<bool> m_savePending{false};
    RuntimeDefaultIconManager m_runtimeDefaultIcons{this};
    FileManager m_fileManager{this};
    StateManager m_stateManager{this};
    Serializer m_serializer{this};

signals:
    void sigProfileClear();
    void sigIconUpdateRequested(int state);
    void sigSupportStateChanged(bool supported, int state);
    void sigTitleUpdateRequested(int state);
    void sigTitleTextUpdateRequested(int state);
    void sigTitleFontUpdateRequested(int state, const FontSettings& fontSettings);
    void sigActionParamUpdateRequested();
    void sigStateUpdateRequested(int state);

protected:
    // Takes the item's record out of its container before it is cleared; only children have one.
    virtual void detachFromContainer() {}
    // Whether a debounced save was pending; it is not any more, and the caller writes it if so.
    bool takePendingSave();

private slots:
    void onSaveTimeout();

private:
    // What showSmallWindowMode shows; -1 when the stored mode is shown. Not copied with the item.
    int m_shownSmallViewMode = -1;

    // Starts the debounced save's quiet interval again; until the save runs, the program's end
    // writes it however the process ends.
    void schedulePendingSave();
    void takeContentFrom(const ItemBeanProfile& other, bool withQuestionMark);
    void applyCatalogueAction(const QString& action);
    int verrideStateCount() const { return verrideStateNames().size(); }
    void afterVerrideStateChange(int oldState, bool save);
};

template <typename T>
void ItemBeanProfile::updateActionParam(const QString& key, const T& value, bool save)
{
    m_actionParam.insert(key, value);
    updateFlowProfile();
    if (save)
        updateProfileToLocalFile();
    emit sigActionParamUpdateRequested();
}
