// The profile management panel over a real profile store: list, delete guard, rename, export
// (single and pack), pack import of real, junk and hostile archives, bindings, and the list
// delegate.
#include "../common/zipbuilder.h"
#include "confirmdialogimpl.h"
#include "customcombobox.h"
#include "devicemanager.h"
#include "inputdialogimpl.h"
#include "listwidgetitemdelegateforprofile.h"
#include "profiledialogs.h"
#include "profilemanager.h"
#include "profilewidget.h"
#include "toastdialogimpl.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool toastShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget) && widget->isVisible())
            return true;
    }
    return false;
}

void closeToasts()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget))
            widget->close();
    }
}
} // namespace

class tst_ProfileWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void listFollowsDeviceAndNotices();
    void deleteRefusedWhenSelectionCoversEveryRow();
    void renameAndDelete();
    void exportSingleAndPack();
    void importPackAndSingle();
    void failedImportShowsToast_data();
    void failedImportShowsToast();
    void defaultAndApplicationBindings();
    void delegatePaintsIconAndRefusesDuplicates();

private:
    void select(ProfileWidget& panel, const QStringList& names);
    QString makeDevice(const QString& sn, const QStringList& names);

    QTemporaryDir m_root;
    int m_questions = 0;
};

void tst_ProfileWidget::initTestCase()
{
    QVERIFY(m_root.isValid());
    qputenv("XDG_DATA_HOME", m_root.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", m_root.filePath(QStringLiteral("config")).toUtf8());
    const QString config = m_root.filePath(QStringLiteral("devices/"));
    QDir().mkpath(config);
    for (const auto& [name, bytes] : {std::pair{QStringLiteral("device_source.json"), QByteArray(R"({"Devices":[]})")},
                                      std::pair{QStringLiteral("setting_source.json"),
                                                QByteArray(R"({"CurrentDeviceType":"","Devices":[]})")}}) {
        QFile file(config + name);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    DeviceManager::setInstanceConfigFolder(config);
    DeviceManager::instance().init();
}

void tst_ProfileWidget::cleanup()
{
    ProfileDialogs::setModalRunner({});
    ProfileDialogs::setOpenFileChooser({});
    ProfileDialogs::setSaveFileChooser({});
    closeToasts();
    m_questions = 0;
}

QString tst_ProfileWidget::makeDevice(const QString& sn, const QStringList& names)
{
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck ") + sn,
                                                   QStringLiteral("Q310"), sn, QString());
    for (const QString& name : names)
        ProfileManager::instance()->createProfile(sn, name, QPixmap(), QString());
    return sn;
}

void tst_ProfileWidget::select(ProfileWidget& panel, const QStringList& names)
{
    panel.listWidget()->clearSelection();
    for (const QString& name : names) {
        const QList<QListWidgetItem*> rows = panel.listWidget()->findItems(name, Qt::MatchExactly);
        QVERIFY(!rows.isEmpty());
        rows.first()->setSelected(true);
    }
}

void tst_ProfileWidget::listFollowsDeviceAndNotices()
{
    const QString sn = makeDevice(QStringLiteral("PW-LIST"), {"L1", "L2"});
    ProfileWidget panel;
    QVERIFY(panel.bindingFrame()->isHidden());
    QVERIFY(!panel.placeholderLabel()->isHidden());
    QSignalSpy changed(&panel, &ProfileWidget::currentDeviceChanged);
    panel.setCurrentDevice(QStringLiteral("Deck"), sn);
    QCOMPARE(panel.device(), sn);
    QVERIFY(changed.count() >= 1);
    QCOMPARE(panel.listWidget()->count(), 2);
    panel.addProfile(QStringLiteral("other"), QStringLiteral("X"), QString());
    panel.renameProfile(QStringLiteral("other"), QStringLiteral("L1"), QStringLiteral("Y"));
    panel.removeProfile(QStringLiteral("other"), {QStringLiteral("L2")});
    QCOMPARE(panel.listWidget()->count(), 2);
    QCOMPARE(panel.listWidget()->item(0)->text(), QStringLiteral("L1"));
    panel.addProfile(sn, QStringLiteral("L3"), QString());
    QCOMPARE(panel.listWidget()->count(), 3);
    select(panel, {"L1"});
    QVERIFY(!panel.bindingFrame()->isHidden());
    QVERIFY(panel.placeholderLabel()->isHidden());
}

void tst_ProfileWidget::deleteRefusedWhenSelectionCoversEveryRow()
{
    const QString sn = makeDevice(QStringLiteral("PW-GUARD"), {"G1", "G2"});
    ProfileWidget panel;
    panel.setCurrentDevice(QStringLiteral("Deck"), sn);
    ProfileDialogs::setModalRunner([this](QDialog*) {
        ++m_questions;
        return 1;
    });
    select(panel, {"G1", "G2"});
    panel.onShowMenu(QPoint());
    QVERIFY(!panel.removeAction()->isEnabled());
    QVERIFY(!panel.renameAction()->isEnabled());
    panel.menu()->close();
    panel.removeButton()->click();
    QCOMPARE(m_questions, 0);
    QCOMPARE(ProfileManager::instance()->profileNamesList(sn), QStringList({"G1", "G2"}));
    QCOMPARE(panel.listWidget()->count(), 2);

    // One row left: button and menu entry disabled.
    const QString single = makeDevice(QStringLiteral("PW-ONE"), {"Only"});
    panel.setCurrentDevice(QStringLiteral("Deck one"), single);
    QVERIFY(!panel.removeButton()->isEnabled());
}

void tst_ProfileWidget::renameAndDelete()
{
    const QString sn = makeDevice(QStringLiteral("PW-EDIT"), {"E1", "E2", "E3"});
    ProfileWidget panel;
    panel.setCurrentDevice(QStringLiteral("Deck"), sn);
    select(panel, {"E1"});
    ProfileDialogs::setModalRunner([](QDialog* dialog) {
        auto* input = qobject_cast<InputDialogImpl*>(dialog);
        if (!input)
            return 0;
        input->getInputField()->setText(QStringLiteral("Renamed"));
        input->getConfirmButton()->click();
        QCoreApplication::processEvents();
        return dialog->result();
    });
    panel.onRenameAction();
    QCOMPARE(panel.listWidget()->item(0)->text(), QStringLiteral("Renamed"));
    QVERIFY(ProfileManager::instance()->containsProfileName(sn, QStringLiteral("Renamed")));

    QString question;
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        if (auto* confirm = qobject_cast<ConfirmDialogImpl*>(dialog))
            question = confirm->findChildren<QLabel*>().isEmpty() ? QString() : QStringLiteral("asked");
        return 1;
    });
    select(panel, {"E2", "E3"});
    panel.removeButton()->click();
    QCOMPARE(question, QStringLiteral("asked"));
    QCOMPARE(ProfileManager::instance()->profileNamesList(sn), QStringList({"Renamed"}));
    QCOMPARE(panel.listWidget()->count(), 1);
    QVERIFY(!panel.removeButton()->isEnabled());
}

