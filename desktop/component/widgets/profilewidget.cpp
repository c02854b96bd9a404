#include "profilewidget.h"

#include "appleappinfo.h"
#include "common.h"
#include "confirmdialogimpl.h"
#include "customcombobox.h"
#include "decktypes.h"
#include "devicemanager.h"
#include "iconmanager.h"
#include "listwidgetitemdelegateforprofile.h"
#include "profiledialogs.h"
#include "profileuilog.h"
#include "shellcontext.h"
#include "toastdialogimpl.h"
#include "typewidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDateTime>
#include <QDesktopServices>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const char kDefaultBinding[] = "default";
const char kDefaultIcon[] = ":/resource/favicon/favicon.ico";
const char kOther[] = "other";
} // namespace

ProfileWidget::ProfileWidget(QWidget* parent) : QWidget(parent)
{
    buildForm();
    m_openUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    m_menu = new QMenu(this);
    m_menu->setStyleSheet(QStringLiteral(
        "QMenu{background-color: rgba(75, 76, 78, 255); color: #FFFFFF;} QMenu::item:disabled{color: grey;}"
        "QMenu::item:hover{background-color: rgba(10, 132, 255, 255);} QMenu::item:selected{background-color: #0078FF;}"));
    m_removeAction = m_menu->addAction(tr("删除"), this, &ProfileWidget::onRemoveAction);
    m_renameAction = m_menu->addAction(tr("重命名"), this, &ProfileWidget::onRenameAction);
    m_exportAction = m_menu->addAction(tr("导出"), this, &ProfileWidget::onExportAction);

    connect(m_list, &QListWidget::customContextMenuRequested, this, &ProfileWidget::onShowMenu);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ProfileWidget::onItemSelectionChanged);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &ProfileWidget::on_listWidget_itemDoubleClicked);
    connect(m_remove, &QPushButton::clicked, this, &ProfileWidget::onRemove);
    connect(m_import, &QPushButton::clicked, this, &ProfileWidget::on_pushButton_clicked);
    connect(m_devices, &QComboBox::currentTextChanged, this, &ProfileWidget::onComboBoxCurrentTextChanged);
    connect(m_apps, &CustomComboBox::showPopupSig, this, &ProfileWidget::onAppCustomComboBoxShowPopupSig);
    connect(m_apps, &QComboBox::currentIndexChanged, this, &ProfileWidget::onAppCustomComboBoxCurrentIndexChanged);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &ProfileWidget::onCheckBoxStateChanged);
    connect(m_tutorial, &QLabel::linkActivated, this, &ProfileWidget::onConfigTutorialLinkActivated);
    // A pack import that stored nothing is reported under its own id.
    connect(ProfileManager::instance(), &ProfileManager::installFinished, this, [this](qint64 id, bool ok, int) {
        if (id != ProfileManager::kPackImportId || ok || !property("importPending").toBool())
            return;
        setProperty("importPending", false);
        auto* toast = new ToastDialogImpl(ToastImportFailed, ToastLayoutStandard, nullptr);
        toast->setAutoClose(2000);
        toast->exec();
        centreOnWindow(toast, window());
    });
    onItemSelectionChanged();
}

ProfileWidget::~ProfileWidget() = default;

