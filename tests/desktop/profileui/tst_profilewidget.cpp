// The profile management panel over a real profile store: the list and its update operations,
// delete, export, import (with a junk file and a hostile archive), the application binding and
// the default profile, the row delegate and the edit fields, and the translation export against
// a loopback web service.
#include "../common/zipbuilder.h"
#include "chainservice.h"
#include "peakmemory.h"
#include "../profilemanager/profilestorefixture.h"
#include "apptheme.h"
#include "appversion.h"
#include "common.h"
#include "confirmdialogimpl.h"
#include "devicemanager.h"
#include "inputdialogimpl.h"
#include "listwidgetitemdelegateforprofile.h"
#include "logcapture.h"
#include "profiledialogs.h"
#include "profilemanager.h"
#include "profilewidget.h"
#include "qkeysequenceeditex.h"
#include "qlineeditex.h"
#include "settingsstore.h"
#include "shellcontext.h"
#include "toastdialogimpl.h"
#include "translatorresources.h"
#include "ui/mac/ui_profilewidget.h"

#include <QAction>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QInputDialog>
#include <QRegularExpression>
#include <QTranslator>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QScopeGuard>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QTest>

namespace {
class LanguageContext : public QObject, public ShellContext
{
public:
    QString getLanguageCode() override { return language; }
    int getKnobTriggerSmallWindowOpenStatus(const QString&) override { return 0; }
    QJsonObject loadAccount() override { return {}; }
    QString language = QStringLiteral("fr_FR");
};

// A one-request-at-a-time HTTP server on loopback that answers every request with the status
// and body it is given and keeps the request targets it saw.
class LoopbackService : public QObject
{
public:
    LoopbackService()
    {
        connect(&server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    buffer[socket] += socket->readAll();
                    if (!buffer[socket].contains("\r\n\r\n"))
                        return;
                    targets << QString::fromLatin1(buffer[socket].split(' ').value(1));
                    const QByteArray reason = status == 200 ? "OK" : "Error";
                    socket->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason
                                  + "\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        server.listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort())); }

    QTcpServer server;
    QHash<QTcpSocket*, QByteArray> buffer;
    QStringList targets;
    int status = 200;
    QByteArray body;
};

QStringList names(ProfileWidget& panel)
{
    QStringList result;
    for (int i = 0; i < panel.form()->listWidget->count(); ++i)
        result << panel.form()->listWidget->item(i)->text();
    return result;
}

QListWidgetItem* row(ProfileWidget& panel, const QString& name)
{
    const auto found = panel.form()->listWidget->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

void selectOnly(ProfileWidget& panel, const QStringList& rows)
{
    panel.form()->listWidget->clearSelection();
    for (const QString& name : rows)
        row(panel, name)->setSelected(true);
}

QWidget* visibleToast()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget) && widget->isVisible())
            return widget;
    }
    return nullptr;
}
} // namespace

class tst_ProfileWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void listFollowsDeviceAndUpdates();
    void renameByDoubleClick();
    void deleteRefusedWhenEverySelected();
    void deleteSomeRows();
    void exportOneAndPack();
    void importArchives_data();
    void importArchives();
    void importAddsProfileWithModel();
    void applicationBinding();
    void defaultProfile();
    void otherApplication();
    void delegateGeometry_data();
    void delegateGeometry();
    void delegatePaintsIcon();
    void delegateEditor();
    void focusSignals();
    void translateEntryOffer();
    void translateUrlEncodesOnce();
    void translateExport_data();
    void translateExport();
    void translateServiceFromSetting_data();
    void translateServiceFromSetting();
    void translateAnswerThroughTheDoor_data();
    void translateAnswerThroughTheDoor();
    void translateLanguagesInTheWindowsLanguage_data();
    void translateLanguagesInTheWindowsLanguage();
    void translateFailureIsToldInWords_data();
    void translateFailureIsToldInWords();
    void unstoredTableIsTold_data();
    void unstoredTableIsTold();
    void translateTexts();

private:
    QString makeDevice(const QStringList& profiles, const QString& type = QStringLiteral("Deck"));
    std::unique_ptr<ProfileWidget> makePanel(const QString& device);

    QTemporaryDir m_root;
    LanguageContext m_context;
    QStringList m_modalRuns;
    QStringList m_noticeTexts;  // the labels of the dialogs run
    int m_answer = 1;
    QString m_openPath;
    QString m_savePath;
    QStringList m_saveProposals;
    int m_deviceCount = 0;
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
    qApp->setProperty("AppContext", QVariant::fromValue<QObject*>(&m_context));
    ProfileWidget::setTranslateExportOffered([] { return true; });
    ProfileWidget::setRunningApplications([] { return QHash<QString, QString>(); });
}

void tst_ProfileWidget::init()
{
    m_modalRuns.clear();
    m_noticeTexts.clear();
    m_saveProposals.clear();
    m_answer = 1;
    m_openPath.clear();
    m_savePath.clear();
    ProfileDialogs::setModalRunner([this](QDialog* dialog) {
        m_modalRuns << dialog->metaObject()->className();
        if (auto* confirm = qobject_cast<ConfirmDialogImpl*>(dialog))
            m_modalRuns.last() += QLatin1Char(':') + QString::number(confirm->dialogType());
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                m_noticeTexts << label->text();
        }
        return m_answer;
    });
    ProfileDialogs::setOpenFileChooser([this](QWidget*, const QString&, const QString&, const QString&) { return m_openPath; });
    ProfileDialogs::setSaveFileChooser([this](QWidget*, const QString&, const QString& proposal, const QString& filter) {
        m_saveProposals << proposal + QLatin1Char('|') + filter;
        return m_savePath;
    });
}

void tst_ProfileWidget::cleanup()
{
    ProfileDialogs::setModalRunner({});
    ProfileDialogs::setOpenFileChooser({});
    ProfileDialogs::setSaveFileChooser({});
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<ToastDialogImpl*>(widget))
            widget->deleteLater();
    }
}