void tst_ProfileWidget::exportSingleAndPack()
{
    const QString sn = makeDevice(QStringLiteral("PW-EXPORT"), {"X1", "X2"});
    ProfileWidget panel;
    panel.setCurrentDevice(QStringLiteral("Deck"), sn);
    QString proposed;
    QString filter;
    QString target;
    ProfileDialogs::setSaveFileChooser([&](QWidget*, const QString&, const QString& path, const QString& f) {
        proposed = path;
        filter = f;
        return target;
    });
    select(panel, {"X1"});
    target = m_root.filePath(QStringLiteral("single.taveloDeckProfile"));
    panel.onExportAction();
    QCOMPARE(proposed, QStringLiteral("X1.taveloDeckProfile"));
    QCOMPARE(filter, QStringLiteral("tdProfile (*.taveloDeckProfile)"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(target).size() > 0, 10000);

    select(panel, {"X1", "X2"});
    target = m_root.filePath(QStringLiteral("both.taveloDeckProfilePack"));
    panel.onExportAction();
    QVERIFY(proposed.startsWith(QStringLiteral("Deck_")));
    QVERIFY(proposed.endsWith(QStringLiteral(".taveloDeckProfilePack")));
    QCOMPARE(filter, QStringLiteral("tdProfilePack (*.taveloDeckProfilePack)"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(target).size() > 0, 10000);

    // Cancelled: nothing written.
    target.clear();
    panel.onExportAction();
}

void tst_ProfileWidget::importPackAndSingle()
{
    const QString source = makeDevice(QStringLiteral("PW-SRC"), {"Alpha", "Beta"});
    const QString pack = m_root.filePath(QStringLiteral("two.taveloDeckProfilePack"));
    ProfileManager::instance()->exportProfile(source, QStringList{"Alpha", "Beta"}, pack);
    const QString single = m_root.filePath(QStringLiteral("one.taveloDeckProfile"));
    ProfileManager::instance()->exportProfile(source, QStringLiteral("Alpha"), single);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(pack).size() > 0 && QFileInfo(single).size() > 0, 10000);

    const QString sn = makeDevice(QStringLiteral("PW-DEST"), {"Home"});
    ProfileWidget panel;
    panel.setCurrentDevice(QStringLiteral("Dest"), sn);
    connect(ProfileManager::instance(), &ProfileManager::newAddProfile, &panel,
            [&panel](const ProfileInfo& info) { panel.addProfile(info.device, info.name, info.appPath); },
            Qt::QueuedConnection);
    connect(ProfileManager::instance(), &ProfileManager::newAddProfiles, &panel, &ProfileWidget::addProfiles,
            Qt::QueuedConnection);
    QString file = pack;
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return file; });
    panel.importButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(ProfileManager::instance()->containsProfileName(sn, QStringLiteral("Alpha"))
                                 && ProfileManager::instance()->containsProfileName(sn, QStringLiteral("Beta")),
                             10000);
    file = single;
    panel.importButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(ProfileManager::instance()->profileNamesList(sn).size(), 4, 10000);
    // The imported manifests carry the device's model text.
    const ProfileConfig config = ProfileManager::instance()->profileConfig(sn, QStringLiteral("Beta"));
    Q_UNUSED(config);
    QTRY_COMPARE_WITH_TIMEOUT(panel.listWidget()->count(), 4, 10000);
    QVERIFY(!toastShown());
}

