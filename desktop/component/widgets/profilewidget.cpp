// The profile management panel: the device's profile list with rename, export, delete and
// import. The application binding lives in profilewidget_app.cpp, the translation export in
// profilewidget_translate.cpp.
#include "profilewidget.h"
#include "desktopentries.h"

#include "confirmdialogimpl.h"
#include "destructivecommand.h"
#include "devicemanager.h"
#include "iconmanager.h"
#include "listwidgetitemdelegateforprofile.h"
#include "profiledialogs.h"
#include "profileuilog.h"
#include "refusalnotice.h"
#include "serviceorigin.h"
#include "settingsstore.h"
#include "toastdialogimpl.h"
#include "typewidget.h"
#include "ui/mac/ui_profilewidget.h"

#include <QCheckBox>
#include <QCursor>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMenu>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QSettings>

namespace {
// The three accessors here each hold one host hook in a function-local static, which is built on
// first call and so is ready however early a host sets it. An empty std::function means "no hook
// set", and the constructor tests for that before it calls one, since calling an empty
// std::function throws.
std::function<QPushButton*(QWidget*)>& textButtonFactory()
{
    static std::function<QPushButton*(QWidget*)> factory;
    return factory;
}
std::function<QCheckBox*(QWidget*)>& checkBoxFactory()
{
    static std::function<QCheckBox*(QWidget*)> factory;
    return factory;
}
std::function<bool()>& translateExportOffered()
{
    static std::function<bool()> offered;
    return offered;
}

// The translation web service is a setting of the installation, so a staging service or a test's
// stand-in can take the production one's place.
QUrl translateServiceBase()
{
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    return ServiceOrigin::fromSetting(QStringLiteral("Translation/serviceBase"),
                                      store->value(QStringLiteral("Translation/serviceBase")).toString(),
                                      QUrl(QStringLiteral("https://api.tavelo.com")));
}

QPushButton* plainButton(QWidget* parent)
{
    auto* button = new QPushButton(parent);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QCheckBox* plainCheckBox(QWidget* parent)
{
    auto* box = new QCheckBox(parent);
    box->setCursor(Qt::PointingHandCursor);
    return box;
}

// Many rules here match widgets by object name (label_3, label_des1, pushButton_remove and so on),
// so renaming a widget in the form silently drops its styling. The "#" selectors also outrank the
// plain type rules: label_3 gets 12px although QLabel says 14px.
const char* const kPanelStyle = R"(
QWidget#ProfileWidget{background:#252629;}
QLabel{color:white;font-size:14px;}
QLabel#label_3{font-size:12px;}
QLabel#label_des1,QLabel#label_des2,QLabel#label_4{color:#A6A6A6;}
QFrame#frame{background:transparent;border:none;}
QComboBox{background:#313338;border:1px solid #404249;border-radius:6px;color:white;
 font-family:"Source Han Sans SC";font-size:14px;padding:6px 8px;height:18px;}
QComboBox::drop-down{width:24px;border:none;}
QComboBox::down-arrow{image:url(:/TaveloDeck/resource/down.svg);width:16px;height:16px;}
QComboBox QAbstractItemView{background:#313338;border:1px solid #4F5058;border-radius:8px;padding:4px;outline:none;}
QComboBox QAbstractItemView::item{height:32px;padding:0 12px;}
QComboBox QAbstractItemView::item:selected{background:#404249;}
QCheckBox{color:white;font-size:14px;}
QPushButton#pushButton_remove,QPushButton#pushButton{color:white;font-size:12px;background:transparent;border:none;padding:0;}
QListWidget{background:transparent;border:1px solid #4F5058;border-radius:8px;padding:4px;outline:none;}
QListWidget::item{background:transparent;border-radius:4px;font-size:12px;padding-left:12px;padding-right:36px;color:white;}
QListWidget::item:hover,QListWidget::item:selected,QListWidget::item:selected:!active{background:#404249;}
QScrollBar:vertical{width:8px;background:transparent;margin:0;}
QScrollBar:horizontal{height:8px;background:transparent;margin:0;}
QScrollBar::handle{background:#4F5058;border-radius:4px;margin:2px;}
QScrollBar::handle:vertical{min-height:20px;}
QScrollBar::handle:horizontal{min-width:20px;}
QScrollBar::add-line,QScrollBar::sub-line,QScrollBar::add-page,QScrollBar::sub-page{width:0;height:0;background:none;}
)";

// The hover and selected rules are equally specific, so where both apply to an item the later one,
// selected, decides its background.
const char* const kMenuStyle = "QMenu{background-color:rgba(75,76,78,255);color:white;}"
                               "QMenu::item:disabled{color:grey;}"
                               "QMenu::item:hover{background-color:rgba(10,132,255,255);}"
                               "QMenu::item:selected{background-color:#0078FF;}";
} // namespace

// Replaces both factories at once, for every panel constructed later; passing an empty function
// brings back the plain control. A factory receives the parent widget and returns the new control.
void ProfileWidget::setControlFactories(std::function<QPushButton*(QWidget*)> textButton,
                                        std::function<QCheckBox*(QWidget*)> checkBox)
{
    textButtonFactory() = std::move(textButton);
    checkBoxFactory() = std::move(checkBox);
}

// The callback is asked once per panel, in the constructor, so a later change of its answer
// neither adds nor removes the menu entry of an existing panel.
void ProfileWidget::setTranslateExportOffered(std::function<bool()> offered)
{
    translateExportOffered() = std::move(offered);
}

ProfileWidget::ProfileWidget(QWidget* parent)
    : QWidget(parent),
      ui(new Ui_ProfileWidget),
      m_translateServiceUrl(translateServiceBase()),
      m_documentationSite(QStringLiteral("https://www.tavelo.com"))
{
    // Runs before the form and the style sheet, because the sheet names images by resource path
    // (":/TaveloDeck/resource/down.svg").
    ensureProfileUiResources();
    // Must come before the rest of the constructor: everything below dereferences the form's
    // widgets, and connectSlotsByName at the end finds the senders among the children that exist
    // by then.
    ui->setupUi(this, textButtonFactory() ? textButtonFactory() : plainButton,
                checkBoxFactory() ? checkBoxFactory() : plainCheckBox);
    setStyleSheet(QString::fromUtf8(kPanelStyle));
    // A view does not take ownership of its item delegate, so each delegate gets a parent that
    // deletes it with the widget it serves.
    ui->comboBox_device->setItemDelegate(new MCustomComboBoxItemDelegate(ui->comboBox_device));
    ui->comboBox->setItemDelegate(new MCustomComboBoxItemDelegate(ui->comboBox));

    m_delegate = new ListWidgetItemDelegateForProfile(ui->listWidget);
    m_delegate->setIconSize(24, 24);
    ui->listWidget->setItemDelegate(m_delegate);

    m_menu = new QMenu(this);
    m_menu->setStyleSheet(QString::fromUtf8(kMenuStyle));
    m_removeAction = m_menu->addAction(tr("删除"), this, &ProfileWidget::onRemoveAction);
    m_renameAction = m_menu->addAction(tr("重命名"), this, &ProfileWidget::onRenameAction);
    m_exportAction = m_menu->addAction(tr("导出"), this, &ProfileWidget::onExportAction);
    // The doubled parentheses first fetch the stored function and then call it; the command line
    // is looked at only when no function was set.
    const bool offered = translateExportOffered()
                             ? translateExportOffered()()
                             : QCoreApplication::arguments().contains(QStringLiteral("--translateExport"));
    // Without the offer both the action and the network manager stay null, so code that uses
    // translateExportAction() or m_network has to allow for that.
    if (offered) {
        m_translateExportAction = m_menu->addAction(tr("多语言翻译导出"), this,
                                                    &ProfileWidget::onTranslateExportAction);
        m_network = new QNetworkAccessManager(this);
    }

    connect(ui->listWidget, &QWidget::customContextMenuRequested, this, &ProfileWidget::onShowMenu);
    connect(ui->listWidget, &QListWidget::itemSelectionChanged, this, &ProfileWidget::onItemSelectionChanged);
    connect(ui->comboBox_device, &QComboBox::currentTextChanged, this, &ProfileWidget::onComboBoxCurrentTextChanged);
    // Return on a selected profile never deletes it; its question takes Return as Cancel.
    DestructiveCommand::markButton(ui->pushButton_remove);
    connect(ui->pushButton_remove, &QPushButton::clicked, this, &ProfileWidget::onRemove);
    connect(ui->comboBox, &CustomComboBox::showPopupSig, this, &ProfileWidget::onAppCustomComboBoxShowPopupSig);
    connect(ui->comboBox, &QComboBox::currentIndexChanged, this, &ProfileWidget::onAppCustomComboBoxCurrentIndexChanged);
    connect(ui->checkBox, &QCheckBox::stateChanged, this, &ProfileWidget::onCheckBoxStateChanged);
    connect(DesktopEntries::notice(), &DesktopEntriesNotice::entriesRead, this, &ProfileWidget::onDesktopEntriesRead);
    connect(ui->label_config_tutorial, &QLabel::linkActivated, this, &ProfileWidget::onConfigTutorialLinkActivated);
    // The import button and the double click are connected by their object names.
    QMetaObject::connectSlotsByName(this);

    // Imports started here report their end under their own run id.
    connect(ProfileManager::instance(), &ProfileManager::installFinished, this,
            [this](qint64 id, bool ok, int) { onImportFinished(id, ok); });

    // Nothing has been listed or selected yet, so these two calls set the starting look: delete
    // disabled, the right column hidden and label_4 shown in its place.
    refreshRemoveButton();
    onItemSelectionChanged();
}

ProfileWidget::~ProfileWidget()
{
    // The form object is not a QObject child of the panel and needs its own delete; the widgets it
    // points to belong to the panel and go with it.
    delete ui;
}

// Empty when no item is current (index -1) and also for entries added by name only, since those
// carry no data.
QString ProfileWidget::currentDeviceId() const
{
    return ui->comboBox_device->currentData().toString();
}

// Entries added this way have no UUID, so currentDeviceId() stays empty for them. Filling an empty
// combo box can make its first entry current by itself; the blocker keeps that from loading
// profiles, and index -1 then leaves no device chosen. Existing entries are kept, so a second call
// appends.
void ProfileWidget::init(const QList<QString>& names)
{
    const QSignalBlocker blocker(ui->comboBox_device);
    for (const QString& name : names)
        ui->comboBox_device->addItem(name);
    ui->comboBox_device->setCurrentIndex(-1);
}

void ProfileWidget::init(const QList<DeviceInfo>& devices)
{
    const QSignalBlocker blocker(ui->comboBox_device);
    for (const DeviceInfo& device : devices)
        ui->comboBox_device->addItem(device.name, device.uuid);
    ui->comboBox_device->setCurrentIndex(-1);
}

// Adds the device if it is new, makes it current and reloads its list. The text is set first, but
// names may repeat: with two devices called "Deck", setCurrentText takes the first, and the search
// by UUID then moves to the right one.
void ProfileWidget::setCurrentDevice(const QString& displayName, const QString& deviceId)
{
    addDevice(displayName, deviceId);
    ui->comboBox_device->setCurrentText(displayName);
    int index = -1;
    for (int i = ui->comboBox_device->count() - 1; i >= 0; --i) {
        if (ui->comboBox_device->itemData(i).toString() == deviceId) {
            index = i;
            break;
        }
    }
    ui->comboBox_device->setCurrentIndex(index);
    // Called directly because the selector sends no change signal when the device was already
    // current, and the list must be reloaded in that case too.
    updateProfiles(deviceId);
    ui->comboBox->setCurrentIndex(0);
}

// The UUID identifies a device, so a known one is left as it is, even under a different name;
// renameDevice changes the name. Signals stay on: if the new entry becomes current in an empty
// selector, its profiles are loaded.
void ProfileWidget::addDevice(const QString& displayName, const QString& deviceId)
{
    if (ui->comboBox_device->findData(deviceId) >= 0)
        return;
    ui->comboBox_device->addItem(displayName, deviceId);
}

// Signals are not blocked, so when the current device goes and the selector moves to a neighbour,
// onComboBoxCurrentTextChanged loads that neighbour's profiles. An unknown UUID is ignored.
void ProfileWidget::removeDevice(const QString& deviceId)
{
    const int index = ui->comboBox_device->findData(deviceId);
    if (index >= 0)
        ui->comboBox_device->removeItem(index);
}

void ProfileWidget::renameDevice(const QString& deviceId, const QString& name)
{
    // Changing the text of the current entry would send currentTextChanged, which this panel takes
    // as a change of device and answers by reloading the list and dropping the selection.
    const QSignalBlocker blocker(ui->comboBox_device);
    const int index = ui->comboBox_device->findData(deviceId);
    if (index >= 0)
        ui->comboBox_device->setItemText(index, name);
}

// Rebuilds the list from the store. The caller passes the device that is current in the selector,
// because addProfile, renameProfile and removeProfile compare against currentDeviceId() and would
// otherwise update the wrong rows.
void ProfileWidget::updateProfiles(const QString& deviceId)
{
    ProfileManager* store = ProfileManager::instance();
    {
        // The icons as the profile strip shows them.
        QHash<QString, QString> icons;
        for (const ProfileInfo& info : store->profileInfoList(deviceId))
            icons.insert(info.name, info.iconPath);
        // Held only for this block, so clear() does not run the selection handler while rows are
        // disappearing; the two calls after the block catch up once the list is complete.
        const QSignalBlocker blocker(ui->listWidget);
        ui->listWidget->clear();
        for (const QString& name : store->profileNamesList(deviceId))
            addListWidgetItem(name, store->profileApp(deviceId, name), icons.value(name));
    }
    refreshRemoveButton();
    // The rows went without a selection signal: the right column follows the empty selection.
    onItemSelectionChanged();
}

void ProfileWidget::addProfile(const ProfileInfo& info)
{
    // Notices can concern a device that is not on display. They are dropped here, as its list is
    // read afresh from the store when that device is chosen.
    if (info.device != currentDeviceId())
        return;
    addListWidgetItem(info.name, info.appPath, info.iconPath);
}

void ProfileWidget::addProfiles(const QList<ProfileInfo>& infos)
{
    for (const ProfileInfo& info : infos)
        addProfile(info);
}

// Only the first row with the old name changes. After a rename made in this panel the row already
// carries the new name, so the store's notice finds nothing left to do.
void ProfileWidget::renameProfile(const QString& deviceId, const QString& oldName, const QString& newName)
{
    if (deviceId != currentDeviceId())
        return;
    const QSignalBlocker blocker(ui->listWidget);
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem* item = ui->listWidget->item(i);
        if (item->text() == oldName) {
            item->setText(newName);
            break;
        }
    }
}

void ProfileWidget::removeProfile(const QString& deviceId, const QList<QString>& names)
{
    if (deviceId != currentDeviceId())
        return;
    // Each name removes at most one row, and names that are not listed are skipped, which makes
    // the notice for a delete made in this panel harmless. Leaving the inner loop after the delete
    // matters, since the row count and indexes have shifted.
    for (const QString& name : names) {
        for (int i = 0; i < ui->listWidget->count(); ++i) {
            QListWidgetItem* item = ui->listWidget->item(i);
            if (item->text() == name) {
                ui->listWidget->removeItemWidget(item);
                delete item;
                break;
            }
        }
    }
    refreshRemoveButton();
}

// appPath decides the kind of row: empty means unlinked, with no roles set; "default" marks the
// device's default profile, which also updates the label and gets the built-in icon; anything else
// is a linked application.
void ProfileWidget::addListWidgetItem(const QString& name, const QString& appPath, const QString& iconPath)
{
    auto* item = new QListWidgetItem(name, ui->listWidget);
    item->setSizeHint(QSize(32, 36));
    if (!appPath.isEmpty()) {
        item->setData(ProfileListRoles::AppPathRole, appPath);
        if (appPath != QLatin1String("default")) {
            // The profile's own icon file wins. An empty path or a file that has vanished falls
            // back to the icon taken from the application itself.
            item->setData(ProfileListRoles::AppIconRole, QFileInfo(iconPath).isFile()
                                                             ? QIcon(iconPath)
                                                             : IconManager::GetInstance()->GetExeIcon(appPath));
        } else {
            setLabelDes2Text(name);
            item->setData(ProfileListRoles::AppIconRole, QIcon(QStringLiteral(":/resource/favicon/favicon.ico")));
        }
    }
    refreshRemoveButton();
}

void ProfileWidget::refreshRemoveButton()
{
    // Delete stays enabled while there is a profile: a delete that must be refused says why.
    ui->pushButton_remove->setEnabled(ui->listWidget->count() > 0);
}

QList<QListWidgetItem*> ProfileWidget::selectedRows() const
{
    return ui->listWidget->selectedItems();
}

// Returns null when nothing is selected, so callers must check.
QListWidgetItem* ProfileWidget::lastSelectedRow() const
{
    const QList<QListWidgetItem*> rows = selectedRows();
    return rows.isEmpty() ? nullptr : rows.last();
}

// The owner hears of the change before the list is rebuilt. The UUID is read again after the
// signal, so the list follows the selector even if a listener moved it.
void ProfileWidget::onComboBoxCurrentTextChanged(const QString& text)
{
    emit currentDeviceChanged(text);
    qCDebug(lcProfileUi) << "[ProfileWidget::onComboBoxCurrentTextChanged]: " << currentDeviceId() << text;
    updateProfiles(currentDeviceId());
}

// The details frame and label_4 replace each other, so exactly one of them is set visible. With
// several rows selected, the details shown are those of the last one in the selection list.
void ProfileWidget::onItemSelectionChanged()
{
    const QList<QListWidgetItem*> rows = selectedRows();
    ui->frame->setVisible(!rows.isEmpty());
    ui->label_4->setVisible(rows.isEmpty());
    if (!rows.isEmpty())
        onClickItem(rows.last());
}

void ProfileWidget::onShowMenu(QPoint)
{
    const QList<QListWidgetItem*> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // A rename needs one target, while the other actions accept several rows. The menu opens at
    // the mouse pointer, not at the position the signal carries.
    m_renameAction->setEnabled(rows.size() == 1);
    setTranslateExportEnable();
    m_menu->move(QCursor::pos());
    m_menu->show();
}

void ProfileWidget::onRenameAction()
{
    const QList<QListWidgetItem*> rows = selectedRows();
    if (rows.isEmpty())
        return;
    QListWidgetItem* row = rows.first();
    const QString device = currentDeviceId();
    const QString oldName = row->text();
    QString name = oldName;
    // Any answer but 1, or a name left unchanged, ends here with list and store untouched.
    if (TypeWidget::checkName(device, name, DialogRenamePreset, nullptr) != 1 || name == oldName)
        return;
    // The row changes before the store is told, so it no longer has the old name when the store's
    // notice returns.
    row->setText(name);
    ProfileManager::instance()->renameProfile(device, oldName, name);
}

void ProfileWidget::on_listWidget_itemDoubleClicked(QListWidgetItem*)
{
    onRenameAction();
}

void ProfileWidget::on_pushButton_clicked()
{
    onImportAction();
}

void ProfileWidget::onImportAction()
{
    const QString path = ProfileDialogs::openFileName(
        this, tr("导入"), ProfileDialogs::profileDefaultDir(),
        tr("tdProfile (*.taveloDeckProfile *.zip *.taveloDeckProfilePack)"));
    if (path.isEmpty())
        return;
    // Keeps the folder for the next dialog by cutting at the last slash: "/home/u/a.zip" gives
    // "/home/u".
    ProfileDialogs::setProfileDefaultDir(path.left(path.lastIndexOf(QLatin1Char('/'))));
    const DeviceInfo device = DeviceManager::instance().deviceInfo(currentDeviceId());
    // The store writes the model into the imported manifests, so the model is what it gets.
    const qint64 id = ProfileManager::instance()->importProfilePack(path, device.model, device.uuid);
    // The run id is known only once the import call has returned, so the match in onImportFinished
    // relies on installFinished arriving after this insert.
    m_pendingImports.insert(id);
    qCInfo(lcProfileUi) << "ProfileWidget::onImportAction:" << path << device.model << device.uuid << id;
}

void ProfileWidget::onImportFinished(qint64 id, bool ok)
{
    // remove() comes first so that a successful run is forgotten too. Runs started elsewhere are
    // not in the set and pass without a toast.
    if (!m_pendingImports.remove(id) || ok)
        return;
    qCWarning(lcProfileUi) << "ProfileWidget: import failed, run" << id;
    auto* toast = new ToastDialogImpl(ToastImportFailed, ToastLayoutStandard, nullptr);
    toast->setAutoClose(2000);
    toast->exec();
    centreOnWindow(toast, window());
}

// One row is exported under its own name, several as a pack named after device and time: two rows
// of "Deck" suggest "Deck_2024-05-01_09-30.taveloDeckProfilePack". The time uses hyphens because
// some file systems forbid colons in names.
void ProfileWidget::onExportAction()
{
    const QList<QListWidgetItem*> rows = selectedRows();
    if (rows.isEmpty())
        return;
    const QString device = currentDeviceId();
    QString name;
    QString suffix;
    if (rows.size() == 1) {
        name = rows.first()->text();
    } else {
        // The two-argument arg() fills both places in one pass, so a "%2" inside the device name
        // is not replaced by the time.
        name = QStringLiteral("%1_%2").arg(ui->comboBox_device->currentText(),
                                           QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm")));
        suffix = QStringLiteral("Pack");
    }
    const QString extension = QStringLiteral(".taveloDeckProfile%1").arg(suffix);
    const QString filter = QStringLiteral("tdProfile%1 (*%2)").arg(suffix, extension);
    const QString path = ProfileDialogs::saveFileName(this, tr("导出"), name + extension, filter);
    qCDebug(lcProfileUi) << "ProfileWidget::onExportAction:" << device << name << path;
    if (path.isEmpty())
        return;
    if (rows.size() == 1) {
        ProfileManager::instance()->exportProfile(device, name, path);
        return;
    }
    QStringList names;
    for (QListWidgetItem* row : rows)
        names << row->text();
    ProfileManager::instance()->exportProfile(device, names, path);
}

void ProfileWidget::onRemove()
{
    onRemoveAction();
}

void ProfileWidget::onRemoveAction()
{
    const QList<QListWidgetItem*> rows = selectedRows();
    if (rows.isEmpty()) {
        qCInfo(lcProfileUi) << "ProfileWidget: delete refused, no profile is selected";
        RefusalNotice::say(this, tr("请先选择要删除的配置文件。"));
        return;
    }
    // A device always keeps a profile: a selection of every row is refused.
    if (rows.size() >= ui->listWidget->count()) {
        qCWarning(lcProfileUi) << "ProfileWidget: delete refused, it would leave the device without a profile";
        RefusalNotice::say(this, ProfileDialogs::lastProfileKept());
        return;
    }
    const QString question = rows.size() == 1 ? tr("删除选中的%1？").arg(rows.first()->text())
                                              : tr("删除选中的%1个预设文件？").arg(rows.size());
    auto* confirm = new ConfirmDialogImpl(DialogDeleteEntry, nullptr);
    confirm->setContent(question);
    confirm->setModal(true);
    confirm->show();
    centreOnWindow(confirm, window());
    const int answer = ProfileDialogs::exec(confirm);
    delete confirm;
    if (answer != 1)
        return;
    // The list may have changed while the question was open (store notices keep arriving).
    const QList<QListWidgetItem*> chosen = selectedRows();
    // Both limits are checked again on the fresh selection. The earlier row pointers are not
    // reused, because a notice may have deleted those rows while the dialog ran its event loop.
    if (chosen.isEmpty() || chosen.size() >= ui->listWidget->count())
        return;
    const QString device = currentDeviceId();
    QStringList names;
    for (QListWidgetItem* row : chosen) {
        // The name is copied out before the row is deleted, since the text lives in the item. The
        // store is called last, with names only, when the list already shows the result.
        names << row->text();
        ui->listWidget->removeItemWidget(row);
        delete row;
    }
    refreshRemoveButton();
    ProfileManager::instance()->removeProfiles(device, names);
}
