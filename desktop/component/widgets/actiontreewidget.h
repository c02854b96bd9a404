#pragma once

#include <QIcon>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QModelIndexList>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTreeWidget>

#include <functional>

class ActionManifestTree;
class LayoutPoster;
class QMimeData;
class TreeWidgetItemDelegate;

// The action catalogue of the main window: one top-level row per loaded plug-in, one child row
// per action of its manifest. It answers the application's questions about an action by UUID,
// filters itself by device, controller tab, editing mode, search text and the user's hidden list,
// and is the drag source of actions. The manifests are read by an ActionManifestTree child, which
// is also what the plug-in host's action-parameter service asks; the rows show what it read.
class ActionTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    enum class ActionMode { Normal = 0, MultiAction = 1, KeyLogic = 2, PopKey = 3 };
    Q_ENUM(ActionMode)

    enum Role {
        IdRole = Qt::UserRole + 1,
        PluginUuidRole = Qt::UserRole + 2,
        StatesRole = Qt::UserRole + 3,
        InspectorPathRole = Qt::UserRole + 5,
        LinkedTitleRole = Qt::UserRole + 6,
        ControllersRole = Qt::UserRole + 7,
        IconPathRole = Qt::UserRole + 8,
        PluginPathRole = Qt::UserRole + 9,
        DevicesRole = Qt::UserRole + 10,
        SystemRole = Qt::UserRole + 11,
        VersionRole = Qt::UserRole + 12,
        TranslatedStatesRole = Qt::UserRole + 13,
        NewBadgeRole = Qt::UserRole + 100,
        UpdateRole = Qt::UserRole + 102,
    };

    // Runs a built drag (modal); the default runs QDrag::exec. The drag's pixmap and hot spot are
    // passed along so a replacement can inspect them.
    using DragRunner = std::function<Qt::DropAction(QMimeData* mime, const QPixmap& image, const QPoint& hotSpot,
                                                    Qt::DropActions supported)>;

    explicit ActionTreeWidget(QWidget* parent = nullptr);
    ~ActionTreeWidget() override;

    // Loading. folderPath ends in "/"; layouts may be null.
    QStringList LoadPlugin(bool isSystem, QString folderPath, LayoutPoster* layouts, QString language,
                           int newlyInstalled);
    void unloadPlugin(QString folderPath);
    void OnLoaded();
    void scrollToPlugin(const QString& folderPath);
    ActionManifestTree* manifestTree() const { return m_manifest; }

    // Queries by action UUID; an unknown UUID gives the fixed defaults.
    QString GetActionName(QString uuid) const;
    QString GetActionGroup(QString uuid) const;
    QString GetActionIconPath(QString uuid) const;
    QIcon GetIcon(QString uuid) const;
    bool isSystemAction(const QString& uuid) const;
    QJsonArray GetActionViewParam(QString uuid, int form) const;
    QJsonArray GetActionTranslatedStates(const QString& uuid) const;
    QJsonObject getActionActionParam(const QString& uuid) const;
    QStringList getActionType(const QString& uuid) const;
    QString getPluginPath(const QString& uuid) const;
    QString getUiPath(QString uuid) const;
    bool isLinkTitle(QString uuid) const;
    bool contains(QString uuid) const;
    bool isActionSupportedInMultiActions(const QString& uuid) const;
    bool isActionSupportedInKeyLogicActions(const QString& uuid) const;
    bool isActionSupportedInPopKeyActions(const QString& uuid) const;
    QStringList GetMultiUnavailableActions() const;
    QJsonObject getPluginInfo(const QString& uuid) const;
    void getActionInfo(const QString& uuid, QJsonObject& info) const;
    bool isSupportEx(const QString& uuid, bool checkController, const QString& deviceType, bool ignoreMode) const;
    // Drops "MultiActionImage" from every state.
    static void removeMultiActionImageFromViewParam(QJsonArray& states);

    // Filter inputs; each applies the visibility rules.
    void setDeviceType(const QString& type);
    QString deviceType() const { return m_deviceType; }
    QString controllerType() const { return m_controllerType; }
    void OnMultiActionMode(ActionTreeWidget::ActionMode mode);
    ActionMode actionMode() const { return m_mode; }
    void doHideItems();

    // The user's hidden list.
    void SetHiddenItems();
    void SetHiddenItems(QList<QString> names);
    QStringList GetHiddenList() const;

    // Whether point (viewport coordinates) lies on the update badge of a plug-in row.
    bool pluginUpdateAt(const QPoint& point, QString* pluginUuid, QRect* badgeRect) const;

    void setDragRunner(DragRunner runner) { m_dragRunner = std::move(runner); }

    // The action row of a UUID; null when the catalogue does not hold it.
    QTreeWidgetItem* actionItem(const QString& uuid) const { return m_actionItems.value(uuid); }
    // The first plug-in row loaded from a folder (named as for unloadPlugin).
    QTreeWidgetItem* pluginItem(const QString& folderPath) const;

signals:
    void startDragType(const QString& type, int start = 0);
    void sigJumpToPluginDetails(const QString& pluginUuid);

public slots:
    void OnSearchAction(QString filter);
    void OnSelectMode();
    void OnSelectMode(bool selectionMode);
    void SelectModeDone();
    void OnItemChanged(QTreeWidgetItem* item, int column);
    void onSelectType(const QString& type);
    void onItemSelectionChanged();
    void onItemPressed(QTreeWidgetItem* item, int column);
    void setPluginUpdates(const QStringList& pluginUuids);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void startDrag(Qt::DropActions supportedActions) override;

private:
    void HideItems();
    void saveTreeState();
    void saveHiddenList();
    bool isHiddenByUser(QTreeWidgetItem* item) const { return m_hiddenItems.contains(item); }
    QMimeData* buildMimeData(QTreeWidgetItem* item) const;
    QPixmap buildDragImage(QTreeWidgetItem* item) const;
    static QString folderNameOf(const QString& folderPath);

    ActionMode m_mode = ActionMode::Normal;
    bool m_selectMode = false;
    QString m_searchFilter;
    QList<QTreeWidgetItem*> m_hiddenItems;
    QMap<QString, QTreeWidgetItem*> m_actionItems;
    QJsonObject m_treeState;
    QModelIndexList m_savedSelection;
    QString m_controllerType = QStringLiteral("Keypad");
    QString m_deviceType;
    QSet<QString> m_pluginUpdates;
    QIcon m_updateIcon;
    TreeWidgetItemDelegate* m_delegate = nullptr;
    ActionManifestTree* m_manifest = nullptr;
    DragRunner m_dragRunner;
};
