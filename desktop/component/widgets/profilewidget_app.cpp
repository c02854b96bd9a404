// The right-hand column of the profile management panel: binding the selected profile to an
// application, or making it the device's default profile, and the setup-guide link.
#include "profilewidget.h"
#include "systemopener.h"

#include "appleappinfo.h"
#include "common.h"
#include "confirmdialogimpl.h"
#include "decktypes.h"
#include "desktopentries.h"
#include "listwidgetitemdelegateforprofile.h"
#include "profiledialogs.h"
#include "profileuilog.h"
#include "shellcontext.h"
#include "ui/mac/ui_profilewidget.h"

#include <QCheckBox>
#include <QCollator>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>

namespace {
// Keeps a profile's binding in step in three places: the item data of its list row, the store
// behind ProfileManager, and the combo box and check box. Selecting a row rebuilds the combo box
// with signals blocked, opening the pop-up fills in the running applications, and a change of
// index writes the binding. The combo box holds "none", an optional head row for the current
// binding, a separator, the applications and "other". m_appHeadCount counts the rows above the
// separator, 1 or 2, and so is also the separator's index.
const QString kDefault = QStringLiteral("default");
const QString kOther = QStringLiteral("other");
const QString kFavicon = QStringLiteral(":/resource/favicon/favicon.ico");

// A function-local static, so one source serves every ProfileWidget. While it is empty,
// runningApplications() asks AppInfo; a source must likewise return names keyed by path.
std::function<QHash<QString, QString>()>& runningApplicationsSource()
{
    static std::function<QHash<QString, QString>()> source;
    return source;
}
} // namespace

void ProfileWidget::setRunningApplications(std::function<QHash<QString, QString>()> source)
{
    runningApplicationsSource() = std::move(source);
}

void ProfileWidget::onClickItem(QListWidgetItem* item)
{
    if (!item)
        return;
    CustomComboBox* combo = ui->comboBox;
    {
        // Filling the combo box moves its current index; unblocked, that would reach the index
        // handler and write a binding.
        const QSignalBlocker blocker(combo);
        combo->clear();
        combo->insertItem(0, tr("无"));
        m_appHeadCount = 1;
        combo->insertSeparator(1);
        const QString path = item->data(ProfileListRoles::AppPathRole).toString();
        const QIcon icon = item->data(ProfileListRoles::AppIconRole).value<QIcon>();
        if (!path.isEmpty()) {
            m_appHeadCount = 2;
            if (path == kDefault)
                insertItemForDefaultProfile();
            else
                combo->insertItem(1, icon, AppInfo::getAppNameFromPath(path), path);
        }
        // Row 0 ("none") without a binding, 1 - 1; the head row with one, 2 - 1.
        combo->setCurrentIndex(m_appHeadCount - 1);
        m_lastAppIndex = m_appHeadCount - 1;
    }
    const bool isDefault = item->data(ProfileListRoles::AppPathRole).toString() == kDefault;
    {
        const QSignalBlocker blocker(ui->checkBox);
        ui->checkBox->setChecked(isDefault);
    }
    // label_des2 says that another profile is the default, so it shows only when there is one and
    // it is not this row.
    if (isDefault || !getProfileForAlreadySetDefault()) {
        ui->label_des1->setVisible(true);
        ui->label_des2->setVisible(false);
    } else {
        ui->label_des1->setVisible(false);
        ui->label_des2->setVisible(true);
    }
}

QHash<QString, QString> ProfileWidget::runningApplications() const
{
    QHash<QString, QString> running =
        runningApplicationsSource() ? runningApplicationsSource()() : AppInfo::getRunningAppInfo();
    const QString self = QCoreApplication::applicationFilePath();
    // On macOS the bundle is the key to remove: "/Applications/X.app/Contents/MacOS/X" gives
    // "/Applications/X.app". Without that marker the executable's own path is the key.
    const int bundleEnd = self.indexOf(QStringLiteral("/Contents/MacOS/"));
    running.remove(bundleEnd >= 0 ? self.left(bundleEnd) : self);
    return running;
}

