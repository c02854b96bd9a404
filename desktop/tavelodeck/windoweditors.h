#pragma once

#include "baseeditor.h"
#include "editorports.h"
#include "isignal.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <memory>

class DispatchEditor;
class IconLibraryWindow;
class ItemBeanButton;
class ItemBeanProfile;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;
class StateData;
class TaveloDeck;

// The right-hand editor area of the window: which editor the selected item gets and how it is
// tied to the rest of the window, the container panels (multi-actions, key logic, pop keys) with
// the stack of contexts the back button returns through, and what the board and the accessory
// panels report of their items. The key buttons reach its slots by their Qt signatures.
class WindowEditors : public QObject, public ISignal
{
    Q_OBJECT
public:
    explicit WindowEditors(TaveloDeck *window);
    ~WindowEditors() override;

    // Editor mode of the right-hand area: which container panel is open.
    enum EditorMode { EditorSingle = 0, EditorPopKey = 1, EditorMultiAction = 2, EditorCombo = 3, EditorTrigger = 4 };

    // One entry of the editor-context stack: what to reopen when the user goes back.
    struct EditorContext
    {
        int mode = EditorSingle;
        QSharedPointer<ItemBeanProfile> container;  // the pop key whose panel was open (mode 1)
        QSharedPointer<ItemBeanProfile> item;       // mode 1: the selected slot's item; else the item opened
        int slot = -1;                              // mode 1: the selected slot; else -1
        QString catalogueType;
    };

    // Builds the editor area in the form's scroll area and puts it behind dispatch's editor port
    // unless one was set; once, with the window.
    void init();
    // Closes the icon library as the window goes.
    void shutdown();

    // The widgets and services around the editor area; the pointers are not owned. Builds the
    // container panels when a panel factory arrives for the first time.
    void setEditorPorts(const TaveloDeckEditorPorts &ports);
    const TaveloDeckEditorPorts &editorPorts() const { return m_editorPorts; }
    // The window's own components take the places no caller filled.
    TaveloDeckEditorPorts &editorPorts() { return m_editorPorts; }
    // Plug-in folder -> action ids of that plug-in, as plug-ins are loaded or installed.
    void setPluginActionIndex(const QMap<QString, QStringList> &index) { m_pluginActionIndex = index; }
    QMap<QString, QStringList> &pluginActionIndex() { return m_pluginActionIndex; }

    BaseEditor *currentEditor() const { return m_currentEditor; }
    QObject *editorSource() const { return m_editorSource; }
    QWidget *editorArea() const { return m_editorArea; }
    QWidget *editorContainer() const { return m_editorContainer; }
    QLabel *editorHintLabel() const { return m_editorHint; }
    QScrollArea *editorScrollArea() const { return m_editorScrollArea; }
    bool isEditorScrollBarShown() const { return m_editorScrollBarShown; }
    // The icon folder the icon library opens: the stored one while it exists, else the default.
    static QString iconLibraryFolder();
    IconLibraryWindow *iconLibraryWindow() const;

    int editorMode() const { return m_editorMode; }
    QString containerKey() const { return m_containerKey; }
    QList<EditorContext> editorContexts() const { return m_editorContexts; }
    QWidget *multiPanel() const { return m_multiPanel; }
    QToolButton *multiBackButton() const { return m_multiBack; }
    QWidget *multiRadio() const { return m_multiRadio; }
    EditorComboPanel *comboPanel() const { return m_comboPanel; }
    EditorComboPanel *triggerPanel() const { return m_triggerPanel; }
    EditorPopKeyPanel *popKeyPanel() const { return m_popKeyPanel; }
    EditorMultiList *multiList() const { return m_multiList; }

    void initContainerEditorPanels();
    void pushEditorContext(QSharedPointer<ItemBeanProfile> item);
    void restorePreviousEditorContext();
    void clearEditorContexts();
    QString activeEditorDeviceSN() const;
    void setKeyLogicPanelsVisible(bool visible);
    void showPopKeyEditor(QSharedPointer<ItemBeanProfile> item);
    void autoSwitchTreeTab(const QList<QString> &actionIds);

public slots:
    void onShowItemActionEditor(QSharedPointer<ItemBeanProfile> item, QObject *source);
    void onUpdateComboItemActionEditor(QSharedPointer<ItemBeanProfile> item, QWidget *source);
    // The editor area's hint: 0 asks for a control to be chosen, 1 for an action dropped on the
    // empty key chosen, 3 on the empty knob chosen; 2 clears it for an editor.
    void OnSetContent(int iState);
    void onIconLibraryWindowClicked();
    void OnHideActionEditor();