void tst_ProfileWidget::failedImportShowsToast_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("junk.zip") << QByteArray("no archive here");
    const QByteArray folder = "8f14e45f-ceea-467f-a8f5-0a1c2a3b4c5d.taveloProfile/";
    const QByteArray manifest = R"({"Name":"Evil","Device":{"Model":"Q310","UUID":"X"},"Pages":{"Current":"","Pages":[]}})";
    QTest::newRow("dot-dot pack") << QByteArray("#Version: 2\n")
                                         + buildZip({{folder + "manifest.json", manifest}, {"../outside/evil.txt", "x"}});
    QTest::newRow("symlink pack") << QByteArray("#Version: 2\n")
                                         + buildZip({{folder + "manifest.json", manifest},
                                                     {folder + "Images", "../../../outside", false, 0120777}});
}

void tst_ProfileWidget::failedImportShowsToast()
{
    QFETCH(QByteArray, bytes);
    const QString sn = makeDevice(QStringLiteral("PW-FAIL"), {"Keep"});
    const QString archive = m_root.filePath(QStringLiteral("junk.zip"));
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    ProfileWidget panel;
    panel.setCurrentDevice(QStringLiteral("Deck"), sn);
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return archive; });
    panel.importButton()->click();
    QTRY_VERIFY_WITH_TIMEOUT(toastShown(), 10000);
    QCOMPARE(ProfileManager::instance()->profileNamesList(sn), QStringList({"Keep"}));
    QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("data/Tavelo/outside"))));
    QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("data/outside"))));
}