QString tst_ProfileWidget::makeDevice(const QStringList& profiles, const QString& type)
{
    const QString device = QStringLiteral("SN-%1").arg(++m_deviceCount);
    DeviceManager::instance().addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck %1").arg(m_deviceCount), type,
                                                   device, QString());
    DeviceManager::instance().AddDeviceToProfile(device, QStringLiteral("Q310"));
    for (const QString& name : profiles)
        ProfileManager::instance()->createProfile(device, name, QPixmap(), QString());
    return device;
}

std::unique_ptr<ProfileWidget> tst_ProfileWidget::makePanel(const QString& device)
{
    auto panel = std::make_unique<ProfileWidget>(nullptr);
    panel->resize(720, 516);
    panel->setCurrentDevice(DeviceManager::instance().deviceInfo(device).name, device);
    return panel;
}

void tst_ProfileWidget::listFollowsDeviceAndUpdates()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    ProfileWidget panel(nullptr);
    QSignalSpy changed(&panel, &ProfileWidget::currentDeviceChanged);
    panel.init(QList<QString>{QStringLiteral("Other")});
    QCOMPARE(panel.form()->comboBox_device->currentIndex(), -1);
    // A device the selector does not hold is added first, then shown.
    panel.setCurrentDevice(QStringLiteral("Deck"), device);
    QCOMPARE(panel.currentDeviceId(), device);
    QCOMPARE(names(panel), (QStringList{"A", "B"}));
    QVERIFY(changed.count() >= 1);
    QVERIFY(panel.form()->pushButton_remove->isEnabled());
    QVERIFY(panel.form()->frame->isHidden());
    QVERIFY(!panel.form()->label_4->isHidden());

    // Notices of another device leave the list alone.
    panel.addProfile(QStringLiteral("elsewhere"), QStringLiteral("X"), QString());
    panel.renameProfile(QStringLiteral("elsewhere"), QStringLiteral("A"), QStringLiteral("Z"));
    panel.removeProfile(QStringLiteral("elsewhere"), {QStringLiteral("A")});
    QCOMPARE(names(panel), (QStringList{"A", "B"}));

    panel.addProfiles({ProfileInfo{device, QStringLiteral("C"), QString(), QStringLiteral("default")}});
    // The default profile's row carries the application's own icon, which draws.
    QVERIFY(!row(panel, QStringLiteral("C"))->data(ProfileListRoles::AppIconRole).value<QIcon>().pixmap(24, 24).isNull());
    QVERIFY(!panel.form()->label_des2->text().isEmpty());
    panel.renameProfile(device, QStringLiteral("A"), QStringLiteral("A2"));
    panel.removeProfile(device, {QStringLiteral("B"), QStringLiteral("C")});
    QCOMPARE(names(panel), (QStringList{"A2"}));
    QVERIFY(!panel.form()->pushButton_remove->isEnabled());

    panel.renameDevice(device, QStringLiteral("Renamed"));
    QCOMPARE(panel.form()->comboBox_device->currentText(), QStringLiteral("Renamed"));
    panel.removeDevice(device);
    QCOMPARE(panel.form()->comboBox_device->findData(device), -1);
}

void tst_ProfileWidget::renameByDoubleClick()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    auto panel = makePanel(device);
    QString typed;
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        auto* input = qobject_cast<InputDialogImpl*>(dialog);
        if (!input)
            return 0;
        input->setInputText(typed);
        // The dialog's own checks decide, as a confirm press would.
        return input->checkString(typed) ? 1 : 0;
    });
    selectOnly(*panel, {QStringLiteral("A")});
    QListWidget* list = panel->form()->listWidget;
    for (const QString& refused : {QStringLiteral("A"), QStringLiteral("B"), QString()}) {
        typed = refused;
        emit list->itemDoubleClicked(row(*panel, QStringLiteral("A")));
        QCOMPARE(names(*panel), (QStringList{"A", "B"}));
    }
    typed = QStringLiteral("Renamed");
    emit list->itemDoubleClicked(row(*panel, QStringLiteral("A")));
    QCOMPARE(names(*panel), (QStringList{"Renamed", "B"}));
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), (QStringList{"Renamed", "B"}));
    // The store's notice of the same rename finds the list up to date.
    panel->renameProfile(device, QStringLiteral("A"), QStringLiteral("Renamed"));
    QCOMPARE(names(*panel), (QStringList{"Renamed", "B"}));
}

void tst_ProfileWidget::deleteRefusedWhenEverySelected()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    auto panel = makePanel(device);
    panel->form()->listWidget->selectAll();
    QMetaObject::invokeMethod(panel.get(), "onShowMenu", Q_ARG(QPoint, QPoint()));
    QVERIFY(!panel->menu()->actions().at(0)->isEnabled());
    QVERIFY(!panel->menu()->actions().at(1)->isEnabled()); // rename needs exactly one row
    panel->menu()->hide();
    // Even the button, enabled for a list of two, deletes nothing and asks nothing.
    QVERIFY(panel->form()->pushButton_remove->isEnabled());
    panel->form()->pushButton_remove->click();
    QVERIFY(m_modalRuns.isEmpty());
    QCOMPARE(names(*panel), (QStringList{"A", "B"}));
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), (QStringList{"A", "B"}));
}

void tst_ProfileWidget::deleteSomeRows()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")});
    auto panel = makePanel(device);
    selectOnly(*panel, {QStringLiteral("A"), QStringLiteral("C")});
    m_answer = 0;
    panel->form()->pushButton_remove->click();
    QCOMPARE(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:7")});
    QCOMPARE(names(*panel).size(), 3);

    m_answer = 1;
    QSignalSpy removed(ProfileManager::instance(), &ProfileManager::sigRemove);
    panel->form()->pushButton_remove->click();
    QCOMPARE(names(*panel), QStringList{QStringLiteral("B")});
    QCOMPARE(removed.count(), 1);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), QStringList{QStringLiteral("B")});
    QVERIFY(!panel->form()->pushButton_remove->isEnabled());
}

