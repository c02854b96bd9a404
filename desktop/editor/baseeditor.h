#pragma once

#include "customicondialog.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

class FontEditor;
class ItemBeanButtonEditor;
class ItemBeanProfile;
class LayoutProcessor;
class LoadingDialog;
class NetworkAccessManager;
class QButtonGroup;
class QComboBox;
class QLabel;
class Ui_BaseEditorClass;

// The property panel of one action and the base of every action editor: the title bar with the
// action's group and name, the key preview with the state being edited, the title row (title,
// font, override state), the icon operations behind the preview, and the content area in which
// each subclass builds its form. Every edit goes into the action at once; title, font and icon
// edits also send the key to the device again.
class BaseEditor : public QWidget
{
    Q_OBJECT

public:
    using GifCallback = std::function<void(const QString& preparedPath)>;
    using CustomIconDialogFactory = std::function<CustomIconDialog*(QWidget* parent)>;

    explicit BaseEditor(QWidget* parent = nullptr);
    ~BaseEditor() override;

    // Binds the editor to an action and loads the frame, then the subclass (UpdateInfos).
    void setProfile(QSharedPointer<ItemBeanProfile> profile);
    QSharedPointer<ItemBeanProfile> getProfile() const { return m_profile; }

    void SetPluginPath(const QString& path) { m_pluginPath = path; }
    QString pluginPath() const { return m_pluginPath; }
    void SetActionName(const QString& group, const QString& name);
    QString actionGroup() const { return m_group; }
    QString actionName() const { return m_name; }

    // Copies of the bound action's parameters and per-state view records; empty without one.
    QJsonObject GetActionParam() const;
    QJsonArray GetViewParam() const;

    QString getTitle() const;
    // Shows a title without writing it into the action.
    void setTitle(const QString& title);

    // Puts a widget into the content area in place of the current one (which is deleted).
    void insertChild(QWidget* widget);
    void clearChildWidget();
    QWidget* childWidget() const { return m_childWidget; }
    // The content area in which subclasses build their forms.
    QWidget* subEditorPanel() const;
    ItemBeanButtonEditor* iconPreview() const;
    QLabel* titleLabel() const;

    void showResolutionRatioTip();
    bool isResolutionRatioTipShown() const;
    // Passes system load to the preview when it shows the status key.
    void updateUsage(int cpu, int gpu, int ram);
    void updateVerrideStateSelector();
    // Shows the body, or the notice of a missing plug-in or of a device the plug-in does not serve.
    void updateQuestionMarkIcon();

    // The state whose title, icon and font are edited (not the action's run-time state).
    int currentState() const { return m_currentState; }
    QComboBox* verrideStateSelector() const { return m_verrideSelector; }
    FontEditor* fontEditor() const { return m_fontEditor; }
    LayoutProcessor* layoutProcessor() const { return m_layoutProcessor; }
    // The marketplace client of the plug-in details query.
    NetworkAccessManager* marketplaceClient() const { return m_marketplace; }
    // The icon file last handed over by the icon library.
    QString selectedImagePath() const { return m_selectedImagePath; }
    // The folder of the image file last chosen.
    QString recentlyImagesPath() const { return m_recentlyImagesPath; }

    // How the custom-icon dialog is made; without a factory the plain dialog is used.
    void setCustomIconDialogFactory(CustomIconDialogFactory factory) { m_iconDialogFactory = std::move(factory); }
    CustomIconDialog* customIconDialog() const { return m_customIconDialog; }
    LoadingDialog* loadingDialog() const { return m_loadingDialog; }

    // Icons: the file-dialog and library choices, folder memory and GIF preparation.
    void setSelectedIcon(const QString& path, bool rememberFolder);
    void updateRecentlyImagesPath(const QString& path);
    void prepareGifForUseAsync(const QString& path, GifCallback callback);
    QString prepareGifForUse(const QString& path) const;
    void startGifLoading();
    void stopGifLoading();
    bool CheckGifExceedsLimit(const QString& path) const;
    bool CheckGifSizeExceedsLimit(const QString& path) const;
    bool CheckGifRectSizeExceedsLimit(const QString& path) const;
    void showGifExceedsLimitMessage() const;
    // False, with the notice to the user, for a GIF too large to decode.
    bool acceptsGif(const QString& path) const;
    // A text toast without a parent, closing itself after four seconds.
    static void showMessage(const QString& text);
    // The path of the prepared GIF under the data root's "temp/".
    static QString preparedGifPath();

    // The frame's combo-box look; nothing for a null box.
    static void setComboxStyle(QComboBox* box);
    static void replaceEditorChildWidget(QWidget* container, QWidget*& current, QWidget* replacement);

    virtual void SetInfos(const QJsonArray& infos, const QJsonObject& param);
    virtual void setupLayoutProcessor(LayoutProcessor* processor);
    // Called before the bound action is replaced; subclasses drop what they keep for it.
    virtual void profileAboutToChange();
    // Lines the subclass's first label up with the title label; -1 leaves the title label alone.
    virtual int AlignTitleWidth(int titleWidth);
    // Loads the subclass's controls from the bound action.
    virtual void UpdateInfos();
    virtual QSize gifRectSize() const;
    virtual int gifSize() const;
    virtual int getCustomIconWidgetType() const;
    virtual QString scaledImg(const QString& path) const;

public slots:
    void actionChanged(const QJsonObject& json);
    void OnItemDoubleClickedPreview(bool fromIconLibrary);
    void OnImageFileSelect(const QString& path);
    void onUpdateIcon(const QString& path, bool isResetDefault);
    void onApplyRecentIcon(const QString& path);
    void onResetToDefaultIcon();
    void onTextEdit(const QString& text);
    void onTextChanged();
    void OnStateChanged(int index);
    void onVerrideStateChanged(int index);
    void OnEditFont();
    void OnFontChanged();
    void OnResetFont();
    void updateIconFromCustom(const QString& path);
    void updateIcon(const QString& path);
    void onDelete();
    void onJumpToPluginDetails();
    void onReceiveData(const QJsonObject& response, int type);
    void onReceiveData(const QJsonObject& response);

signals:
    void Delete();
    // Declared for the main window's connection to the small-window editor; never emitted here.
    void signUpdateSmallWindowsImg(QString strImg);
    void sigJumpToPluginDetails(const QString& pluginUuid);
    void sigIconLibraryWindowClicked();
    void sigIconLibraryWindowHide();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

    Ui_BaseEditorClass* m_ui = nullptr;

private:
    void writeTitle(const QString& text);
    // The title box is as high as its lines, so each line it stores is on show.
    void fitTitleBox();
    void alignTitleColumn();
    CustomIconDialog* ensureCustomIconDialog();
    void onGifPrepared();
    static void showNotice(const QString& text);

    QSharedPointer<ItemBeanProfile> m_profile;
    int m_currentState = 0;
    QButtonGroup* m_stateGroup = nullptr;
    QComboBox* m_verrideSelector = nullptr;
    FontEditor* m_fontEditor = nullptr;
    QString m_pluginPath;
    QString m_group;
    QString m_name;
    QWidget* m_childWidget = nullptr;
    LayoutProcessor* m_layoutProcessor = nullptr;
    NetworkAccessManager* m_marketplace = nullptr;
    QString m_selectedImagePath;

    QString m_recentlyImagesPath;
    CustomIconDialogFactory m_iconDialogFactory;
    QPointer<CustomIconDialog> m_customIconDialog;
    QFutureWatcher<QString>* m_gifWatcher = nullptr;
    GifCallback m_gifCallback;
    LoadingDialog* m_loadingDialog = nullptr;
};