void ProfileWidget::buildForm()
{
    ensureProfileUiResources();
    resize(720, 516);
    setWindowTitle(QStringLiteral("Form"));
    setMouseTracking(true);
    setObjectName(QStringLiteral("ProfileWidget"));
    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_3"));
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(0);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    left->setContentsMargins(0, 0, 0, 0);
    m_devices = new QComboBox(this);
    m_devices->setObjectName(QStringLiteral("comboBox_device"));
    m_devices->hide();
    m_devices->setEnabled(false);
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("listWidget"));
    m_list->setSpacing(0);
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setMovement(QListView::Static);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(false);
    m_list->setViewMode(QListView::ListMode);
    m_list->setWordWrap(true);
    m_list->setUniformItemSizes(false);
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_delegate = new ListWidgetItemDelegateForProfile(m_list);
    m_delegate->setIconSize(24, 24);
    m_list->setItemDelegate(m_delegate);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(32);
    buttons->setContentsMargins(0, 0, 0, 0);
    m_remove = new QPushButton(QIcon(QStringLiteral(":/TaveloDeck/resource/DeleteProfile.svg")), tr("删除"), this);
    m_remove->setObjectName(QStringLiteral("pushButton_remove"));
    m_import = new QPushButton(QIcon(QStringLiteral(":/TaveloDeck/resource/Import.svg")), tr("导入"), this);
    m_import->setObjectName(QStringLiteral("pushButton"));
    for (QPushButton* button : {m_remove, m_import}) {
        button->setIconSize(QSize(20, 20));
        button->setCursor(Qt::PointingHandCursor);
    }
    buttons->addWidget(m_remove);
    buttons->addWidget(m_import);
    buttons->addStretch();
    left->addWidget(m_devices);
    left->addWidget(m_list);
    left->addLayout(buttons);
    grid->addLayout(left, 0, 0, 2, 1);

    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame"));
    m_frame->setFrameShape(QFrame::NoFrame);
    auto* frameLayout = new QVBoxLayout(m_frame);
    frameLayout->setSpacing(16);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    auto* appRow = new QHBoxLayout;
    appRow->setSpacing(8);
    auto* appLabel = new QLabel(tr("应用程序"), m_frame);
    appLabel->setObjectName(QStringLiteral("label_3"));
    appLabel->setMinimumWidth(48);
    m_apps = new CustomComboBox(m_frame);
    m_apps->setObjectName(QStringLiteral("comboBox"));
    appRow->addWidget(appLabel);
    appRow->addWidget(m_apps, 1);
    m_checkBox = new QCheckBox(tr("将此文件设置为默认预设文件"), m_frame);
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_checkBox->setFixedHeight(20);
    m_checkBox->setCursor(Qt::PointingHandCursor);
    m_des1 = new QLabel(tr("如果您尚未设置特定应用程序的预设文件，则将会显示此预设文件。"), m_frame);
    m_des1->setObjectName(QStringLiteral("label_des1"));
    m_des1->setWordWrap(true);
    m_des2 = new QLabel(m_frame);
    m_des2->setObjectName(QStringLiteral("label_des2"));
    m_des2->setWordWrap(true);
    m_des2->hide();
    frameLayout->addLayout(appRow);
    frameLayout->addWidget(m_checkBox);
    frameLayout->addWidget(m_des1);
    frameLayout->addWidget(m_des2);
    frameLayout->addStretch();
    grid->addWidget(m_frame, 0, 1, 2, 1);

    auto* hint = new QWidget(this);
    hint->setObjectName(QStringLiteral("widget"));
    hint->setFixedHeight(96);
    auto* hintLayout = new QVBoxLayout(hint);
    hintLayout->setSpacing(16);
    hintLayout->setContentsMargins(0, 0, 0, 0);
    m_placeholder = new QLabel(tr("请从左侧列表选择一个预设文件"), hint);
    m_placeholder->setObjectName(QStringLiteral("label_4"));
    m_placeholder->setAlignment(Qt::AlignCenter);
    m_placeholder->setWordWrap(true);
    m_tutorial = new QLabel(
        tr("<a href=\"#\" style=\"color:#00FFE6; text-decoration:underline;\">配置教程</a>"), hint);
    m_tutorial->setObjectName(QStringLiteral("label_config_tutorial"));
    m_tutorial->setMinimumHeight(20);
    m_tutorial->setAlignment(Qt::AlignCenter);
    m_tutorial->setCursor(Qt::PointingHandCursor);
    hintLayout->addWidget(m_placeholder);
    hintLayout->addWidget(m_tutorial);
    grid->addWidget(hint, 0, 1, 2, 1, Qt::AlignVCenter);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);

    setStyleSheet(QStringLiteral(
        "QWidget#ProfileWidget{background: #252629;} QLabel{color: #FFFFFF; font-size: 14px;}"
        "QLabel#label_3{font-size: 12px;} QLabel#label_des1, QLabel#label_des2, QLabel#label_4{color: #A6A6A6;}"
        "QFrame#frame{background: transparent; border: none;}"
        "QComboBox{background: #313338; border: 1px solid #404249; border-radius: 6px; color: #FFFFFF;"
        "font-family: \"Source Han Sans SC\"; font-size: 14px; padding: 6px 8px; height: 18px;}"
        "QCheckBox{color: #FFFFFF; font-size: 14px;}"
        "QPushButton#pushButton_remove, QPushButton#pushButton{color: #FFFFFF; font-size: 12px; background: transparent;"
        "border: none; padding: 0px;}"
        "QListWidget{background: transparent; border: 1px solid #4F5058; border-radius: 8px; padding: 4px; outline: none;}"
        "QListWidget::item{background: transparent; border-radius: 4px; font-size: 12px; padding-left: 12px;"
        "padding-right: 36px;}"
        "QListWidget::item:hover, QListWidget::item:selected, QListWidget::item:selected:!active{background: #404249;}"));
}