void tst_ProfileWidget::exportOneAndPack()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    auto panel = makePanel(device);
    QTemporaryDir out;
    selectOnly(*panel, {QStringLiteral("A")});
    m_savePath = out.filePath(QStringLiteral("one.taveloDeckProfile"));
    QMetaObject::invokeMethod(panel.get(), "onExportAction");
    QCOMPARE(m_saveProposals.last(), QStringLiteral("A.taveloDeckProfile|tdProfile (*.taveloDeckProfile)"));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);

    panel->form()->listWidget->selectAll();
    m_savePath = out.filePath(QStringLiteral("both.taveloDeckProfilePack"));
    QMetaObject::invokeMethod(panel.get(), "onExportAction");
    QVERIFY(m_saveProposals.last().startsWith(panel->form()->comboBox_device->currentText() + QLatin1Char('_')));
    QVERIFY(m_saveProposals.last().endsWith(
        QStringLiteral(".taveloDeckProfilePack|tdProfilePack (*.taveloDeckProfilePack)")));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);

    // Cancelling writes nothing.
    m_savePath.clear();
    QMetaObject::invokeMethod(panel.get(), "onExportAction");
    QCOMPARE(QDir(out.path()).entryList(QDir::Files).size(), 2);
}

void tst_ProfileWidget::importArchives_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("junk.zip") << QByteArray("this is not an archive");
    // Both entries must be refused before anything is written.
    QTest::newRow("parent entry") << buildZip({ZipEntry{"p.taveloProfile/manifest.json", "{}"},
                                               ZipEntry{"../escaped.txt", "outside"}});
    QTest::newRow("symlink entry") << buildZip({ZipEntry{"p.taveloProfile/manifest.json", "{}"},
                                                ZipEntry{"p.taveloProfile/link", "/etc/passwd", false, 0120777}});
}

void tst_ProfileWidget::importArchives()
{
    QFETCH(QByteArray, content);
    const QString device = makeDevice({QStringLiteral("A")});
    auto panel = makePanel(device);
    QTemporaryDir in;
    const QString folder = in.filePath(QStringLiteral("nested"));
    QDir().mkpath(folder);
    m_openPath = folder + QStringLiteral("/junk.zip");
    QFile file(m_openPath);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();

    QSignalSpy finished(ProfileManager::instance(), &ProfileManager::installFinished);
    panel->form()->pushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    QVERIFY(finished.first().at(0).toLongLong() < -1);
    QCOMPARE(finished.first().at(1).toBool(), false);
    QTRY_VERIFY_WITH_TIMEOUT(visibleToast() != nullptr, 20000);
    QCOMPARE(ProfileManager::instance()->profileNamesList(device), QStringList{QStringLiteral("A")});
    QVERIFY(!QFileInfo::exists(in.filePath(QStringLiteral("escaped.txt"))));
    QVERIFY(!QFileInfo::exists(ProfileManager::instance()->getBakDir() + QStringLiteral("../escaped.txt")));
    // The archive's folder is remembered for the next import.
    QCOMPARE(ProfileDialogs::profileDefaultDir().isEmpty(), false);
}

void tst_ProfileWidget::importAddsProfileWithModel()
{
    // The source profile comes from a real export of another device.
    const QString source = makeDevice({QStringLiteral("Shared")});
    QTemporaryDir out;
    const QString archive = out.filePath(QStringLiteral("Shared.taveloDeckProfile"));
    ProfileManager::instance()->exportProfile(source, QStringLiteral("Shared"), archive);
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(archive).size() > 0, 20000);

    // A device whose type differs from its model: the manifest receives the model.
    const QString device = makeDevice({QStringLiteral("A")}, QStringLiteral("DeckType"));
    auto panel = makePanel(device);
    // The owner relays the store's notices, as the main window does.
    connect(ProfileManager::instance(), &ProfileManager::newAddProfile, panel.get(),
            [&panel](const ProfileInfo& info) { panel->addProfile(info.device, info.name, info.appPath); });
    connect(ProfileManager::instance(), &ProfileManager::newAddProfiles, panel.get(), &ProfileWidget::addProfiles);
    QSignalSpy finished(ProfileManager::instance(), &ProfileManager::installFinished);
    m_openPath = archive;
    panel->form()->pushButton->click();
    QTRY_VERIFY_WITH_TIMEOUT(!finished.isEmpty(), 20000);
    QCOMPARE(finished.first().at(1).toBool(), true);
    QTRY_COMPARE_WITH_TIMEOUT(names(*panel), (QStringList{"A", "Shared"}), 20000);
    const ProfileConfig imported = ProfileManager::instance()->profileConfig(device, QStringLiteral("Shared"));
    QCOMPARE(imported.Device.Model, QStringLiteral("Q310"));
    QCOMPARE(imported.Device.UUID, device);
    QVERIFY(visibleToast() == nullptr);
}