// Appends at the end, so callers first cut the list down to the head rows and the separator.
// "Other" goes last, where the index handler and onDesktopEntriesRead look for it.
void ProfileWidget::addRunningApplicationRows(const QHash<QString, QString>& running)
{
    CustomComboBox* combo = ui->comboBox;
    const QString head = m_appHeadCount == 2 ? combo->itemData(1).toString() : QString();
    QList<std::pair<QString, QString>> rows;
    for (auto it = running.cbegin(); it != running.cend(); ++it) {
        if ((m_appHeadCount == 2 && it.key() == head) || isAlreadySetAppForProfile(it.key()))
            continue;
        rows.append({it.value(), it.key()});
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // QHash has no fixed order, so the rows are sorted: "App 2" comes before "App 10", and equal
    // names go by path, which gives a repeatable list.
    std::sort(rows.begin(), rows.end(), [&collator](const auto& a, const auto& b) {
        const int order = collator.compare(a.first, b.first);
        return order != 0 ? order < 0 : a.second < b.second;
    });
    for (const auto& [name, path] : std::as_const(rows))
        combo->addItem(QIcon(AppInfo::getAppIcon(path)), name, path);
    combo->addItem(tr("其它..."), kOther);
}

void ProfileWidget::onAppCustomComboBoxShowPopupSig()
{
    const QHash<QString, QString> running = runningApplications();
    if (running.isEmpty())
        return;

    CustomComboBox* combo = ui->comboBox;
    const QSignalBlocker blocker(combo);
    const int current = combo->currentIndex();
    // With "none" chosen, the head row shows a binding already given up, so it goes; if running,
    // the application can return below.
    if (current == 0 && m_appHeadCount == 2) {
        combo->removeItem(1);
        m_appHeadCount = 1;
    } else if (current > 1) {
        // The chosen entry moves to the head, so refilling the list below keeps it.
        const QIcon icon = combo->itemIcon(current);
        const QString text = combo->itemText(current);
        const QVariant data = combo->itemData(current);
        // With one head row, [none, separator, A, B] with B chosen becomes [none, B, separator, A,
        // B], and the cut below drops the old rows. With two, the head row is overwritten in
        // place, which replaces the earlier binding.
        if (m_appHeadCount == 1) {
            combo->insertItem(1, icon, text, data);
            m_appHeadCount = 2;
        } else {
            combo->setItemText(1, text);
            combo->setItemData(1, data);
            combo->setItemIcon(1, icon);
        }
        // Chosen before the cut, because removing the current row would make the combo box pick
        // another.
        combo->setCurrentIndex(1);
        m_lastAppIndex = 1;
    }
    while (combo->count() > m_appHeadCount + 1)
        combo->removeItem(combo->count() - 1);
    addRunningApplicationRows(running);
}

void ProfileWidget::onDesktopEntriesRead()
{
    // Only a list the pop-up filled holds running applications: between the separator and
    // "other". They stay in it and take their names again, as the entries now give them; the
    // one chosen stays chosen.
    CustomComboBox* combo = ui->comboBox;
    const int last = combo->count() - 1;
    // This also returns after selectOtherApp has added a row: the last one is then an application,
    // not "other".
    if (last <= m_appHeadCount || combo->itemData(last).toString() != kOther)
        return;
    const QHash<QString, QString> running = runningApplications();
    // Those found only by the entries (a window known by its class alone) join them.
    QHash<QString, QString> shown = running;
    for (int i = m_appHeadCount + 1; i < last; ++i) {
        const QString path = combo->itemData(i).toString();
        if (!shown.contains(path))
            shown.insert(path, combo->itemText(i));
    }
    const QSignalBlocker blocker(combo);
    const QString chosen = combo->currentData().toString();
    const QString head = m_appHeadCount == 2 ? combo->itemData(1).toString() : QString();
    if (!head.isEmpty() && head != kDefault) {
        const QString name = running.value(head, AppInfo::getAppNameFromPath(head));
        if (!name.isEmpty())
            combo->setItemText(1, name);
        combo->setItemIcon(1, QIcon(AppInfo::getAppIcon(head)));
    }
    while (combo->count() > m_appHeadCount + 1)
        combo->removeItem(combo->count() - 1);
    addRunningApplicationRows(shown);
    // The cut removes a chosen row that was below the separator, and sorting may put it elsewhere,
    // so it is found again by path. m_lastAppIndex must follow, or cancelling "other" would return
    // to a wrong row.
    const int at = combo->findData(chosen);
    if (at >= 0 && at != combo->currentIndex()) {
        combo->setCurrentIndex(at);
        m_lastAppIndex = at;
    }
}

// Writes the choice to ProfileManager and to the row's item data together. The searches for a
// bound application or a default profile read only the item data, so the two must agree.
void ProfileWidget::onAppCustomComboBoxCurrentIndexChanged(int index)
{
    QListWidgetItem* row = lastSelectedRow();
    if (index < 0 || !row)
        return;
    CustomComboBox* combo = ui->comboBox;
    // m_lastAppIndex is left alone on this path, so selectOtherApp can go back to the row chosen
    // before.
    if (index == combo->count() - 1 && combo->itemData(index).toString() == kOther) {
        selectOtherApp();
        return;
    }
    m_lastAppIndex = index;
    const QString path = combo->itemData(index).toString();
    const QIcon icon = combo->itemIcon(index);
    // The box is unticked with signals blocked, or onCheckBoxStateChanged would move the combo box
    // to row 0 and undo this choice.
    if (path != kDefault && ui->checkBox->isChecked()) {
        const QSignalBlocker blocker(ui->checkBox);
        ui->checkBox->setChecked(false);
    }
    const QString device = currentDeviceId();
    if (index != 0) {
        ProfileManager::instance()->setProfileApp(device, row->text(), path);
        row->setData(ProfileListRoles::AppPathRole, path);
        row->setData(ProfileListRoles::AppIconRole, icon);
    } else {
        ProfileManager::instance()->removeProfileApp(device, row->text());
        row->setData(ProfileListRoles::AppPathRole, QString());
        row->setData(ProfileListRoles::AppIconRole, QIcon());
    }
}

void ProfileWidget::selectOtherApp()
{
    CustomComboBox* combo = ui->comboBox;
    // The combo box stands on "other" by now. Going back stays silent because the binding has not
    // changed.
    auto restore = [this, combo] {
        const QSignalBlocker blocker(combo);
        combo->setCurrentIndex(m_lastAppIndex);
    };
    const QString chosen = ProfileDialogs::openFileName(this, tr("选择应用"), getOtherAppDir(),
                                                        tr("Application (*.desktop)"));
    // A desktop entry stands for the program it starts: that is what the application's windows
    // are known by when the profile follows the window in front.
    const QString path = chosen.endsWith(QLatin1String(".desktop")) ? DesktopEntries::read(chosen).program : chosen;
    if (path.isEmpty()) {
        if (!chosen.isEmpty())
            qCWarning(lcProfileUi) << "the chosen entry starts no installed program:" << chosen;
        restore();
        return;
    }
    if (isAlreadySetAppForProfile(path)) {
        restore();
        auto* notice = new ConfirmDialogImpl(DialogNotice, nullptr);
        notice->setContent(tr("已存在跟该应用关联的预设文件,请重新选择"));
        notice->show();
        centreOnWindow(notice, window());
        ProfileDialogs::exec(notice);
        delete notice;
        return;
    }
    setOtherAppDir(QFileInfo(chosen).absolutePath());
    combo->addItem(QIcon(AppInfo::getAppIcon(path)), AppInfo::getAppNameFromPath(path), path);
    // The new row lies after "other" and carries a path, so this change of index runs the index
    // handler again, which now binds the application. When the pop-up next refills the list, the
    // row moves to the head.
    combo->setCurrentIndex(combo->count() - 1);
}

// Nothing here writes this profile's own binding: the final setCurrentIndex does it through the
// index handler, storing the default mark from row 1 or removing the binding at row 0. That call
// must therefore stay outside the signal blocker.
void ProfileWidget::onCheckBoxStateChanged(int state)
{
    QListWidgetItem* row = lastSelectedRow();
    if (!row)
        return;
    CustomComboBox* combo = ui->comboBox;
    if (m_appHeadCount == 2) {
        const QSignalBlocker blocker(combo);
        combo->removeItem(1);
        m_appHeadCount = 1;
    }
    if (state != 0) {
        // The previous default gives up its mark first, so that two rows do not hold it.
        removeOtherSetForAlreadySetDefault();
        m_appHeadCount = 2;
        insertItemForDefaultProfile();
        // The label is hidden below; onClickItem shows this text once another profile is selected.
        setLabelDes2Text(row->text());
        combo->setCurrentIndex(1);
    } else {
        ui->label_des2->setText(QString());
        combo->setCurrentIndex(0);
    }
    ui->label_des1->setVisible(true);
    ui->label_des2->setVisible(false);
}

// Skips the selected row, so a profile may keep its own application. An empty path would match any
// other unbound row; selectOtherApp turns that case away before asking.
bool ProfileWidget::isAlreadySetAppForProfile(const QString& path) const
{
    QListWidgetItem* row = lastSelectedRow();
    if (!row)
        return false;
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem* other = ui->listWidget->item(i);
        if (other != row && other->data(ProfileListRoles::AppPathRole).toString() == path)
            return true;
    }
    return false;
}