QString ProfileWidget::device() const
{
    return m_devices->currentData().toString();
}

void ProfileWidget::init(const QList<QString>& names)
{
    const QSignalBlocker blocker(m_devices);
    m_devices->addItems(names);
    m_devices->setCurrentIndex(-1);
}

void ProfileWidget::init(const QList<DeviceInfo>& devices)
{
    const QSignalBlocker blocker(m_devices);
    for (const DeviceInfo& info : devices)
        m_devices->addItem(info.name, info.uuid);
    m_devices->setCurrentIndex(-1);
}

void ProfileWidget::setCurrentDevice(const QString& name, const QString& uuid)
{
    addDevice(name, uuid);
    m_devices->setCurrentText(name);
    int last = -1;
    for (int i = 0; i < m_devices->count(); ++i) {
        if (m_devices->itemData(i).toString() == uuid)
            last = i;
    }
    m_devices->setCurrentIndex(last);
    updateProfiles(uuid);
    m_apps->setCurrentIndex(0);
}

void ProfileWidget::addDevice(const QString& name, const QString& uuid)
{
    if (m_devices->findData(uuid) >= 0)
        return;
    m_devices->addItem(name, uuid);
}

void ProfileWidget::removeDevice(const QString& uuid)
{
    const int index = m_devices->findData(uuid);
    if (index >= 0)
        m_devices->removeItem(index);
}

void ProfileWidget::renameDevice(const QString& uuid, const QString& name)
{
    const QSignalBlocker blocker(m_devices);
    const int index = m_devices->findData(uuid);
    if (index >= 0)
        m_devices->setItemText(index, name);
}

void ProfileWidget::updateProfiles(const QString& uuid)
{
    {
        const QSignalBlocker blocker(m_list);
        m_list->clear();
        ProfileManager* store = ProfileManager::instance();
        for (const QString& name : store->profileNamesList(uuid))
            addListWidgetItem(name, store->profileApp(uuid, name));
    }
    refreshRemoveButton();
    onItemSelectionChanged();
}

void ProfileWidget::addProfile(const QString& uuid, const QString& name, const QString& app)
{
    if (uuid == device())
        addListWidgetItem(name, app);
}

void ProfileWidget::addProfiles(const QList<ProfileInfo>& profiles)
{
    for (const ProfileInfo& info : profiles)
        addProfile(info.device, info.name, info.appPath);
}

void ProfileWidget::renameProfile(const QString& uuid, const QString& oldName, const QString& newName)
{
    if (uuid != device())
        return;
    const QSignalBlocker blocker(m_list);
    const QList<QListWidgetItem*> rows = m_list->findItems(oldName, Qt::MatchExactly);
    if (!rows.isEmpty())
        rows.first()->setText(newName);
}

void ProfileWidget::removeProfile(const QString& uuid, const QList<QString>& names)
{
    if (uuid != device())
        return;
    for (const QString& name : names) {
        const QList<QListWidgetItem*> rows = m_list->findItems(name, Qt::MatchExactly);
        if (rows.isEmpty())
            continue;
        m_list->removeItemWidget(rows.first());
        delete rows.first();
    }
    refreshRemoveButton();
}

void ProfileWidget::addListWidgetItem(const QString& name, const QString& app)
{
    auto* row = new QListWidgetItem(name, m_list);
    row->setSizeHint(QSize(32, 36));
    if (!app.isEmpty()) {
        row->setData(AppPathRole, app);
        if (app != QLatin1String(kDefaultBinding)) {
            row->setData(AppIconRole, IconManager::GetInstance()->GetExeIcon(app));
        } else {
            setLabelDes2Text(name);
            row->setData(AppIconRole, QIcon(QString::fromLatin1(kDefaultIcon)));
        }
    }
    refreshRemoveButton();
}