void tst_ProfileWidget::applicationBinding()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    ProfileManager::instance()->setProfileApp(device, QStringLiteral("B"), QStringLiteral("/apps/Bound.app"));
    ProfileWidget::setRunningApplications([] {
        return QHash<QString, QString>{{QStringLiteral("/apps/Bound.app"), QStringLiteral("Bound")},
                                       {QStringLiteral("/apps/Free.app"), QStringLiteral("Free")}};
    });
    auto panel = makePanel(device);
    CustomComboBox* combo = panel->form()->comboBox;
    selectOnly(*panel, {QStringLiteral("A")});
    QVERIFY(!panel->form()->frame->isHidden());
    QCOMPARE(combo->currentIndex(), 0);

    // The pop-up offers running applications, but not one bound to another profile.
    combo->showPopup();
    combo->hidePopup();
    QCOMPARE(combo->findData(QStringLiteral("/apps/Bound.app")), -1);
    const int free = combo->findData(QStringLiteral("/apps/Free.app"));
    QVERIFY(free > 1);
    QCOMPARE(combo->itemData(combo->count() - 1).toString(), QStringLiteral("other"));
    combo->setCurrentIndex(free);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QStringLiteral("/apps/Free.app"));
    QCOMPARE(row(*panel, QStringLiteral("A"))->data(ProfileListRoles::AppPathRole).toString(),
             QStringLiteral("/apps/Free.app"));

    // Showing the profile again puts its binding at the head; "无" removes it.
    selectOnly(*panel, {QStringLiteral("B")});
    selectOnly(*panel, {QStringLiteral("A")});
    QCOMPARE(combo->currentIndex(), 1);
    QCOMPARE(combo->currentData().toString(), QStringLiteral("/apps/Free.app"));
    combo->setCurrentIndex(0);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QString());
    QVERIFY(row(*panel, QStringLiteral("A"))->data(ProfileListRoles::AppIconRole).value<QIcon>().isNull());
    ProfileWidget::setRunningApplications([] { return QHash<QString, QString>(); });
}

void tst_ProfileWidget::defaultProfile()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    ProfileManager::instance()->setProfileApp(device, QStringLiteral("B"), QStringLiteral("default"));
    auto panel = makePanel(device);
    Ui_ProfileWidget* ui = panel->form();
    selectOnly(*panel, {QStringLiteral("A")});
    // Another profile is the default: its notice shows instead of the general one.
    QVERIFY(ui->label_des1->isHidden());
    QVERIFY(!ui->label_des2->isHidden());
    QVERIFY(ui->label_des2->text().contains(QStringLiteral("[B]")));

    ui->checkBox->setChecked(true);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QStringLiteral("default"));
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("B")), QString());
    QCOMPARE(row(*panel, QStringLiteral("B"))->data(ProfileListRoles::AppPathRole).toString(), QString());
    QCOMPARE(ui->comboBox->currentData().toString(), QStringLiteral("default"));

    // Choosing an application unchecks the box and binds the application instead.
    ui->comboBox->addItem(QStringLiteral("App"), QStringLiteral("/apps/App.app"));
    ui->comboBox->setCurrentIndex(ui->comboBox->count() - 1);
    QVERIFY(!ui->checkBox->isChecked());
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QStringLiteral("/apps/App.app"));

    ui->checkBox->setChecked(true);
    ui->checkBox->setChecked(false);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QString());
    QCOMPARE(ui->comboBox->currentIndex(), 0);
}

void tst_ProfileWidget::otherApplication()
{
    const QString device = makeDevice({QStringLiteral("A"), QStringLiteral("B")});
    ProfileManager::instance()->setProfileApp(device, QStringLiteral("B"), QStringLiteral("/apps/Taken.app"));
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove(QStringLiteral("SelectAppDir"));
    auto panel = makePanel(device);
    CustomComboBox* combo = panel->form()->comboBox;
    selectOnly(*panel, {QStringLiteral("A")});
    QString startedIn;
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString& dir, const QString&) {
        startedIn = dir;
        return m_openPath;
    });
    auto chooseOther = [combo] {
        combo->addItem(QStringLiteral("其它..."), QStringLiteral("other"));
        combo->setCurrentIndex(combo->count() - 1);
    };

    m_openPath.clear(); // cancelled
    chooseOther();
    QCOMPARE(startedIn, QStringLiteral("/applications"));
    QCOMPARE(combo->currentIndex(), 0);

    m_openPath = QStringLiteral("/apps/Taken.app"); // bound to B already
    chooseOther();
    QCOMPARE(combo->currentIndex(), 0);
    QCOMPARE(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")});
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), QString());

    m_openPath = QStringLiteral("/opt/tools/Editor.app");
    chooseOther();
    QCOMPARE(combo->currentData().toString(), m_openPath);
    QCOMPARE(ProfileManager::instance()->profileApp(device, QStringLiteral("A")), m_openPath);
    chooseOther();
    QCOMPARE(startedIn, QStringLiteral("/opt/tools"));
}

void tst_ProfileWidget::delegateGeometry_data()
{
    QTest::addColumn<QRect>("row");
    QTest::addColumn<QRect>("icon");
    QTest::newRow("ordinary") << QRect(10, 100, 300, 32) << QRect(10 + 300 - 34, 104, 24, 24);
    QTest::newRow("narrower than 34") << QRect(10, 100, 20, 32) << QRect(10, 104, 24, 24);
    QTest::newRow("lower than the icon") << QRect(0, 50, 300, 20) << QRect(266, 50, 24, 24);
}

void tst_ProfileWidget::delegateGeometry()
{
    QFETCH(QRect, row);
    QFETCH(QRect, icon);
    ListWidgetItemDelegateForProfile delegate;
    QCOMPARE(delegate.iconRect(row), icon);
}

void tst_ProfileWidget::delegatePaintsIcon()
{
    QStandardItemModel model;
    auto* item = new QStandardItem(QStringLiteral("Bound"));
    QPixmap red(24, 24);
    red.fill(Qt::red);
    item->setData(QIcon(red), ProfileListRoles::AppIconRole);
    model.appendRow(item);
    model.appendRow(new QStandardItem(QStringLiteral("Plain")));
    ListWidgetItemDelegateForProfile delegate;

    QImage image(200, 40, QImage::Format_ARGB32);
    for (int r = 0; r < 2; ++r) {
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 200, 40);
        option.state = QStyle::State_Enabled;
        delegate.paint(&painter, option, model.index(r, 0));
        painter.end();
        // Icon rectangle in a row of 200 x 36: left 166, top 6.
        const QColor centre = image.pixelColor(166 + 12, 6 + 12);
        if (r == 0)
            QCOMPARE(centre, QColor(Qt::red));
        else
            QVERIFY(centre != QColor(Qt::red));
    }
}

