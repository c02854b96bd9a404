#pragma once

#include "deviceinfo.h"
#include "profilemanager.h"

#include <httpdoor.h>

#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class ListWidgetItemDelegateForProfile;
class QAction;
class QCheckBox;
class QListWidgetItem;
class QMenu;
class QNetworkAccessManager;
class QNetworkReply;
class QPushButton;
class Ui_ProfileWidget;

// The profile management panel of the settings windows: the profiles of one device as a list
// with rename, export, delete and import, the binding of the selected profile to an application
// or as the device's default profile, and (with "--translateExport") an export that first fetches
// translations of the profile's texts. It keeps no profile data: every change goes to the profile
// store, whose notices the owner hands back through the update operations.
class ProfileWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ProfileWidget(QWidget* parent = nullptr);
    ~ProfileWidget() override;

    void init(const QList<QString>& names);
    void init(const QList<DeviceInfo>& devices);
    void setCurrentDevice(const QString& displayName, const QString& deviceId);
    void addDevice(const QString& displayName, const QString& deviceId);
    void removeDevice(const QString& deviceId);
    void renameDevice(const QString& deviceId, const QString& name);
    void updateProfiles(const QString& deviceId);
    void addProfile(const ProfileInfo& info);
    void addProfiles(const QList<ProfileInfo>& infos);
    void renameProfile(const QString& deviceId, const QString& oldName, const QString& newName);
    void removeProfile(const QString& deviceId, const QList<QString>& names);

    // The panel's device: the UUID of the device selector's current item.
    QString currentDeviceId() const;

    // Where the translation web service and the documentation site live (deployment settings).
    void setTranslateServiceUrl(const QUrl& url) { m_translateServiceUrl = url; }
    QUrl translateServiceUrl() const { return m_translateServiceUrl; }
    // How long the translation table may go without a byte, and by when it is whole however its
    // bytes trickle in: the user waits for it (HttpDoor::kServiceTimes unless set).
    void setTranslateTimes(const HttpDoor::Times& times) { m_translateTimes = times; }
    HttpDoor::Times translateTimes() const { return m_translateTimes; }

    // Host hooks. The settings window hands in its styled text button and check box; the owner
    // of the start-up options decides whether the translation export is offered (by default:
    // when the command line holds "--translateExport"). They apply to panels built afterwards.
    static void setControlFactories(std::function<QPushButton*(QWidget*)> textButton,
                                    std::function<QCheckBox*(QWidget*)> checkBox);
    static void setTranslateExportOffered(std::function<bool()> offered);
    // Running applications offered in the application list (bundle path to name); by default
    // the platform's list.
    static void setRunningApplications(std::function<QHash<QString, QString>()> source);

    // The language table of the translation export: display name (in the window's language) to
    // locale code, in the order the chooser lists them.
    static QMap<QString, QString> translateLanguages();

    // The translation export's request for a profile's texts and hotkeys; each query value is
    // percent-encoded exactly once.
    QUrl translateRequestUrl(const QStringList& texts, const QStringList& hotkeys, const QString& lang) const;
    // The texts (the profile's name first) and the hotkeys of a profile, each once.
    static void collectTranslateTexts(const ProfileConfig& profile, QStringList& texts, QStringList& hotkeys);

    QAction* translateExportAction() const { return m_translateExportAction; }
    QMenu* menu() const { return m_menu; }
    Ui_ProfileWidget* form() const { return ui; }

signals:
    void currentDeviceChanged(const QString& name);

private slots:
    void onComboBoxCurrentTextChanged(const QString& text);
    void onShowMenu(QPoint pos);
    void onRenameAction();
    void onImportAction();
    void onExportAction();
    void onTranslateExportAction();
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
    // A row of the list. A linked profile's row shows the icon the profile keeps, as the profile
    // strip does (its application's icon, taken when it was linked).
    void addListWidgetItem(const QString& name, const QString& appPath, const QString& iconPath);
    void refreshRemoveButton();
    QList<QListWidgetItem*> selectedRows() const;
    QListWidgetItem* lastSelectedRow() const;
    void onImportFinished(qint64 id, bool ok);

    // Application-linked and default profiles.
    void onClickItem(QListWidgetItem* item);
    void selectOtherApp();
    // The running applications the binding list offers, by their names in the user's language's
    // order, after its head and separator; then "other".
    QHash<QString, QString> runningApplications() const;
    void addRunningApplicationRows(const QHash<QString, QString>& running);
    // A read of the desktop's entries landed: the rows shown take the entries' names and icons.
    void onDesktopEntriesRead();
    bool isAlreadySetAppForProfile(const QString& path) const;
    void removeOtherSetForAlreadySetDefault();
    void insertItemForDefaultProfile();
    void setLabelDes2Text(const QString& name);
    QListWidgetItem* getProfileForAlreadySetDefault() const;
    static void setOtherAppDir(const QString& dir);
    static QString getOtherAppDir();

    // Translation export.
    void setTranslateExportEnable();
    QString showButtonSelectionDialog();
    void onTranslateReply(class QNetworkReply* reply, const QString& device, const QString& name,
                          const QString& folder);
    void showTranslateNotice(const QString& content);
    void showTranslateFailure(const QString& detail);
    // The table came but could not be stored in the profile's folder.
    void showTranslateTableNotStored(const QString& path);

    Ui_ProfileWidget* ui = nullptr;
    ListWidgetItemDelegateForProfile* m_delegate = nullptr;
    QMenu* m_menu = nullptr;
    QAction* m_removeAction = nullptr;
    QAction* m_renameAction = nullptr;
    QAction* m_exportAction = nullptr;
    QAction* m_translateExportAction = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    int m_appHeadCount = 1;
    int m_lastAppIndex = 0;
    QUrl m_translateServiceUrl;
    HttpDoor::Times m_translateTimes = HttpDoor::kServiceTimes;
    QUrl m_documentationSite;
    // Imports this panel started, by the store's run id; a failed one shows the failure toast.
    QSet<qint64> m_pendingImports;
};