void ProfileWidget::refreshRemoveButton()
{
    m_remove->setEnabled(m_list->count() > 1);
}

bool ProfileWidget::canRemoveSelection() const
{
    const int selected = m_list->selectedItems().size();
    return selected > 0 && selected < m_list->count();
}

void ProfileWidget::onComboBoxCurrentTextChanged(const QString& text)
{
    emit currentDeviceChanged(text);
    qCInfo(lcProfileUi) << "[ProfileWidget::onComboBoxCurrentTextChanged]: " << device() << text;
    updateProfiles(device());
}

void ProfileWidget::onItemSelectionChanged()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    m_frame->setVisible(!selected.isEmpty());
    m_placeholder->setVisible(selected.isEmpty());
    if (!selected.isEmpty())
        onClickItem(selected.last());
}

void ProfileWidget::onShowMenu(QPoint)
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    m_renameAction->setEnabled(selected.size() == 1);
    m_removeAction->setEnabled(m_list->count() > 1 && canRemoveSelection());
    m_menu->move(QCursor::pos());
    m_menu->show();
}

void ProfileWidget::on_listWidget_itemDoubleClicked(QListWidgetItem*)
{
    onRenameAction();
}

void ProfileWidget::onRenameAction()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    QListWidgetItem* row = selected.first();
    const QString uuid = device();
    const QString oldName = row->text();
    QString newName = oldName;
    if (TypeWidget::checkName(uuid, newName, 2, nullptr) != 1 || newName == oldName)
        return;
    row->setText(newName);
    ProfileManager::instance()->renameProfile(uuid, oldName, newName);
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
    ProfileDialogs::setProfileDefaultDir(path.left(path.lastIndexOf(QLatin1Char('/'))));
    // The store writes the model text into the imported manifests, so it gets the model.
    const DeviceInfo info = DeviceManager::instance().deviceInfo(device());
    setProperty("importPending", true);
    ProfileManager::instance()->importProfilePack(path, info.model, info.uuid);
}

void ProfileWidget::onExportAction()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    const QString uuid = device();
    const bool pack = selected.size() > 1;
    const QString name = pack ? QStringLiteral("%1_%2").arg(
                                    m_devices->currentText(),
                                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_hh-mm")))
                              : selected.first()->text();
    const QString suffix = pack ? QStringLiteral("Pack") : QString();
    const QString extension = QStringLiteral(".taveloDeckProfile%1").arg(suffix);
    const QString filter = QStringLiteral("tdProfile%1 (*%2)").arg(suffix, extension);
    const QString path = ProfileDialogs::saveFileName(this, tr("导出"), name + extension, filter);
    qCInfo(lcProfileUi) << "ProfileWidget::onExportAction:" << uuid << name << path;
    if (path.isEmpty())
        return;
    if (!pack) {
        ProfileManager::instance()->exportProfile(uuid, name, path);
        return;
    }
    QStringList names;
    for (QListWidgetItem* row : selected)
        names << row->text();
    ProfileManager::instance()->exportProfile(uuid, names, path);
}

void ProfileWidget::onRemove()
{
    onRemoveAction();
}

void ProfileWidget::onRemoveAction()
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    if (selected.isEmpty())
        return;
    if (!canRemoveSelection()) {
        // A device always keeps a profile.
        qCWarning(lcProfileUi) << "delete refused: the selection covers every profile of" << device();
        return;
    }
    const QString question = selected.size() == 1 ? tr("删除选中的%1？").arg(selected.first()->text())
                                                  : tr("删除选中的%1个预设文件？").arg(selected.size());
    auto* confirm = new ConfirmDialogImpl(DialogDeleteEntry, nullptr);
    confirm->setContent(question);
    confirm->setModal(true);
    confirm->show();
    centreOnWindow(confirm, window());
    const int answer = ProfileDialogs::exec(confirm);
    delete confirm;
    if (answer != 1)
        return;
    QStringList names;
    for (QListWidgetItem* row : selected) {
        names << row->text();
        m_list->removeItemWidget(row);
        delete row;
    }
    refreshRemoveButton();
    ProfileManager::instance()->removeProfiles(device(), names);
}