void tst_ProfileWidget::delegateEditor()
{
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("One")));
    model.appendRow(new QStandardItem(QStringLiteral("Two")));
    ListWidgetItemDelegateForProfile delegate;
    QWidget parent;
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 100, 36);
    const QModelIndex index = model.index(0, 0);
    QWidget* editor = delegate.createEditor(&parent, option, index);
    auto* line = qobject_cast<QLineEdit*>(editor);
    QVERIFY(line);
    delegate.setEditorData(editor, index);
    QCOMPARE(line->text(), QStringLiteral("One"));
    delegate.updateEditorGeometry(editor, option, index);
    QCOMPARE(editor->geometry(), QRect(0, 0, 100, 32));

    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (const QString& refused : {QString(), QStringLiteral("Two")}) {
        line->setText(refused);
        delegate.setModelData(editor, &model, index);
    }
    QCOMPARE(changed.count(), 0);
    line->setText(QStringLiteral("Three"));
    delegate.setModelData(editor, &model, index);
    QCOMPARE(model.item(0)->text(), QStringLiteral("Three"));
}

void tst_ProfileWidget::focusSignals()
{
    QWidget window;
    auto* keys = new QKeySequenceEditEx(&window);
    auto* line = new QLineEditEx(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus(); // the window gave its first field the focus when it was shown
    QTRY_VERIFY(other->hasFocus());
    bool focusedWhenAnnounced = false;
    connect(keys, &QKeySequenceEditEx::singFocusIn, keys, [&] { focusedWhenAnnounced = keys->hasFocus(); });
    QSignalSpy keysIn(keys, &QKeySequenceEditEx::singFocusIn);
    QSignalSpy keysOut(keys, &QKeySequenceEditEx::singFocusOut);
    QSignalSpy lineOut(line, &QLineEditEx::singFocusOut);
    keys->setFocus();
    QTRY_COMPARE(keysIn.count(), 1);
    QVERIFY(focusedWhenAnnounced);
    line->setFocus();
    QTRY_COMPARE(keysOut.count(), 1);
    other->setFocus();
    QTRY_COMPARE(lineOut.count(), 1);
}

void tst_ProfileWidget::translateEntryOffer()
{
    // Without the start-up option there is no entry (and no network manager).
    ProfileWidget::setTranslateExportOffered([] { return false; });
    {
        ProfileWidget panel(nullptr);
        QVERIFY(!panel.translateExportAction());
        QCOMPARE(panel.menu()->actions().size(), 3);
        QVERIFY(!panel.findChild<QNetworkAccessManager*>());
    }
    ProfileWidget::setTranslateExportOffered([] { return true; });
    // The panel's device decides: a dial's profiles are not exported this way.
    for (const QString& type : {QStringLiteral("Dial"), QStringLiteral("Deck")}) {
        auto panel = makePanel(makeDevice({QStringLiteral("A")}, type));
        QCOMPARE(panel->menu()->actions().last(), panel->translateExportAction());
        selectOnly(*panel, {QStringLiteral("A")});
        QMetaObject::invokeMethod(panel.get(), "onShowMenu", Q_ARG(QPoint, QPoint()));
        QCOMPARE(panel->translateExportAction()->isEnabled(), type != QLatin1String("Dial"));
        panel->menu()->hide();
    }
}

void tst_ProfileWidget::translateUrlEncodesOnce()
{
    ProfileWidget panel(nullptr);
    panel.setTranslateServiceUrl(QUrl(QStringLiteral("http://127.0.0.1:1/base/")));
    const QStringList texts{QStringLiteral("Name"), QStringLiteral("a+b & c#d 100%"), QStringLiteral("中文")};
    const QStringList hotkeys{QStringLiteral("Ctrl+C"), QStringLiteral("Alt+%")};
    const QUrl url = panel.translateRequestUrl(texts, hotkeys, QStringLiteral("de_DE"));
    QCOMPARE(url.path(), QStringLiteral("/base/product/translate"));
    const QUrlQuery query(url);
    QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 4);
    QCOMPARE(query.queryItemValue(QStringLiteral("stringList"), QUrl::FullyDecoded), texts.join(QLatin1Char(',')));
    QCOMPARE(query.queryItemValue(QStringLiteral("hotkeyList"), QUrl::FullyDecoded), hotkeys.join(QLatin1Char(',')));
    QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("de_DE"));
    QCOMPARE(query.queryItemValue(QStringLiteral("software")), QLatin1String(kTaveloAppVersion));
    QVERIFY(url.toEncoded().contains("Ctrl%2BC"));
    QVERIFY(!url.toEncoded().contains("%252B"));
}

void tst_ProfileWidget::translateExport_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("stored");
    QTest::newRow("200 with a table") << 200 << QByteArray(R"({"data":{"tr":{"A":{"en_US":"A-en"}}}})") << true;
    // The table is stored as it came; its log line masks what looks like a secret.
    QTest::newRow("200 with a table and a token")
        << 200 << QByteArray(R"({"data":{"tr":{"A":{"en_US":"A-en"}},"token":"s3cr3t-55"}})") << true;
    QTest::newRow("500") << 500 << QByteArray(R"({"data":{"tr":{}}})") << false;
    QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>") << false;
    QTest::newRow("data not an object") << 200 << QByteArray(R"({"data":"none"})") << false;
}