    void MultiModeChanged(bool bOnMulti);
    void MultiModeChanged();
    void MultiModeChangedEx(int mode);
    void OnMultiArray(int index);

    // The board's reports (ISignal), also reachable as slots.
    void onItemClicked(QSharedPointer<ItemBeanProfile> itemBeanProfile) override;
    void onItemDoubleClicked(QSharedPointer<ItemBeanProfile> itemBeanProfile) override;
    void onItemDelete(QSharedPointer<ItemBeanProfile> itemBeanProfile) override;
    void onItemDropAction(QSharedPointer<ItemBeanProfile> itemBeanProfile) override;
    void onItemPasted(QSharedPointer<ItemBeanProfile> itemBeanProfile, bool isChecked) override;
    void onItemSwap(QSharedPointer<ItemBeanProfile> src, QSharedPointer<ItemBeanProfile> dst) override;
    void onAddChildPage(const QString &profile, const QString &childPageUuid) override;
    void onClearContent() override;
    void onLoadButtonFuntion(QSharedPointer<ItemBeanProfile> profile) override;
    void ClearSelectState();
    void onActionExecState(std::shared_ptr<StateData> data);

signals:
    void sigEncoderItemSelectedChanged(bool selected);

private:
    // The editor goes; the status screens held on the knob page get their modes back, but for
    // keptKnobSn's: a knob of that deck is edited next, and ended and taken again its screen would
    // flash back to the user's mode and the deck be sent both.
    void hideEditor(const QString &keptKnobSn = QString());
    bool isKnobOutsideDial(const QSharedPointer<ItemBeanProfile> &item) const;
    void setEditorScrollBarVisible(bool visible);
    void connectEditorDelete(BaseEditor *editor, const QSharedPointer<ItemBeanProfile> &item, QObject *source,
                             bool dialControl, bool q310x, bool turnlet, bool kevra, const QString &deviceType);
    // The slot button of a key logic's panel that source is, or null.
    ItemBeanButton *keyLogicSlot(QObject *source) const;
    void openComboContainer(const QSharedPointer<ItemBeanProfile> &item, const QString &name, bool trigger);
    void openMultiActionContainer(const QSharedPointer<ItemBeanProfile> &item);
    void reselectContainer(const QSharedPointer<ItemBeanProfile> &container);

    TaveloDeck *m_window = nullptr;
    TaveloDeckEditorPorts m_editorPorts;
    std::unique_ptr<DispatchEditor> m_editorPort;
    QPointer<BaseEditor> m_currentEditor;
    QPointer<QObject> m_editorSource;
    QString m_editorActionUuid;
    QString m_editorActionId;
    const ItemBeanProfile *m_editorItem = nullptr;
    QWidget *m_editorArea = nullptr;
    QScrollArea *m_editorScrollArea = nullptr;
    QWidget *m_editorContainer = nullptr;
    QVBoxLayout *m_editorLayout = nullptr;
    QLabel *m_editorHint = nullptr;
    bool m_editorScrollBarShown = false;
    QMap<QString, QStringList> m_pluginActionIndex;
    QPointer<IconLibraryWindow> m_iconLibraryWindow;

    int m_editorMode = EditorSingle;
    QString m_containerKey;
    QString m_savedCatalogueType;
    QList<EditorContext> m_editorContexts;
    QWidget *m_multiPanel = nullptr;
    QToolButton *m_multiBack = nullptr;
    QWidget *m_multiRadio = nullptr;
    QPushButton *m_multi0 = nullptr;
    QPushButton *m_multi1 = nullptr;
    QPointer<EditorMultiList> m_multiList;
    QPointer<EditorComboPanel> m_comboPanel;
    QPointer<EditorComboPanel> m_triggerPanel;
    QPointer<EditorPopKeyPanel> m_popKeyPanel;
};