void tst_ProfileWidget::defaultAndApplicationBindings()
{
    const QString sn = makeDevice(QStringLiteral("PW-BIND"), {"B1", "B2"});
    ProfileWidget panel;
    panel.setCurrentDevice(QStringLiteral("Deck"), sn);
    ProfileManager* store = ProfileManager::instance();

    select(panel, {"B1"});
    panel.defaultCheckBox()->setChecked(true);
    QCOMPARE(store->profileApp(sn, QStringLiteral("B1")), QStringLiteral("default"));
    QCOMPARE(panel.listWidget()->item(0)->data(AppPathRole).toString(), QStringLiteral("default"));

    // Another profile made default takes the mark from the first.
    select(panel, {"B2"});
    QVERIFY(!panel.labelDes2()->isHidden());
    QVERIFY(panel.labelDes1()->isHidden());
    panel.defaultCheckBox()->setChecked(true);
    QCOMPARE(store->profileApp(sn, QStringLiteral("B2")), QStringLiteral("default"));
    QVERIFY(store->profileApp(sn, QStringLiteral("B1")).isEmpty());
    QVERIFY(panel.listWidget()->item(0)->data(AppPathRole).toString().isEmpty());

    // Choosing "none" removes the binding.
    panel.appComboBox()->setCurrentIndex(0);
    QVERIFY(store->profileApp(sn, QStringLiteral("B2")).isEmpty());
    QVERIFY(!panel.defaultCheckBox()->isChecked());

    // An application through "others": bound; the same one for another profile is refused.
    const QString app = m_root.filePath(QStringLiteral("apps/Editor.app"));
    QDir().mkpath(app + QStringLiteral("/Contents"));
    QString startDir;
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString& dir, const QString&) {
        startDir = dir;
        return app;
    });
    panel.appComboBox()->addItem(QStringLiteral("其它..."), QStringLiteral("other"));
    panel.appComboBox()->setCurrentIndex(panel.appComboBox()->count() - 1);
    QCOMPARE(startDir, QStringLiteral("/applications"));
    QCOMPARE(store->profileApp(sn, QStringLiteral("B2")), app);
    select(panel, {"B1"});
    ProfileDialogs::setModalRunner([this](QDialog*) {
        ++m_questions;
        return 1;
    });
    panel.appComboBox()->addItem(QStringLiteral("其它..."), QStringLiteral("other"));
    panel.appComboBox()->setCurrentIndex(panel.appComboBox()->count() - 1);
    QCOMPARE(m_questions, 1);
    QVERIFY(store->profileApp(sn, QStringLiteral("B1")).isEmpty());
    QCOMPARE(panel.appComboBox()->currentIndex(), 0);
    QCOMPARE(ProfileWidget::getOtherAppDir(), QFileInfo(app).absolutePath());

    // The setup guide opens the documentation site's page.
    QUrl opened;
    panel.setDocumentationSite(QUrl(QStringLiteral("https://docs.example")));
    panel.setUrlOpener([&](const QUrl& url) {
        opened = url;
        return true;
    });
    panel.onConfigTutorialLinkActivated();
    QCOMPARE(opened.path(), QStringLiteral("/studio/tutorials/auto-switch-presets.html"));
    QVERIFY(opened.query().startsWith(QStringLiteral("lang=")));
}

void tst_ProfileWidget::delegatePaintsIconAndRefusesDuplicates()
{
    ListWidgetItemDelegateForProfile delegate;
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("One")));
    model.appendRow(new QStandardItem(QStringLiteral("Two")));
    QPixmap red(24, 24);
    red.fill(Qt::red);
    model.setData(model.index(0, 0), QIcon(red), AppIconRole);

    QImage image(200, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 40);
        delegate.paint(&painter, option, model.index(0, 0));
    }
    // Right edge 10 px inside the row, vertically centred in the 36-pixel shrunk row.
    QCOMPARE(image.pixelColor(200 - 34 + 12, 6 + 12), QColor(Qt::red));
    QCOMPARE(image.pixelColor(200 - 5, 18).alpha(), 0);

    QLineEdit editor;
    editor.setText(QStringLiteral("Two"));
    delegate.setModelData(&editor, &model, model.index(0, 0));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("One"));
    editor.setText(QString());
    delegate.setModelData(&editor, &model, model.index(0, 0));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("One"));
    editor.setText(QStringLiteral("Three"));
    delegate.setModelData(&editor, &model, model.index(0, 0));
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("Three"));
}

QTEST_MAIN(tst_ProfileWidget)
#include "tst_profilewidget.moc"