void tst_ProfileWidget::translateExport()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, stored);
    const LogCapture log;
    LoopbackService service;
    QVERIFY(service.server.isListening());
    service.status = status;
    service.body = body;

    // The application's current device is another one: the panel's device is the one used.
    // A hostile name: it is the first text sent, and must arrive as typed.
    const QString name = QStringLiteral("a+b&c=d#e%20f,g");
    const QString device = makeDevice({name});
    auto panel = makePanel(device);
    panel->setTranslateServiceUrl(service.url());
    const QString folder = ProfileManager::instance()->profileConfig(device, name).folder;
    QVERIFY(!folder.isEmpty());
    const QByteArray previous = R"({"tr":{"kept":{}}})";
    {
        QFile file(folder + QStringLiteral("translator.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    QTemporaryDir out;
    m_savePath = out.filePath(QStringLiteral("A.taveloDeckProfile"));
    selectOnly(*panel, {name});
    QVERIFY(panel->translateExportAction());
    panel->translateExportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!service.targets.isEmpty(), 20000);
    const QUrl received(QStringLiteral("http://host") + service.targets.first());
    QCOMPARE(received.path(), QStringLiteral("/product/translate"));
    const QUrlQuery query(received);
    QCOMPARE(query.queryItemValue(QStringLiteral("stringList"), QUrl::FullyDecoded), name);
    QCOMPARE(query.queryItemValue(QStringLiteral("lang")), QStringLiteral("fr_FR"));
    QCOMPARE(query.queryItemValue(QStringLiteral("software")), QLatin1String(kTaveloAppVersion));

    QFile file(folder + QStringLiteral("translator.json"));
    if (stored) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(),
                 QJsonDocument::fromJson(body).object().value(QStringLiteral("data")).toObject());
        QVERIFY(m_modalRuns.isEmpty());
        QCOMPARE(m_saveProposals.first(), name + QStringLiteral(".taveloDeckProfile|tdProfile (*.taveloDeckProfile)"));
        const QStringList lines = log.lines();
        QVERIFY2(!lines.filter(QStringLiteral("ProfileWidget::onTranslateExportAction reply: {")).isEmpty(),
                 qPrintable(lines.join(QLatin1Char('\n'))));
        for (const QString &line : lines)
            QVERIFY2(!line.contains(QStringLiteral("s3cr3t")), qPrintable(line));
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")}, 20000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        QVERIFY(m_saveProposals.isEmpty());
    }
}

void tst_ProfileWidget::translateServiceFromSetting_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("used");
    const QString builtIn = QStringLiteral("https://api.tavelo.com");
    QTest::newRow("none") << QString() << builtIn;
    QTest::newRow("a loopback stand-in") << "http://127.0.0.1:8123/base" << "http://127.0.0.1:8123/base";
    QTest::newRow("a staging service") << "https://staging.tavelo.test" << "https://staging.tavelo.test";
    QTest::newRow("plain http far away") << "http://translate.example.com" << builtIn;
    QTest::newRow("not an address") << "ftp://translate.example.com" << builtIn;
}

// The service's address is a setting of the installation, held to the one rule of service
// addresses.
void tst_ProfileWidget::translateServiceFromSetting()
{
    QFETCH(QString, value);
    QFETCH(QString, used);
    {
        const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
        if (value.isEmpty())
            store->remove(QStringLiteral("Translation/serviceBase"));
        else
            store->setValue(QStringLiteral("Translation/serviceBase"), value);
        store->sync();
    }
    if (!value.isEmpty() && used != value)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Translation/serviceBase")));
    ProfileWidget panel(nullptr);
    QCOMPARE(panel.translateServiceUrl(), QUrl(used));
    const auto store = SettingsStore::open(QStringLiteral("Tavelo"), QStringLiteral("TaveloDeck"));
    store->remove(QStringLiteral("Translation/serviceBase"));
}

void tst_ProfileWidget::translateAnswerThroughTheDoor_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("failure");  // the notice's detail; empty when the table is stored
    // The panel's bound ends it: a cancelled transfer, not an answer read whole and found to be
    // no table.
    QTest::newRow("endless answer") << "/endless" << QStringLiteral("应答过大");
    // Zeros compress a thousandfold: the stream ends under the bound and is taken as it came,
    // never inflated into the 256 MiB it stands for.
    QTest::newRow("endless gzip answer") << "/endless-gzip" << QStringLiteral("应答无法读取");
    // Three redirects the service's rule allows lead to the table.
    QTest::newRow("three hops") << "/hops/3" << QString();
}

// The request goes through the one door: an answer without end stops at the bound of a table,
// and a chain of redirects on the service's own origin reaches it.
void tst_ProfileWidget::translateAnswerThroughTheDoor()
{
    QFETCH(QString, base);
    QFETCH(QString, failure);
    ChainService service;
    const QByteArray table = R"({"tr":{"A":{"de_DE":"A-de"}}})";
    service.setAnswer(QStringLiteral("/product/translate"), ChainService::ok(R"({"data":)" + table + "}"));
    const QString name = QStringLiteral("Bounded");
    const QString device = makeDevice({name});
    auto panel = makePanel(device);
    panel->setTranslateServiceUrl(service.url(base));
    const QString folder = ProfileManager::instance()->profileConfig(device, name).folder;
    const QByteArray previous = R"({"tr":{"kept":{}}})";
    {
        QFile file(folder + QStringLiteral("translator.json"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    QTemporaryDir out;
    m_savePath = out.filePath(QStringLiteral("B.taveloDeckProfile"));
    selectOnly(*panel, {name});

    PeakMemory memory;
    panel->translateExportAction()->trigger();
    QFile file(folder + QStringLiteral("translator.json"));
    if (failure.isEmpty()) {
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(m_savePath).size() > 0, 20000);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QJsonDocument::fromJson(file.readAll()).object(), QJsonDocument::fromJson(table).object());
        QCOMPARE(service.requests(QStringLiteral("/hops/0/product/translate")), 1);
        QVERIFY(m_modalRuns.isEmpty());
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")}, 30000);
        const QString told = QStringLiteral("从服务器读取翻译表失败:%1").arg(failure);
        QVERIFY2(std::any_of(m_noticeTexts.cbegin(), m_noticeTexts.cend(),
                             [&told](const QString& text) { return text.contains(told); }),
                 qPrintable(m_noticeTexts.join(QLatin1Char('|'))));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), previous);
        QVERIFY(m_saveProposals.isEmpty());
        QVERIFY2(memory.growth() < (qint64(32) << 20),
                 qPrintable(QStringLiteral("%1 bytes taken by one translation answer").arg(memory.growth())));
    }
}