void ProfileWidget::removeOtherSetForAlreadySetDefault()
{
    QListWidgetItem* row = lastSelectedRow();
    if (!row)
        return;
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem* other = ui->listWidget->item(i);
        if (other != row && other->data(ProfileListRoles::AppPathRole).toString() == kDefault) {
            ProfileManager::instance()->removeProfileApp(currentDeviceId(), other->text());
            other->setData(ProfileListRoles::AppPathRole, QString());
            other->setData(ProfileListRoles::AppIconRole, QIcon());
            return;
        }
    }
}

// Both callers set m_appHeadCount to 2 for this row, which pushes the separator from index 1 to 2.
void ProfileWidget::insertItemForDefaultProfile()
{
    const QSignalBlocker blocker(ui->comboBox);
    ui->comboBox->insertItem(1, QIcon(kFavicon), tr("默认预设文件"), kDefault);
}

void ProfileWidget::setLabelDes2Text(const QString& name)
{
    ui->label_des2->setText(tr("您已将预设文件") + QStringLiteral(" [") + name + QStringLiteral("] ")
                            + tr("设为默认预设文件"));
}

QListWidgetItem* ProfileWidget::getProfileForAlreadySetDefault() const
{
    for (int i = 0; i < ui->listWidget->count(); ++i) {
        QListWidgetItem* item = ui->listWidget->item(i);
        if (item->data(ProfileListRoles::AppPathRole).toString() == kDefault)
            return item;
    }
    return nullptr;
}

// Must use the same names and key as getOtherAppDir(), which returns the applications folder until
// a value is stored.
void ProfileWidget::setOtherAppDir(const QString& dir)
{
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).setValue(QStringLiteral("SelectAppDir"), dir);
}

QString ProfileWidget::getOtherAppDir()
{
    return QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"))
        .value(QStringLiteral("SelectAppDir"), AppInfo::applicationsFolder())
        .toString();
}

void ProfileWidget::onConfigTutorialLinkActivated()
{
    ShellContext* context = Common::getShellContext();
    const QString code = context ? context->getLanguageCode() : QString();
    // Without a context the code is empty; a code the map does not hold falls back to en-US.
    const QString lang = LOCALE_FORMAT_MAP.value(code, QStringLiteral("en-US"));
    QUrl url = m_documentationSite;
    url.setPath(QStringLiteral("/studio/tutorials/auto-switch-presets.html"));
    url.setQuery(QStringLiteral("lang=%1").arg(lang));
    qCInfo(lcProfileUi) << "[ProfileWidget] 打开配置教程" << url;
    if (!SystemOpener::open(url))
        qCWarning(lcProfileUi) << "[ProfileWidget] 打开配置教程失败" << url;
}