QListWidgetItem* ProfileWidget::currentRow() const
{
    const QList<QListWidgetItem*> selected = m_list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.last();
}

void ProfileWidget::onClickItem(QListWidgetItem* row)
{
    if (!row)
        return;
    {
        const QSignalBlocker blocker(m_apps);
        m_apps->clear();
        m_apps->insertItem(0, tr("无"));
        m_appHeadCount = 1;
        m_apps->insertSeparator(1);
        const QString binding = row->data(AppPathRole).toString();
        const QIcon icon = row->data(AppIconRole).value<QIcon>();
        if (!binding.isEmpty()) {
            m_appHeadCount = 2;
            if (binding == QLatin1String(kDefaultBinding))
                insertItemForDefaultProfile();
            else
                m_apps->insertItem(1, icon, AppInfo::getAppNameFromPath(binding), binding);
        }
        m_apps->setCurrentIndex(m_appHeadCount - 1);
        m_lastAppIndex = m_appHeadCount - 1;
    }
    const bool isDefault = row->data(AppPathRole).toString() == QLatin1String(kDefaultBinding);
    {
        const QSignalBlocker blocker(m_checkBox);
        m_checkBox->setChecked(isDefault);
    }
    const bool otherDefault = !isDefault && getProfileForAlreadySetDefault();
    m_des1->setVisible(!otherDefault);
    m_des2->setVisible(otherDefault);
}

void ProfileWidget::onAppCustomComboBoxShowPopupSig()
{
    QHash<QString, QString> running = AppInfo::getRunningAppInfo();
    running.remove(AppInfo::getSelfBundlePath());
    if (running.isEmpty())
        return;
    const QSignalBlocker blocker(m_apps);
    const int current = m_apps->currentIndex();
    if (current == 0 && m_appHeadCount == 2) {
        m_apps->removeItem(1);
        m_appHeadCount = 1;
    } else if (current > 1) {
        const QIcon icon = m_apps->itemIcon(current);
        const QString text = m_apps->itemText(current);
        const QVariant data = m_apps->itemData(current);
        if (m_appHeadCount == 1) {
            m_apps->insertItem(1, icon, text, data);
            m_appHeadCount = 2;
        } else {
            m_apps->setItemText(1, text);
            m_apps->setItemData(1, data);
            m_apps->setItemIcon(1, icon);
        }
        m_apps->setCurrentIndex(1);
        m_lastAppIndex = 1;
    }
    while (m_apps->count() > m_appHeadCount + 1)
        m_apps->removeItem(m_apps->count() - 1);
    const QString head = m_appHeadCount == 2 ? m_apps->itemData(1).toString() : QString();
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        if ((m_appHeadCount == 2 && it.key() == head) || isAlreadySetAppForProfile(it.key()))
            continue;
        m_apps->addItem(IconManager::GetInstance()->GetExeIcon(it.key()), it.value(), it.key());
    }
    m_apps->addItem(tr("其它..."), QString::fromLatin1(kOther));
}

void ProfileWidget::onAppCustomComboBoxCurrentIndexChanged(int index)
{
    QListWidgetItem* row = currentRow();
    if (index < 0 || !row)
        return;
    if (index == m_apps->count() - 1 && m_apps->itemData(index).toString() == QLatin1String(kOther)) {
        selectOtherApp();
        return;
    }
    m_lastAppIndex = index;
    const QString path = m_apps->itemData(index).toString();
    const QIcon icon = m_apps->itemIcon(index);
    if (path != QLatin1String(kDefaultBinding) && m_checkBox->isChecked()) {
        const QSignalBlocker blocker(m_checkBox);
        m_checkBox->setChecked(false);
    }
    if (index != 0) {
        ProfileManager::instance()->setProfileApp(device(), row->text(), path);
        row->setData(AppPathRole, path);
        row->setData(AppIconRole, icon);
    } else {
        ProfileManager::instance()->removeProfileApp(device(), row->text());
        row->setData(AppPathRole, QString());
        row->setData(AppIconRole, QIcon());
    }
}

void ProfileWidget::restoreLastAppIndex()
{
    const QSignalBlocker blocker(m_apps);
    m_apps->setCurrentIndex(m_lastAppIndex);
}