void tst_ProfileWidget::translateLanguagesInTheWindowsLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");  // as the chooser lists them
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("japanese");  // the entry the user picks
    QTest::newRow("English") << "en_US"
                             << QStringList{"Chinese (Simplified)", "Chinese (Traditional)", "English", "German",
                                            "Japanese", "Korean", "Portuguese", "Spanish"}
                             << "English" << "Japanese";
    QTest::newRow("German") << "de_DE"
                            << QStringList{"Chinesisch (traditionell)", "Chinesisch (vereinfacht)", "Deutsch", "Englisch",
                                           "Japanisch", "Koreanisch", "Portugiesisch", "Spanisch"}
                            << "Deutsch" << "Japanisch";
}

// The export's language chooser, as the panel opens it from its menu entry, names the languages
// in the window's language, with the window's own preselected; the code sent is the one chosen.
void tst_ProfileWidget::translateLanguagesInTheWindowsLanguage()
{
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    QFETCH(QString, current);
    QFETCH(QString, japanese);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language.left(2))));
    QCoreApplication::installTranslator(&translator);
    const QString before = m_context.language;
    m_context.language = language;
    // In the program's own look, as the window shows it.
    const QPalette palette = qApp->palette();
    const QString styleSheet = qApp->styleSheet();
    AppTheme::apply(*qApp);
    auto restore = qScopeGuard([&] {
        QCoreApplication::removeTranslator(&translator);
        m_context.language = before;
        qApp->setStyleSheet(styleSheet);
        qApp->setPalette(palette);
    });
    LoopbackService service;
    service.body = R"({"data":{"tr":{}}})";
    const QString name = QStringLiteral("Chosen");
    auto panel = makePanel(makeDevice({name}));
    panel->setTranslateServiceUrl(service.url());
    panel->show();
    QStringList listed;
    QString preselected;
    QImage shot;
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        auto* chooser = qobject_cast<QInputDialog*>(dialog);
        if (!chooser)
            return int(QDialog::Rejected);
        chooser->show();
        auto* box = chooser->findChild<QComboBox*>();
        for (int i = 0; box && i < box->count(); ++i)
            listed << box->itemText(i);
        preselected = chooser->textValue();
        shot = chooser->grab().toImage();
        if (box) {
            box->showPopup();
            QTest::qWait(50);
            box->view()->window()->grab().toImage().save(QDir(QCoreApplication::applicationDirPath())
                .filePath(QStringLiteral("profilewidget-translate-list-%1.png").arg(language)));
            box->hidePopup();
        }
        // The user picks Japanese by the name the list shows for it.
        chooser->setTextValue(japanese);
        return int(QDialog::Accepted);
    });
    selectOnly(*panel, {name});
    panel->translateExportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!service.targets.isEmpty(), 20000);
    QCOMPARE(listed, names);
    QCOMPARE(preselected, current);
    QCOMPARE(QUrlQuery(QUrl(QStringLiteral("http://host") + service.targets.first())).queryItemValue(QStringLiteral("lang")),
             QStringLiteral("ja_JP"));
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("profilewidget-translate-languages-%1.png").arg(language))));
}

void tst_ProfileWidget::translateFailureIsToldInWords_data()
{
    QTest::addColumn<QByteArray>("answer");  // what the service writes once asked; "refused": no service
    QTest::addColumn<QString>("language");   // of the window; empty: the source texts
    QTest::addColumn<QString>("told");
    QTest::newRow("refused") << QByteArray("refused") << QString() << QStringLiteral("连接被拒绝(127.0.0.1:");
    QTest::newRow("silent") << QByteArray() << QString() << QStringLiteral("没有及时应答");
    QTest::newRow("HTTP 500") << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}")
                              << QString() << QStringLiteral("服务器应答出错(HTTP 500)");
    // Bytes without a status line are no answer one can read.
    QTest::newRow("not HTTP") << QByteArray("\x01\x02 no status line here\r\n\r\n") << QString()
                              << QStringLiteral("应答无法读取");
    QTest::newRow("not JSON") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 6\r\nConnection: close\r\n\r\n<html>")
                              << QString() << QStringLiteral("应答无法读取");
    // The door ends these itself, with texts of its own in English for its log: the window
    // tells them in its language.
    const QByteArray loop = "HTTP/1.1 302 Found\r\nLocation: {path}\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    QTest::newRow("redirect loop") << loop << QString() << QStringLiteral("重定向过多");
    QTest::newRow("redirect loop, German") << loop << QStringLiteral("de") << QStringLiteral("Zu viele Weiterleitungen");
    QTest::newRow("headers late, German") << QByteArray() << QStringLiteral("de")
                                          << QStringLiteral("Keine rechtzeitige Antwort");
    QTest::newRow("HTTP 500, English")
        << QByteArray("HTTP/1.1 500 Internal Server Error\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}")
        << QStringLiteral("en") << QStringLiteral("The server answered with an error (HTTP 500)");
}

