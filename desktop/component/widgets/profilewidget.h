#pragma once

#include "deviceinfo.h"
#include "profilemanager.h"

#include <QUrl>
#include <QWidget>
#include <functional>

class CustomComboBox;
class ListWidgetItemDelegateForProfile;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;

// The profile management panel of the settings windows: the profiles of one device as a list,
// with rename, export (one profile or a pack), delete and import, and on the right the binding
// of the selected profile to an application or as the device's default profile. Every change
// goes to the profile store; the list follows the store's notices.
class ProfileWidget : public QWidget
{
    Q_OBJECT

public:
    // Opens a link in the desktop's browser; true when it could be opened.
    using UrlOpener = std::function<bool(const QUrl&)>;

    explicit ProfileWidget(QWidget* parent = nullptr);
    ~ProfileWidget() override;

    void init(const QList<QString>& names);
    void init(const QList<DeviceInfo>& devices);
    void setCurrentDevice(const QString& name, const QString& uuid);
    void addDevice(const QString& name, const QString& uuid);
    void removeDevice(const QString& uuid);
    void renameDevice(const QString& uuid, const QString& name);
    void updateProfiles(const QString& uuid);
    void addProfile(const QString& uuid, const QString& name, const QString& app);
    void addProfiles(const QList<ProfileInfo>& profiles);
    void renameProfile(const QString& uuid, const QString& oldName, const QString& newName);
    void removeProfile(const QString& uuid, const QList<QString>& names);

    QString device() const;
    // The documentation site that serves the setup guide, and how links are opened.
    void setDocumentationSite(const QUrl& site) { m_docSite = site; }
    void setUrlOpener(UrlOpener opener) { m_openUrl = std::move(opener); }
    static QString getOtherAppDir();
    static void setOtherAppDir(const QString& dir);

    QListWidget* listWidget() const { return m_list; }
    QComboBox* deviceComboBox() const { return m_devices; }
    CustomComboBox* appComboBox() const { return m_apps; }
    QCheckBox* defaultCheckBox() const { return m_checkBox; }
    QPushButton* removeButton() const { return m_remove; }
    QPushButton* importButton() const { return m_import; }
    QFrame* bindingFrame() const { return m_frame; }
    QLabel* placeholderLabel() const { return m_placeholder; }
    QLabel* labelDes1() const { return m_des1; }
    QLabel* labelDes2() const { return m_des2; }
    QMenu* menu() const { return m_menu; }
    QAction* renameAction() const { return m_renameAction; }
    QAction* removeAction() const { return m_removeAction; }
    QAction* exportAction() const { return m_exportAction; }

signals:
    void currentDeviceChanged(const QString& name);

public slots:
    void onComboBoxCurrentTextChanged(const QString& text);
    void onShowMenu(QPoint pos);
    void onRenameAction();
    void onImportAction();
    void onExportAction();
    void onRemoveAction();
    void onRemove();
    void on_pushButton_clicked();
    void on_listWidget_itemDoubleClicked(QListWidgetItem* item);
    void onAppCustomComboBoxShowPopupSig();
    void onAppCustomComboBoxCurrentIndexChanged(int index);
    void onCheckBoxStateChanged(int state);
    void onItemSelectionChanged();
    void onConfigTutorialLinkActivated();

private:
    void buildForm();
    void addListWidgetItem(const QString& name, const QString& app);
    void refreshRemoveButton();
    // The menu's and the delete button's check: the selection may not cover every row.
    bool canRemoveSelection() const;
    QListWidgetItem* currentRow() const;
    void onClickItem(QListWidgetItem* item);
    void selectOtherApp();
    bool isAlreadySetAppForProfile(const QString& path) const;
    void removeOtherSetForAlreadySetDefault();
    void insertItemForDefaultProfile();
    void setLabelDes2Text(const QString& name);
    QListWidgetItem* getProfileForAlreadySetDefault() const;
    void restoreLastAppIndex();

    QComboBox* m_devices = nullptr;
    QListWidget* m_list = nullptr;
    ListWidgetItemDelegateForProfile* m_delegate = nullptr;
    QPushButton* m_remove = nullptr;
    QPushButton* m_import = nullptr;
    QFrame* m_frame = nullptr;
    CustomComboBox* m_apps = nullptr;
    QCheckBox* m_checkBox = nullptr;
    QLabel* m_des1 = nullptr;
    QLabel* m_des2 = nullptr;
    QLabel* m_placeholder = nullptr;
    QLabel* m_tutorial = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_removeAction = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_exportAction = nullptr;
    int m_appHeadCount = 1;
    int m_lastAppIndex = 0;
    QUrl m_docSite;
    UrlOpener m_openUrl;
};