void ProfileWidget::selectOtherApp()
{
    const QString path = ProfileDialogs::openFileName(this, tr("选择应用"), getOtherAppDir(), tr("Application (*.app)"));
    if (path.isEmpty()) {
        restoreLastAppIndex();
        return;
    }
    if (isAlreadySetAppForProfile(path)) {
        restoreLastAppIndex();
        auto* notice = new ConfirmDialogImpl(DialogNotice, nullptr);
        notice->setContent(tr("已存在跟该应用关联的预设文件,请重新选择"));
        ProfileDialogs::exec(notice);
        delete notice;
        return;
    }
    setOtherAppDir(QFileInfo(path).absolutePath());
    m_apps->addItem(IconManager::GetInstance()->GetExeIcon(path), AppInfo::getAppNameFromPath(path), path);
    m_apps->setCurrentIndex(m_apps->count() - 1);
}

void ProfileWidget::onCheckBoxStateChanged(int state)
{
    QListWidgetItem* row = currentRow();
    if (!row)
        return;
    if (m_appHeadCount == 2) {
        const QSignalBlocker blocker(m_apps);
        m_apps->removeItem(1);
        m_appHeadCount = 1;
    }
    if (state != 0) {
        removeOtherSetForAlreadySetDefault();
        m_appHeadCount = 2;
        insertItemForDefaultProfile();
        setLabelDes2Text(row->text());
        m_apps->setCurrentIndex(1);
    } else {
        m_des2->clear();
        m_apps->setCurrentIndex(0);
    }
    m_des1->show();
    m_des2->hide();
}

bool ProfileWidget::isAlreadySetAppForProfile(const QString& path) const
{
    QListWidgetItem* row = currentRow();
    if (!row)
        return false;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* other = m_list->item(i);
        if (other != row && other->data(AppPathRole).toString() == path)
            return true;
    }
    return false;
}

void ProfileWidget::removeOtherSetForAlreadySetDefault()
{
    QListWidgetItem* row = currentRow();
    if (!row)
        return;
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* other = m_list->item(i);
        if (other != row && other->data(AppPathRole).toString() == QLatin1String(kDefaultBinding)) {
            ProfileManager::instance()->removeProfileApp(device(), other->text());
            other->setData(AppPathRole, QString());
            other->setData(AppIconRole, QIcon());
            return;
        }
    }
}

void ProfileWidget::insertItemForDefaultProfile()
{
    const QSignalBlocker blocker(m_apps);
    m_apps->insertItem(1, QIcon(QString::fromLatin1(kDefaultIcon)), tr("默认预设文件"),
                       QString::fromLatin1(kDefaultBinding));
}

void ProfileWidget::setLabelDes2Text(const QString& name)
{
    m_des2->setText(tr("您已将预设文件") + QStringLiteral(" [") + name + QStringLiteral("] ") + tr("设为默认预设文件"));
}

QListWidgetItem* ProfileWidget::getProfileForAlreadySetDefault() const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (m_list->item(i)->data(AppPathRole).toString() == QLatin1String(kDefaultBinding))
            return m_list->item(i);
    }
    return nullptr;
}

QString ProfileWidget::getOtherAppDir()
{
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    return settings.value(QStringLiteral("SelectAppDir"), QStringLiteral("/applications")).toString();
}

void ProfileWidget::setOtherAppDir(const QString& dir)
{
    QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    settings.setValue(QStringLiteral("SelectAppDir"), dir);
}

void ProfileWidget::onConfigTutorialLinkActivated()
{
    ShellContext* shell = Common::getShellContext();
    const QString code = shell ? shell->getLanguageCode() : QString();
    const QString lang = LOCALE_FORMAT_MAP.value(code, QStringLiteral("en-US"));
    QUrl url = m_docSite;
    url.setPath(QStringLiteral("/studio/tutorials/auto-switch-presets.html"));
    url.setQuery(QStringLiteral("lang=%1").arg(lang));
    qCInfo(lcProfileUi) << "[ProfileWidget] 打开配置教程" << url;
    if (!m_openUrl || !m_openUrl(url))
        qCWarning(lcProfileUi) << "[ProfileWidget] 打开配置教程失败" << url;
}