// A failing service is told in words, in the window's language: what failed, never a bare code,
// and never the door's own English.
void tst_ProfileWidget::translateFailureIsToldInWords()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, language);
    QFETCH(QString, told);
    QTranslator translator;
    if (!language.isEmpty()) {
        QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
        QCoreApplication::installTranslator(&translator);
    }
    auto restore = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const QUrl url(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
    QList<QTcpSocket*> held;
    if (answer == "refused") {
        server.close();
    } else {
        connect(&server, &QTcpServer::newConnection, &server, [&] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                held << socket;
                connect(socket, &QTcpSocket::readyRead, socket, [socket, answer] {
                    const QByteArray head = socket->readAll();
                    if (!head.contains("\r\n\r\n") || answer.isEmpty())
                        return;
                    // The target of the request line, for an answer that leads back to it.
                    QByteArray written = answer;
                    written.replace("{path}", head.split(' ').value(1));
                    socket->write(written);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    const QString name = QStringLiteral("Failing");
    auto panel = makePanel(makeDevice({name}));
    panel->setTranslateServiceUrl(url);
    selectOnly(*panel, {name});
    panel->translateExportAction()->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl:11")}, 90000);
    const QString notice = m_noticeTexts.join(QLatin1Char('|'));
    const QString failed = QCoreApplication::translate("ProfileWidget", "从服务器读取翻译表失败:%1").arg(told);
    QVERIFY2(notice.contains(failed), qPrintable(notice));
    QVERIFY2(!QRegularExpression(QStringLiteral(":\\s*\\d+\\s*(\\||$)")).match(notice).hasMatch(), qPrintable(notice));
    for (const char* english : {"Redirect loop", "headers not whole", "stalled", "Operation canceled"})
        QVERIFY2(!notice.contains(QLatin1String(english)), qPrintable(notice));
}

void tst_ProfileWidget::unstoredTableIsTold_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("English") << "en";
    QTest::newRow("German") << "de";
}

// The service's table came but the profile's folder cannot take it (its file is a folder here,
// which no writer replaces): the user is told which file, the export stops, nothing stored goes.
void tst_ProfileWidget::unstoredTableIsTold()
{
    QFETCH(QString, language);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
    QCoreApplication::installTranslator(&translator);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    LoopbackService service;
    service.body = R"({"data":{"tr":{"A":{"de_DE":"A-de"}}}})";
    const QString name = QStringLiteral("Unstored ") + language;
    const QString device = makeDevice({name});
    auto panel = makePanel(device);
    panel->setTranslateServiceUrl(service.url());
    const QString folder = ProfileManager::instance()->profileConfig(device, name).folder;
    QVERIFY(!folder.isEmpty());
    const QString table = folder + QStringLiteral("translator.json");
    QVERIFY(QDir().mkpath(table));
    QFile kept(table + QStringLiteral("/kept.txt"));
    QVERIFY(kept.open(QIODevice::WriteOnly));
    kept.write("kept");
    kept.close();
    QTemporaryDir out;
    m_savePath = out.filePath(QStringLiteral("U.taveloDeckProfile"));
    QImage shot;
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        m_modalRuns << dialog->metaObject()->className();
        // The path as read, without the places it may break at.
        for (const QLabel* label : dialog->findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                m_noticeTexts << QString(label->text()).remove(QChar(0x200B)).remove(QStringLiteral("&#8203;"));
        }
        dialog->show();
        shot = dialog->grab().toImage();
        return int(QDialog::Accepted);
    });
    selectOnly(*panel, {name});
    panel->translateExportAction()->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!m_modalRuns.isEmpty(), 20000);
    QCOMPARE(m_modalRuns, QStringList{QStringLiteral("ConfirmDialogImpl")});
    const QString told =
        QCoreApplication::translate("ProfileWidget", "无法保存翻译表 %1。请检查预设的文件夹是否可以写入、磁盘是否已满，然后再导出一次。")
            .arg(QDir::toNativeSeparators(table));
    QVERIFY2(std::any_of(m_noticeTexts.cbegin(), m_noticeTexts.cend(),
                         [&told](const QString& text) { return text.contains(told); }),
             qPrintable(m_noticeTexts.join(QLatin1Char('|'))));
    QVERIFY(!told.contains(QStringLiteral("翻译表")));
    QVERIFY(m_saveProposals.isEmpty());
    QVERIFY(!QFile::exists(m_savePath));
    QVERIFY(QFileInfo(table).isDir());
    QVERIFY(QFile::exists(table + QStringLiteral("/kept.txt")));
    QVERIFY(!shot.isNull());
    QVERIFY(shot.save(QDir(QCoreApplication::applicationDirPath())
                          .filePath(QStringLiteral("profilewidget-table-not-stored-%1.png").arg(language))));
}

void tst_ProfileWidget::translateTexts()
{
    // A profile written by hand: two pages, repeated and hostile titles, a hotkey with "+".
    using namespace StoreFixture;
    const QString device = makeDevice({});
    auto titled = [](const QString& id, const QStringList& titles, const QString& hotkey) {
        QJsonObject record = action(QStringLiteral("com.tavelo.tavelodeck.hotkey"), id,
                                    QJsonObject{{QStringLiteral("Hotkey"), hotkey}});
        QJsonArray states;
        for (const QString& title : titles)
            states.append(QJsonObject{{QStringLiteral("Text"), title}});
        record.insert(QStringLiteral("ViewParam"), states);
        return record;
    };
    const QString page1 = newId();
    const QString page2 = newId();
    const QString folder = writeProfile(
        ProfileManager::instance()->profilesV2Path(), device, QStringLiteral("Texts"),
        {{page1, pageManifest(QJsonObject{{QStringLiteral("0_0"), titled(newId(), {"a+b", "x&y"}, "Ctrl+C")},
                                          {QStringLiteral("1_0"), titled(newId(), {"#1", "a+b"}, "Ctrl+C")}})},
         {page2, pageManifest(QJsonObject{{QStringLiteral("0_0"), titled(newId(), {"100%", "Texts"}, "Shift+Alt+K")}})}});
    QVERIFY(ProfileManager::instance()->loadProfile(folder, false));
    const ProfileConfig profile = ProfileManager::instance()->profileConfig(device, QStringLiteral("Texts"));
    QCOMPARE(profile.pageConfigs.size(), 2);
    QStringList texts;
    QStringList hotkeys;
    ProfileWidget::collectTranslateTexts(profile, texts, hotkeys);
    QCOMPARE(texts.first(), QStringLiteral("Texts"));
    QCOMPARE(texts.size(), 5);
    for (const char* expected : {"a+b", "x&y", "#1", "100%"})
        QVERIFY2(texts.contains(QString::fromUtf8(expected)), expected);
    QCOMPARE(QSet<QString>(hotkeys.begin(), hotkeys.end()), (QSet<QString>{"Ctrl+C", "Shift+Alt+K"}));
}

QTEST_MAIN(tst_ProfileWidget)
#include "tst_profilewidget.moc"
