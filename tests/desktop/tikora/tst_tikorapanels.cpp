#include "privatehome.h"
#include "clocksimulator.h"
#include "windowreadability.h"

#include <appconfigpanel.h>
#include <iconlabel.h>
#include <offlinemaskwidget.h>
#include <appitemeditor.h>
#include <appparameterpanel.h>
#include <configpanel.h>
#include <customsearchbox.h>
#include <customtreeview.h>
#include <searchwindow.h>
#include <devicegeneralsettingswidget.h>
#include <deviceinfowidget.h>
#include <devicesettinspanel.h>
#include <devicesyncservice.h>
#include <itemtextlabel.h>
#include <savebutton.h>
#include <switchbutton.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <tvcombobox.h>
#include <tvpushbutton.h>
#include <validatedinput.h>

#include <QDir>
#include <QDrag>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QDragEnterEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMimeData>
#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>

using IndexMap = QMap<int, int>;

namespace {

const QString kAppsGroup = QStringLiteral("com.tavelo.clock.applicationmanagement");
const QString kSettingsGroup = QStringLiteral("com.tavelo.clock.devicesettings");

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

QString fixture(const QString& name)
{
    return QStringLiteral(TAVELO_TEST_DATA_DIR "/bundles/") + name;
}

// Every row the tree shows, groups and actions, in model order.
QStringList shownRows(const CustomTreeView& tree)
{
    QStringList rows;
    QStandardItemModel* model = tree.model();
    for (int g = 0; g < model->rowCount(); ++g) {
        const QModelIndex group = model->index(g, 0);
        if (!tree.isRowHidden(g, QModelIndex()))
            rows << group.data().toString();
        for (int a = 0; a < model->rowCount(group); ++a)
            if (!tree.isRowHidden(a, group))
                rows << model->index(a, 0, group).data().toString();
    }
    return rows;
}

QModelIndex actionIndex(const CustomTreeView& tree, int group, int action)
{
    return tree.model()->index(action, 0, tree.model()->index(group, 0));
}

void setHiddenSetting(const QStringList& ids)
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "tavelo", "Tikora");
    if (ids.isEmpty())
        settings.remove("ActionTreeHideItems");
    else
        settings.setValue("ActionTreeHideItems", ids);
}

QStringList hiddenSetting()
{
    QSettings settings(QSettings::NativeFormat, QSettings::UserScope, "tavelo", "Tikora");
    return settings.value("ActionTreeHideItems").toStringList();
}

std::shared_ptr<NodeData> node(const QString& group, const QString& entry, const QString& groupName = "Group",
                               const QString& entryName = "Entry")
{
    auto n = std::make_shared<NodeData>();
    n->name = entryName;
    n->uuid = entry;
    n->parent = std::make_shared<NodeData>();
    n->parent->name = groupName;
    n->parent->uuid = group;
    return n;
}

// True when every member of `expected` is in `actual` with the same value (objects compared
// member by member, so an expectation may name only part of a body).
bool containsJson(const QJsonValue& actual, const QJsonValue& expected)
{
    if (expected.isObject()) {
        if (!actual.isObject())
            return false;
        const QJsonObject a = actual.toObject();
        const QJsonObject e = expected.toObject();
        for (auto it = e.begin(); it != e.end(); ++it)
            if (!a.contains(it.key()) || !containsJson(a.value(it.key()), it.value()))
                return false;
        return true;
    }
    return actual == expected;
}

QJsonObject json(const char* text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// A clock on loopback that accepts every push, connected to the synchronisation service. It is
// new to the store: what an earlier run of the same function stored for it is forgotten first.
struct ConnectedClock
{
    ClockSimulator sim;
    QString sn;

    bool start(const QString& serial, const char* address)
    {
        sn = serial;
        store()->removeDevice(sn, false);
        if (!sim.listen(QHostAddress(QString::fromLatin1(address)), 0))
            return false;
        for (const char* path : {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setConfig",
                                 "POST /switchApp"})
            sim.setAnswer(path, 200, R"({"code":200})");
        DeviceSyncService::instance()->connectDevice(sn, sim.host(), sim.port());
        return DeviceSyncService::instance()->isDeviceConnected(sn);
    }
};

// Drags a card of the list to a row by the events a real drop delivers to the list.
void dragCard(AppParameterPanel* list, TikoraAppType type, int row)
{
    QWidget* content = list->scrollContent();
    const QList<TikoraAppType> order = list->order();
    QPoint target(20, 0);
    if (row < order.size())
        target.setY(qMax(0, list->card(order.at(row))->geometry().top()));
    else
        target.setY(list->card(order.last())->geometry().bottom() + 2);
    QMimeData mime;
    mime.setData(kAppItemMimeType, QByteArray::number(int(type)));
    const QPoint start = list->card(type)->geometry().center();
    QDragEnterEvent enter(start, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content, &enter);
    QDragMoveEvent move(target, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content, &move);
    QDropEvent drop(target, Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(content, &drop);
}

void setIndexes(const QString& sn, TikoraAppCategory category, const QMap<int, int>& indexOfType)
{
    QList<std::shared_ptr<TikoraAppData>> records = store()->getAppDataByCategory(sn, category, false);
    for (auto& record : records)
        if (indexOfType.contains(record->type))
            record->index = indexOfType.value(record->type);
    store()->updateAppDataByCategory(sn, records, category, false);
}


// The tools page of a new, connected clock, shown as the content panel shows it (what an earlier
// run stored for the clock forgotten first).
bool showToolsPage(AppConfigPanel& page, const QString& sn)
{
    store()->removeDevice(sn, false);
    store()->addDevice(sn, false);
    page.setCategory(CategoryTools);
    page.setDevice(sn);
    page.refreshData(sn);
    page.setDeviceConnectState(sn, true);
    page.resize(1000, 900);
    page.show();
    return QTest::qWaitForWindowExposed(&page);
}

} // namespace

class tst_TikoraPanels : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void shippedBundlesReachTheirPages();
    void treeFromFixtureBundles();
    void treeSearchAndHiddenList_data();
    void treeSearchAndHiddenList();
    void treeEditModeChecks();
    void treeSelection();
    void searchBox();

    void contentPanelSelectsPages_data();
    void contentPanelSelectsPages();

    void generalSettingsRefresh_data();
    void generalSettingsRefresh();
    void generalSettingsShowsAnUnlistedPageRate();
    void generalSettingsSave_data();
    void generalSettingsSave();
    void generalSettingsNightRows();

    void editsReachTheClock_data();
    void editsReachTheClock();
    void settingsRepliesAtTheSaveButton();

    void deviceInfoFirmwareCheck();
    void settingsPanelFollowsTheClock();

    void listOrderKeepsEveryApp_data();
    void listOrderKeepsEveryApp();
    void listVisibilityAndDragSwitches();
    void categoryPageIgnoresOtherCategories();
    void categoryPageRefreshesAfterItsLoads_data();
    void categoryPageRefreshesAfterItsLoads();
    void localIpPreviewFollowsTheClock();
    void cardHeaderAndVeil();
    void cardsOpenTheirEditors_data();
    void cardsOpenTheirEditors();
    void autoScrollSteps_data();
    void autoScrollSteps();
    void cardStartsItsDrag();
    void queuedCardWritesKeepALoadsPictures();

    void panelsReadWell();

private:
    QTemporaryDir m_settingsDir;
    int m_clockAddress = 40;
    const char* nextAddress();
    QByteArray m_address;
};

const char* tst_TikoraPanels::nextAddress()
{
    m_address = QByteArray("127.0.0.") + QByteArray::number(++m_clockAddress);
    return m_address.constData();
}

void tst_TikoraPanels::initTestCase()
{
    // The store writes its data file; keep it out of the user's folders.
    usePrivateHome();
    QVERIFY(m_settingsDir.isValid());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_settingsDir.path());
    store()->start();
}

void tst_TikoraPanels::init()
{
    setHiddenSetting({});
    TikoraLocale::instance()->m_locale = QStringLiteral("en_US");
}

void tst_TikoraPanels::shippedBundlesReachTheirPages()
{
    const QDir bundles(QStringLiteral(TIKORA_BUNDLE_DIR));
    const QStringList folders = bundles.entryList({"*.taveloPlugin"}, QDir::Dirs, QDir::Name);
    QCOMPARE(folders.size(), 2);

    // Every interface language names the side bar's groups and entries in its own words; only
    // "DIY" stays as it is, and a word the language writes as English does (Spanish "General").
    const QList<QPair<QString, QString>> languages = {
        {"zh_CN", "应用管理"}, {"zh_HK", "應用管理"}, {"en_US", "App Management"}, {"de_DE", "App-Verwaltung"},
        {"ja_JP", "アプリ管理"}, {"pt_PT", "Gestão de aplicações"}, {"es_ES", "Gestión de aplicaciones"},
        {"ko_KR", "앱 관리"}};
    QStringList english;
    {
        CustomTreeView tree;
        for (const QString& folder : folders)
            tree.loadPlugin(bundles.filePath(folder), QStringLiteral("none"));
        english = shownRows(tree);
        english.removeAll(QStringLiteral("DIY"));
        QCOMPARE(english.size(), 7);
    }
    for (const auto& [locale, appsName] : languages) {
        CustomTreeView tree;
        tree.init();
        for (const QString& folder : folders)
            tree.loadPlugin(bundles.filePath(folder), locale);
        tree.hideItems();
        QCOMPARE(tree.model()->rowCount(), 2);
        QCOMPARE(tree.model()->index(0, 0).data(CustomTreeView::UuidRole).toString(), kAppsGroup);
        QCOMPARE(tree.model()->index(0, 0).data().toString(), appsName);
        if (locale != QLatin1String("en_US")) {
            const QStringList rows = shownRows(tree);
            for (const QString& text : std::as_const(english)) {
                if (locale == QLatin1String("es_ES") && text == QLatin1String("General"))
                    continue;
                QVERIFY2(!rows.contains(text), qPrintable(locale + QStringLiteral(" shows ") + text));
            }
        }

        ConfigPanel panel;
        connect(&tree, &CustomTreeView::sigSelect, &panel, &ConfigPanel::selectNode);
        const QList<QPair<QString, int>> expected = {{"social_media", CategorySocial}, {"schedule", CategorySchedule},
                                                     {"diy", CategoryDiy}, {"tool", CategoryTools}};
        for (int a = 0; a < expected.size(); ++a) {
            const QModelIndex action = actionIndex(tree, 0, a);
            QCOMPARE(action.data(CustomTreeView::UuidRole).toString(), kAppsGroup + "." + expected.at(a).first);
            QVERIFY(!action.data(CustomTreeView::IconOffRole).value<QIcon>().isNull());
            QVERIFY(!action.data(CustomTreeView::IconOnRole).value<QIcon>().isNull());
            tree.selectNode(action);
            QVERIFY(!panel.appConfigPanel()->isHidden());
            QVERIFY(panel.deviceSettingsPanel()->isHidden());
            QCOMPARE(int(panel.appConfigPanel()->category()), expected.at(a).second);
            QCOMPARE(panel.appConfigPanel()->parameterPanel()->titleBar()->categoryText(), action.data().toString());
        }
        for (int a = 0; a < 2; ++a) {
            tree.selectNode(actionIndex(tree, 1, a));
            QVERIFY(panel.appConfigPanel()->isHidden());
            QCOMPARE(int(panel.deviceSettingsPanel()->type()), a);
            QCOMPARE(panel.deviceSettingsPanel()->titleLabel()->text(), actionIndex(tree, 1, a).data().toString());
        }
        QVERIFY(!shownRows(tree).contains(QString()));
    }
}

void tst_TikoraPanels::treeFromFixtureBundles()
{
    CustomTreeView tree;
    tree.init();
    tree.loadPlugin(fixture("alpha.taveloPlugin"), "zh_CN");
    tree.loadPlugin(fixture("broken.taveloPlugin/"), "zh_CN");
    tree.loadPlugin(fixture("empty.taveloPlugin"), "zh_CN");
    tree.loadPlugin(fixture("absent.taveloPlugin"), "zh_CN");
    tree.hideItems();

    // The folder without a manifest adds nothing; the broken manifest an empty group.
    QCOMPARE(tree.model()->rowCount(), 2);
    const QModelIndex alpha = tree.model()->index(0, 0);
    QCOMPARE(alpha.data().toString(), QString("阿尔法"));
    QCOMPARE(alpha.data(Qt::ToolTipRole).toString(), QString("Alpha description"));
    QVERIFY(!alpha.data(Qt::DecorationRole).value<QIcon>().isNull());

    // Localised entries by position, each text falling back to the manifest on its own.
    QCOMPARE(actionIndex(tree, 0, 0).data().toString(), QString("第一"));
    QCOMPARE(actionIndex(tree, 0, 0).data(Qt::ToolTipRole).toString(), QString("first tip"));
    QCOMPARE(actionIndex(tree, 0, 1).data().toString(), QString("Second"));
    QCOMPARE(actionIndex(tree, 0, 1).data(Qt::ToolTipRole).toString(), QString("第二提示"));
    // An unreadable icon file is no icon; a resource path is used as it stands.
    QVERIFY(!actionIndex(tree, 0, 2).data(Qt::DecorationRole).isValid());
    QVERIFY(!actionIndex(tree, 0, 2).data(CustomTreeView::IconOnRole).value<QIcon>().isNull());

    const QModelIndex broken = tree.model()->index(1, 0);
    QCOMPARE(broken.data().toString(), QString());
    QCOMPARE(tree.model()->rowCount(broken), 0);
    QVERIFY(tree.isRowHidden(1, QModelIndex()));

    // Without an "On" icon the selected entry shows none.
    CustomTreeView::updateItem(tree.model(), actionIndex(tree, 0, 1), true);
    QVERIFY(!actionIndex(tree, 0, 1).data(Qt::DecorationRole).isValid());
    QCOMPARE(actionIndex(tree, 0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor("#00FFE6"));
    CustomTreeView::updateItem(tree.model(), actionIndex(tree, 0, 1), false);
    QVERIFY(actionIndex(tree, 0, 1).data(Qt::DecorationRole).isValid());
}

void tst_TikoraPanels::treeSearchAndHiddenList_data()
{
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{"Alpha Tools", "First", "Second", "Weather"};
    QTest::newRow("no search") << QStringList() << "" << all;
    QTest::newRow("action text") << QStringList() << "sec" << QStringList{"Alpha Tools", "Second"};
    QTest::newRow("group name shows all its actions") << QStringList() << "ALPHA" << all;
    QTest::newRow("nothing matches") << QStringList() << "zzz" << QStringList();
    QTest::newRow("hidden twice") << QStringList{"test.alpha.two", "test.alpha.two"} << ""
                                  << QStringList{"Alpha Tools", "First", "Weather"};
    QTest::newRow("hidden stays hidden under a group match") << QStringList{"test.alpha.two"} << "alpha"
                                                             << QStringList{"Alpha Tools", "First", "Weather"};
    QTest::newRow("hidden group") << QStringList{"test.alpha"} << "" << QStringList();
}

void tst_TikoraPanels::treeSearchAndHiddenList()
{
    QFETCH(QStringList, hidden);
    QFETCH(QString, search);
    QFETCH(QStringList, shown);

    setHiddenSetting(hidden);
    CustomTreeView tree;
    tree.init();
    tree.loadPlugin(fixture("alpha.taveloPlugin"), "en_US");
    tree.hideItems();
    tree.onSearch(search);
    QCOMPARE(shownRows(tree), shown);
}

void tst_TikoraPanels::treeEditModeChecks()
{
    setHiddenSetting({"test.alpha.two", "test.alpha.two"});
    CustomTreeView tree;
    tree.init();
    tree.loadPlugin(fixture("alpha.taveloPlugin"), "en_US");
    tree.hideItems();
    tree.resize(320, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    tree.toggleEditMode(true);
    QCOMPARE(shownRows(tree), (QStringList{"Alpha Tools", "First", "Second", "Weather"}));
    QCOMPARE(actionIndex(tree, 0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QCOMPARE(tree.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    const auto clickBox = [&tree](const QModelIndex& index) {
        const QRect row = tree.visualRect(index);
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
    };
    // One check removes every copy of the entry from the list.
    clickBox(actionIndex(tree, 0, 1));
    QCOMPARE(tree.hiddenItems(), QStringList());
    QCOMPARE(hiddenSetting(), QStringList());

    // Unchecking the group hides it and every action; checking one action brings the group back.
    clickBox(tree.model()->index(0, 0));
    QCOMPARE(QSet<QString>(tree.hiddenItems().cbegin(), tree.hiddenItems().cend()),
             (QSet<QString>{"test.alpha", "test.alpha.one", "test.alpha.two", "test.alpha.three"}));
    clickBox(actionIndex(tree, 0, 0));
    QCOMPARE(tree.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    QCOMPARE(tree.hiddenItems(), (QStringList{"test.alpha.two", "test.alpha.three"}));
    QCOMPARE(hiddenSetting(), tree.hiddenItems());

    // Rows follow the list when the edit mode ends.
    tree.toggleEditMode(false);
    QCOMPARE(shownRows(tree), (QStringList{"Alpha Tools", "First"}));
}

void tst_TikoraPanels::treeSelection()
{
    setHiddenSetting({"test.alpha.one"});
    CustomTreeView tree;
    tree.init();
    tree.loadPlugin(fixture("alpha.taveloPlugin"), "en_US");
    tree.hideItems();
    tree.resize(320, 400);
    tree.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tree));
    QSignalSpy selected(&tree, &CustomTreeView::sigSelect);

    // The default is the first action of the first group with actions, hidden or not.
    tree.setDefaultSelect();
    QCOMPARE(selected.size(), 1);
    auto first = selected.takeFirst().at(0).value<std::shared_ptr<NodeData>>();
    QCOMPARE(first->uuid, QString("test.alpha.one"));
    QCOMPARE(first->parent->uuid, QString("test.alpha"));
    QCOMPARE(first->parent->name, QString("Alpha Tools"));

    const QModelIndex weather = actionIndex(tree, 0, 2);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(weather).center());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.takeFirst().at(0).value<std::shared_ptr<NodeData>>()->name, QString("Weather"));
    QCOMPARE(weather.data(Qt::ForegroundRole).value<QBrush>().color(), QColor("#00FFE6"));

    // The selected entry again, or a group, selects nothing; a group's click folds it.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(weather).center());
    const QModelIndex group = tree.model()->index(0, 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(group).center());
    QCOMPARE(selected.size(), 0);
    QVERIFY(!tree.isExpanded(group));
}

void tst_TikoraPanels::searchBox()
{
    CustomSearchBox box;
    box.show();
    QSignalSpy clicked(&box, &CustomSearchBox::clicked);
    QSignalSpy cleared(&box, &CustomSearchBox::clear);
    QCOMPARE(box.lineEdit()->placeholderText(), QString("点击搜索"));
    QVERIFY(!box.clearButton()->isVisible());
    box.setSearchText("Shanghai");
    QVERIFY(box.clearButton()->isVisible());

    // The text lets presses through to the box; the clear button does not.
    QTest::mouseClick(&box, Qt::LeftButton, {}, box.lineEdit()->geometry().center());
    QCOMPARE(clicked.size(), 1);
    QTest::mouseClick(box.clearButton(), Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(box.searchText(), QString());
    QVERIFY(!box.clearButton()->isVisible());
    box.enableManuleInputSearchText(false);
    QVERIFY(box.lineEdit()->isReadOnly());
}

void tst_TikoraPanels::contentPanelSelectsPages_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("appsShown");
    QTest::addColumn<bool>("settingsShown");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("settingsType");

    QTest::newRow("social") << "" << kAppsGroup << kAppsGroup + ".social_media" << true << false << 0 << 0;
    QTest::newRow("diy") << "" << kAppsGroup << kAppsGroup + ".diy" << true << false << 2 << 0;
    QTest::newRow("unknown entry keeps category") << kAppsGroup + ".tool" << kAppsGroup << kAppsGroup + ".other"
                                                  << true << false << 3 << 0;
    QTest::newRow("about") << "" << kSettingsGroup << kSettingsGroup + ".about" << false << true << 0 << 1;
    QTest::newRow("letter case differs") << "" << kSettingsGroup.toUpper() << kSettingsGroup.toUpper() + ".ABOUT"
                                         << true << true << 0 << 0;
    QTest::newRow("top level") << "" << "" << kAppsGroup << true << true << 0 << 0;
}

void tst_TikoraPanels::contentPanelSelectsPages()
{
    QFETCH(QString, before);
    QFETCH(QString, group);
    QFETCH(QString, entry);
    QFETCH(bool, appsShown);
    QFETCH(bool, settingsShown);
    QFETCH(int, category);
    QFETCH(int, settingsType);

    ConfigPanel panel;
    if (!before.isEmpty())
        panel.selectNode(node(kAppsGroup, before));
    panel.selectNode(node(group, entry, "Apps", "Picked"));
    QCOMPARE(!panel.appConfigPanel()->isHidden(), appsShown);
    QCOMPARE(!panel.deviceSettingsPanel()->isHidden(), settingsShown);
    QCOMPARE(int(panel.appConfigPanel()->category()), category);
    QCOMPARE(int(panel.deviceSettingsPanel()->type()), settingsType);
    if (appsShown && !settingsShown)
        QCOMPARE(panel.appConfigPanel()->parameterPanel()->titleBar()->categoryText(), QString("Picked"));
}

void tst_TikoraPanels::generalSettingsRefresh_data()
{
    QTest::addColumn<bool>("v114");
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("timeZone");
    QTest::addColumn<QString>("shownZone");

    QTest::newRow("named zone wins") << true << "America/Phoenix" << "UTC-7" << "UTC-7 America/Phoenix";
    QTest::newRow("first row of the label") << true << "" << "UTC-7" << "UTC-7 America/Denver";
    QTest::newRow("whole hours") << false << "" << "UTC+3" << "UTC+3";
    QTest::newRow("half hour, whole-hour list") << false << "Asia/Kolkata" << "UTC+5:30" << "";
    QTest::newRow("unknown zone") << true << "Mars/Base" << "UTC+99" << "";
}

void tst_TikoraPanels::generalSettingsRefresh()
{
    QFETCH(bool, v114);
    QFETCH(QString, location);
    QFETCH(QString, timeZone);
    QFETCH(QString, shownZone);

    DeviceGeneralSettingsWidget page;
    page.setSupportV114(v114);
    GeneralSettingsData data;
    data.timeZone = timeZone;
    data.timezoneEx.location = location;
    data.timezoneEx.customPosixEnabled = true;
    data.timezoneEx.customPosix = "XYZ-1";
    data.scrollSpeed = 0;
    data.autoPageSpeed = 0;
    data.nightMode.startTime = "7:5";
    data.nightMode.endTime = "1:2:3";
    page.refreshData("sn-zone", data);
    // A preset selected earlier must not survive a record whose zone the list lacks.
    page.refreshData("sn-zone", data);

    auto* zone = page.findChild<TvComboBox*>("timeZoneCombo");
    QCOMPARE(zone->getCurrentText(), shownZone);
    QCOMPARE(zone->getCurrentIndex() < 0, shownZone.isEmpty());
    QCOMPARE(page.findChild<TvComboBox*>("scrollSpeedCombo")->getCurrentText(), QString("0"));
    QCOMPARE(page.findChild<TvComboBox*>("pageSpeedCombo")->getCurrentText(), QString("不翻页"));
    QCOMPARE(page.findChild<TvComboBox*>("nightStartHour")->getCurrentText(), QString("07"));
    QCOMPARE(page.findChild<TvComboBox*>("nightStartMinute")->getCurrentText(), QString("05"));
    QCOMPARE(page.findChild<TvComboBox*>("nightEndHour")->getCurrentText(), QString("00"));

    QSignalSpy saved(&page, &DeviceGeneralSettingsWidget::dataChanged);
    page.saveData();
    QCOMPARE(saved.size(), 1);
    const GeneralSettingsData out = page.workingCopy();
    if (shownZone.isEmpty()) {
        // The stored zone and its rule stay as they were.
        QCOMPARE(out.timeZone, timeZone);
        QCOMPARE(out.timezoneEx.location, location);
        QVERIFY(out.timezoneEx.customPosixEnabled);
    } else {
        QCOMPARE(out.timeZone, shownZone.section(' ', 0, 0));
        QCOMPARE(out.timezoneEx.location, v114 ? shownZone.section(' ', 1) : QString());
        QVERIFY(!out.timezoneEx.customPosixEnabled);
        QVERIFY(out.timezoneEx.customPosix.isEmpty());
    }
}

// A page rate the list does not offer (15 s, set on the clock) is shown, not an empty field,
// and saving keeps it until the user picks another.
void tst_TikoraPanels::generalSettingsShowsAnUnlistedPageRate()
{
    DeviceGeneralSettingsWidget page;
    GeneralSettingsData data;
    data.autoPageSpeed = 15;
    page.refreshData("sn-rate", data);
    auto* rate = page.findChild<TvComboBox*>("pageSpeedCombo");
    QCOMPARE(rate->getCurrentText(), QString("15 秒"));
    const int offered = rate->popup()->count() - 1;
    page.saveData();
    QCOMPARE(page.workingCopy().autoPageSpeed, 15);
    // Another record: the earlier extra entry goes.
    data.autoPageSpeed = 25;
    page.refreshData("sn-rate", data);
    QCOMPARE(rate->getCurrentText(), QString("25 秒"));
    QCOMPARE(rate->popup()->count(), offered + 1);
    data.autoPageSpeed = 10;
    page.refreshData("sn-rate", data);
    QCOMPARE(rate->getCurrentText(), QString("10 秒"));
    QCOMPARE(rate->popup()->count(), offered);
    rate->setCurrentIndex(2);
    page.saveData();
    QCOMPARE(page.workingCopy().autoPageSpeed, 20);
}

void tst_TikoraPanels::generalSettingsSave_data()
{
    QTest::addColumn<bool>("v114");
    QTest::addColumn<bool>("nightOn");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QString>("savedStart");
    QTest::addColumn<QString>("savedEnd");

    QTest::newRow("equal times, night mode on") << true << true << "22:00" << "22:00" << false << "" << "";
    QTest::newRow("equal times, night mode off") << true << false << "22:00" << "22:00" << true << "22:00" << "22:00";
    QTest::newRow("equal times, night mode not offered") << false << true << "22:00" << "22:00" << true << "22:00"
                                                         << "22:00";
    QTest::newRow("different times") << true << true << "7:5" << "22:00" << true << "07:05" << "22:00";
}

void tst_TikoraPanels::generalSettingsSave()
{
    QFETCH(bool, v114);
    QFETCH(bool, nightOn);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QFETCH(bool, emitted);
    QFETCH(QString, savedStart);
    QFETCH(QString, savedEnd);

    DeviceGeneralSettingsWidget page;
    page.setSupportV114(v114);
    GeneralSettingsData data;
    data.nightMode.enable = nightOn;
    data.nightMode.startTime = start;
    data.nightMode.endTime = end;
    page.refreshData("sn-night", data);
    page.show();
    QSignalSpy saved(&page, &DeviceGeneralSettingsWidget::dataChanged);
    auto* save = page.findChild<ValidatedSaveButton*>("generalSaveButton");
    QTest::mouseClick(save->m_saveButton, Qt::LeftButton);

    QCOMPARE(saved.size(), emitted ? 1 : 0);
    if (!emitted) {
        QCOMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
        QCOMPARE(save->statusLabel()->text(), QString("开始和结束时间不能相同，请调整后重试"));
        return;
    }
    QCOMPARE(save->statusLabel()->text(), QString());
    const auto out = saved.at(0).at(1).value<GeneralSettingsData>();
    QCOMPARE(saved.at(0).at(0).toString(), QString("sn-night"));
    QCOMPARE(out.nightMode.startTime, savedStart);
    QCOMPARE(out.nightMode.endTime, savedEnd);
    QCOMPARE(out.nightMode.enable, nightOn);
}

void tst_TikoraPanels::generalSettingsNightRows()
{
    DeviceGeneralSettingsWidget page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    auto* night = page.findChild<TvComboBox*>("nightModeCombo");
    QWidget* start = page.findChild<QWidget*>("nightStart");
    QWidget* end = page.findChild<QWidget*>("nightEnd");
    // A new page offers night mode with its times hidden; the flag it already has changes nothing.
    QVERIFY(night->isVisible());
    QVERIFY(!start->isVisible() && !end->isVisible());
    page.setSupportV114(true);
    QVERIFY(!start->isVisible());

    // A record with night mode on shows the times; "关" hides them at once and sends nothing.
    QSignalSpy saved(&page, &DeviceGeneralSettingsWidget::dataChanged);
    GeneralSettingsData data;
    data.nightMode.enable = true;
    page.refreshData("sn-rows", data);
    QVERIFY(start->isVisible() && end->isVisible());
    night->setCurrentIndex(1);
    QVERIFY(!start->isVisible() && !end->isVisible());
    QCOMPARE(saved.size(), 0);

    // Firmware without the presets: no night mode at all, whole-hour zones.
    night->setCurrentIndex(0);
    page.setSupportV114(false);
    QVERIFY(!night->isVisible());
    QVERIFY(!start->isVisible() && !end->isVisible());
    QCOMPARE(page.findChild<TvComboBox*>("timeZoneCombo")->popup()->count(), 25);
}

void tst_TikoraPanels::editsReachTheClock_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QByteArray>("path");
    QTest::addColumn<QJsonObject>("body");

    QTest::newRow("time zone UTC+5:30") << "zone" << QByteArray("POST /setConfig")
                                        << json(R"({"timezone":"UTC+5:30","timezoneEx":{"location":"Asia/Kolkata",
                                               "customPosixEnabled":false,"customPosix":""}})");
    QTest::newRow("social order 2,1,3") << "social" << QByteArray("POST /setSocial")
                                        << json(R"({"socialOrder":[2,1,3,4,5,6,7,8,9]})");
    QTest::newRow("shared indexes keep every app") << "shared" << QByteArray("POST /setSocial")
                                                   << json(R"({"socialOrder":[4,1,3,2,5,6,7,8,9]})");
    QTest::newRow("schedule with a shared and a missing index") << "schedule" << QByteArray("POST /setCalendar")
                                                                << json(R"({"calnedarOrder":[6,1,2,3,4,5]})");
    QTest::newRow("tools order with the alarm") << "tools" << QByteArray("POST /setToolsConfig")
                                                << json(R"({"toolsOrder":[2,1,4,6,5,3,8,7,9,10]})");
    QTest::newRow("tools order, firmware without the alarm") << "tools-old" << QByteArray("POST /setToolsConfig")
                                                             << json(R"({"toolsOrder":[2,1,4,6,5,3,8,7,9]})");
    QTest::newRow("switch Weibo off") << "switch" << QByteArray("POST /setSocial")
                                      << json(R"({"socialInfos":{"weibo":{"enable":false}}})");
}

void tst_TikoraPanels::editsReachTheClock()
{
    QFETCH(QString, edit);
    QFETCH(QByteArray, path);
    QFETCH(QJsonObject, body);

    ConnectedClock clock;
    QVERIFY(clock.start("SN-EDIT-" + edit, nextAddress()));
    TikoraLocale::instance()->m_locale = QStringLiteral("zh_CN");

    if (edit == "zone") {
        GeneralSettingsData stored;
        stored.timeZone = "UTC+8";
        stored.timezoneEx.location = "Asia/Shanghai";
        store()->setGeneralSettings(clock.sn, stored, false);
        DeviceSettinsPanel panel;
        panel.setDevice(clock.sn);
        panel.setType(SettingsGeneral);
        panel.refreshData(clock.sn);
        auto* zone = panel.generalPage()->findChild<TvComboBox*>("timeZoneCombo");
        QCOMPARE(zone->getCurrentText(), QString("UTC+8 Asia/Shanghai"));
        const int kolkata = zone->popup()->listWidget()->row(
            zone->popup()->listWidget()->findItems("UTC+5:30 Asia/Kolkata", Qt::MatchExactly).value(0));
        zone->setCurrentIndex(kolkata);
        QTest::mouseClick(panel.generalPage()->findChild<ValidatedSaveButton*>()->m_saveButton, Qt::LeftButton);
        QCOMPARE(store()->getGeneralSettings(clock.sn, false).timezoneEx.location, QString("Asia/Kolkata"));
    } else {
        AppConfigPanel page;
        const TikoraAppCategory category = edit == "schedule"       ? CategorySchedule
                                           : edit.startsWith("tools") ? CategoryTools
                                                                      : CategorySocial;
        if (edit == "tools-old") {
            // Firmware 2.0.0 has no alarm: its card is hidden and its place is not written back.
            AboutData old;
            old.devSn = clock.sn;
            old.appVer = "2.0.0";
            store()->setAboutData(clock.sn, old, false);
        }
        if (edit == "social")
            setIndexes(clock.sn, category, {{0, 0}, {3, 1}, {1, 2}, {2, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}});
        else if (edit == "shared")
            setIndexes(clock.sn, category, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}});
        else if (edit == "schedule")
            setIndexes(clock.sn, category, {{100, 0}, {101, 1}, {102, 1}, {103, 3}, {104, 9}, {105, 9}});
        if (edit == "switch") {
            auto weibo = store()->getAppData(clock.sn, AppWeibo, false);
            weibo->enabled = true;
            store()->updateAppData(clock.sn, weibo, false);
        }
        page.setCategory(category);
        page.setDevice(clock.sn);
        page.refreshData(clock.sn);
        page.setDeviceConnectState(clock.sn, true);
        page.resize(1000, 1400);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        AppParameterPanel* list = page.parameterPanel();
        if (edit == "social") {
            QCOMPARE(list->order().mid(0, 3), (QList<TikoraAppType>{AppXiaohongshu, AppDouyin, AppBilibili}));
            dragCard(list, AppDouyin, 0);
        } else if (edit == "shared") {
            QCOMPARE(list->order().size(), 9);
            dragCard(list, AppWeibo, 0);
        } else if (edit == "schedule") {
            QCOMPARE(list->order().size(), 6);
            dragCard(list, AppOutlook, 0);
        } else if (edit.startsWith("tools")) {
            QCOMPARE(list->card(AppAlarm)->isHidden(), edit == "tools-old");
            dragCard(list, AppWeather, 0);
        } else {
            AppItemEditor* weibo = list->card(AppWeibo);
            QVERIFY(weibo->header()->switchButton()->isChecked());
            QTest::mouseClick(weibo->header()->switchButton(), Qt::LeftButton);
            // The store write is queued to the store's thread.
            QTRY_VERIFY(!store()->getAppData(clock.sn, AppWeibo, false)->enabled);
            QVERIFY(!page.previewPanel()->shownApp());
        }
    }

    QTRY_COMPARE(clock.sim.count(path), 1);
    const QJsonObject sent = QJsonDocument::fromJson(clock.sim.requests(path).at(0).body).object();
    QVERIFY2(containsJson(sent, body), QJsonDocument(sent).toJson(QJsonDocument::Compact).constData());
    if (edit == "switch")
        QCOMPARE(sent.value("socialInfos").toObject().value("weibo").toObject().keys(), QStringList{"enable"});
    if (path != "POST /setConfig" && edit != "switch") {
        // The store takes the new positions too (queued to its thread): one per app.
        const TikoraAppCategory category = path == "POST /setCalendar"       ? CategorySchedule
                                           : path == "POST /setToolsConfig" ? CategoryTools
                                                                            : CategorySocial;
        const auto distinctIndexes = [&] {
            QSet<int> indexes;
            const auto records = store()->getAppDataByCategory(clock.sn, category, false);
            for (const auto& record : records)
                indexes.insert(record->index);
            return indexes.size() == records.size();
        };
        QTRY_VERIFY(distinctIndexes());
    }
    DeviceSyncService::instance()->disconnectDevice(clock.sn);
}

void tst_TikoraPanels::settingsRepliesAtTheSaveButton()
{
    ConnectedClock clock;
    QVERIFY(clock.start("SN-REPLY", nextAddress()));
    DeviceSettinsPanel panel;
    panel.setDevice(clock.sn);
    panel.setType(SettingsGeneral);
    panel.refreshData(clock.sn);
    panel.show();
    auto* save = panel.generalPage()->findChild<ValidatedSaveButton*>();

    QTest::mouseClick(save->m_saveButton, Qt::LeftButton);
    QTRY_COMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/success.svg"));
    QCOMPARE(save->statusLabel()->text(), QString());

    clock.sim.setAnswer("POST /setConfig", 200, R"({"code":500,"message":"clock busy"})");
    panel.generalPage()->findChild<TvComboBox*>("volumeCombo")->setCurrentIndex(6);
    QSignalSpy results(DeviceSyncService::instance(), &DeviceSyncService::settingsSaveResult);
    QTest::mouseClick(save->m_saveButton, Qt::LeftButton);
    QTRY_COMPARE(results.size(), 1);
    QTRY_COMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
    QCOMPARE(save->statusLabel()->text(), QString("clock busy"));

    // Another clock's answer leaves the page alone.
    emit DeviceSyncService::instance()->settingsSaveResult("SN-OTHER", true, QString());
    QCOMPARE(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
    // The store keeps the edit the clock refused (reading it refreshes the page).
    QCOMPARE(store()->getGeneralSettings(clock.sn, false).volume, 6);
    DeviceSyncService::instance()->disconnectDevice(clock.sn);
}

void tst_TikoraPanels::deviceInfoFirmwareCheck()
{
    ClockSimulator cloud;
    QVERIFY(cloud.listen(QHostAddress(QString::fromLatin1(nextAddress())), 0));
    TikoraLocale* hub = TikoraLocale::instance();
    QVERIFY(hub->m_apiService.setBaseUrl(QStringLiteral("http://%1:%2").arg(cloud.host()).arg(cloud.port())));
    hub->m_deviceModels.insert("SN-FW", "WM415");
    cloud.serveCloudCheck(R"({"code":200,"data":{"needUpdate":true,"version":"2.2.0","mcu":{"version":"1.1.0"}}})");

    DeviceInfoWidget page;
    page.setDeviceConnectState("SN-FW", true);
    page.show();
    QSignalSpy install(hub, &TikoraLocale::checkUpdateResult);
    QSignalSpy failed(hub, &TikoraLocale::checkUpdateError);

    // Without a model no check goes out.
    AboutData about;
    about.mcuVer = "V1.0.8";
    about.appVer = "v2.1.0";
    page.refreshData("SN-NOMODEL", about);
    QVERIFY(!page.pendingRequest());

    page.refreshData("SN-FW", about);
    QCOMPARE(page.findChild<ItemTextLabel*>("firmwareValue")->text(), QString("V1.0.8_v2.1.0"));
    QTRY_VERIFY(page.updateButton()->isVisible());
    QCOMPARE(cloud.count("GET /tikora/firmware/checkUpdate"), 1);
    const QString query = cloud.requests("GET /tikora/firmware/checkUpdate").at(0).query;
    QVERIFY2(query.contains("ver=1.0.8_2.1.0") && query.contains("pid=WM415") && query.contains("deviceSn=SN-FW"),
             qPrintable(query));
    QTest::mouseClick(page.updateButton(), Qt::LeftButton);
    QCOMPARE(install.size(), 1);
    QCOMPARE(install.at(0).at(0).toString(), QString("SN-FW"));
    QCOMPARE(install.at(0).at(1).value<UpdateResult>().version, QString("2.2.0"));

    // A failed check hides the button; a click then has nothing to install. The check ran
    // because the page opened: its failure raises no notice, the page says it under the version.
    cloud.serveCloudCheck(R"({"code":500,"message":"down"})");
    page.refreshData("SN-FW", about);
    QTRY_COMPARE(cloud.count("GET /tikora/firmware/checkUpdate"), 2);
    QTRY_VERIFY(!page.updateButton()->isVisible());
    QCOMPARE(failed.size(), 0);
    QCOMPARE(page.firmwareCheckFailure(),
             QCoreApplication::translate("DeviceInfoWidget", "无法检查新固件。%1")
                 .arg(ApiError(500, QStringLiteral("down"), ApiErrorType::Server).userText()));
    QVERIFY(page.findChild<QWidget*>("firmwareCheckStatus")->isVisible());
    page.updateButton()->click();
    QCOMPARE(install.size(), 1);

    // Only the answer to the latest request counts.
    cloud.serveCloudCheck(R"({"code":200,"data":{"needUpdate":true}})");
    page.refreshData("SN-FW", about);
    const auto stale = page.pendingRequest();
    page.refreshData("SN-FW", about);
    UpdateResult positive;
    positive.needUpdate = true;
    page.onUpdateEventsReceived(stale, positive);
    page.updateButton()->click();
    QCOMPARE(install.size(), 1);
    QTRY_COMPARE(cloud.count("GET /tikora/firmware/checkUpdate"), 4);
    QTRY_VERIFY(page.updateButton()->isVisible());
    QCOMPARE(page.firmwareCheckFailure(), QString());

    // The module root hides its clock's button through the hub: only on a shown page, only for
    // the page's own clock.
    emit hub->updateButtonVisible("SN-OTHER", false);
    QVERIFY(page.updateButton()->isVisible());
    page.hide();
    emit hub->updateButtonVisible("SN-FW", false);
    QVERIFY(page.updateButton()->isVisibleTo(&page));
    page.show();
    emit hub->updateButtonVisible("SN-FW", false);
    QVERIFY(!page.updateButton()->isVisibleTo(&page));

    // Going offline shows only the offline section.
    page.setDeviceConnectState("SN-FW", false);
    QVERIFY(page.findChild<QWidget*>("offlineSection")->isVisible());
    QVERIFY(!page.resetWifiButton()->isVisible());
}

void tst_TikoraPanels::settingsPanelFollowsTheClock()
{
    const QString sn = "SN-SETTINGS";
    store()->addDevice(sn, false);
    AboutData old;
    old.appVer = "2.0.0";
    old.ip = "10.0.0.7";
    store()->setAboutData(sn, old, false);

    DeviceSettinsPanel panel;
    panel.setType(SettingsGeneral);
    QVERIFY(panel.supportV114());
    auto* zones = panel.generalPage()->findChild<TvComboBox*>("timeZoneCombo");
    QCOMPARE(zones->popup()->count(), 47);
    // Firmware without the presets switches the shown page to whole hours at once.
    panel.setDevice(sn);
    QVERIFY(!panel.supportV114());
    QCOMPARE(zones->popup()->count(), 25);

    // Every selection builds a fresh page, which starts with the panel's flag.
    QPointer<DeviceGeneralSettingsWidget> first = panel.generalPage();
    panel.setType(SettingsGeneral);
    QTRY_VERIFY(!first);
    QCOMPARE(panel.generalPage()->findChild<TvComboBox*>("timeZoneCombo")->popup()->count(), 25);

    // The information page: its title follows the connection; another clock's state is ignored.
    panel.setType(SettingsDeviceInfo);
    panel.setTitle("About");
    panel.show();
    panel.refreshData(sn);
    QCOMPARE(panel.infoPage()->findChild<ItemTextLabel*>("ipValue")->text(), QString("10.0.0.7"));
    panel.setDeviceConnectState("SN-ELSEWHERE", false);
    QVERIFY(panel.titleLabel()->isVisible());
    panel.setDeviceConnectState(sn, false);
    QVERIFY(!panel.titleLabel()->isVisible());
    QVERIFY(panel.infoPage()->findChild<QWidget*>("offlineSection")->isVisible());

    // A load that brought only the configuration leaves the information page alone.
    AboutData newer = old;
    newer.ip = "10.0.0.8";
    store()->setAboutData(sn, newer, false);
    emit DeviceSyncService::instance()->dataLoadedFromDevice(sn, {SyncModule::Config}, {});
    QCOMPARE(panel.infoPage()->findChild<ItemTextLabel*>("ipValue")->text(), QString("10.0.0.7"));
    emit DeviceSyncService::instance()->dataLoadedFromDevice(sn, {SyncModule::Base}, {});
    QCOMPARE(panel.infoPage()->findChild<ItemTextLabel*>("ipValue")->text(), QString("10.0.0.8"));
}

void tst_TikoraPanels::listOrderKeepsEveryApp_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<IndexMap>("indexes");
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("tools with a gap") << int(CategoryTools)
                                      << IndexMap{{300, 0}, {301, 1}, {302, 2}, {303, 3}, {304, 4}, {305, 5},
                                                        {306, 6}, {307, 7}, {308, 8}, {309, 10}}
                                      << QList<int>{300, 301, 302, 303, 304, 305, 306, 307, 308, 309};
    QTest::newRow("schedule sharing an index") << int(CategorySchedule)
                                               << IndexMap{{100, 0}, {101, 1}, {102, 1}, {103, 3}, {104, 4}, {105, 2}}
                                               << QList<int>{100, 101, 102, 105, 103, 104};
    QTest::newRow("social reversed") << int(CategorySocial)
                                     << IndexMap{{0, 8}, {1, 7}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}, {8, 0}}
                                     << QList<int>{8, 7, 6, 5, 4, 3, 2, 1, 0};
}

void tst_TikoraPanels::listOrderKeepsEveryApp()
{
    QFETCH(int, category);
    QFETCH(IndexMap, indexes);
    QFETCH(QList<int>, order);

    AppParameterPanel list;
    list.createItemList(TikoraAppCategory(category));
    QList<std::shared_ptr<TikoraAppData>> records;
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it) {
        auto record = TikoraAppFactory::instance().createApp(TikoraAppType(it.key()));
        record->index = it.value();
        records << record;
    }
    list.refreshData("SN-ORDER", records);
    QList<int> shown;
    for (TikoraAppType type : list.order())
        shown << int(type);
    QCOMPARE(shown, order);
    // The layout holds the cards in the same order.
    auto* layout = list.scrollContent()->layout();
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(static_cast<AppItemEditor*>(layout->itemAt(i)->widget())->type(), TikoraAppType(order.at(i)));
}

void tst_TikoraPanels::listVisibilityAndDragSwitches()
{
    AppParameterPanel list;
    list.createItemList(CategorySocial);
    QCOMPARE(list.order().size(), 9);
    for (TikoraAppType type : {AppXiaohongshu, AppFacebook, AppX, AppDouyin})
        QVERIFY(list.card(type)->isHidden());
    TikoraLocale::instance()->m_locale = QStringLiteral("zh_CN");
    list.createItemList(CategorySocial);
    QVERIFY(!list.card(AppDouyin)->isHidden());
    QVERIFY(list.dragEnabled());

    list.setOffline(true);
    QVERIFY(!list.dragEnabled());
    QVERIFY(!list.card(AppWeibo)->dragEnabled());
    list.setOffline(false);
    QVERIFY(list.dragEnabled());

    // The DIY category is never reordered, and its drops go unhandled.
    list.createItemList(CategoryDiy);
    QVERIFY(!list.dragEnabled());
    list.setOffline(false);
    QVERIFY(!list.dragEnabled());
    QMimeData mime;
    mime.setData(kAppItemMimeType, "201");
    QDropEvent drop(QPoint(5, 0), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.scrollContent(), &drop);
    QCOMPARE(list.order(), (QList<TikoraAppType>{AppDiyImage, AppDiyMqtt}));

    list.createItemList(CategoryTools);
    list.setSupportV114(false);
    QVERIFY(list.card(AppAlarm)->isHidden());
    list.setSupportV114(true);
    QVERIFY(!list.card(AppAlarm)->isHidden());

    // Cards without an editor have no arrow, and the alarm card carries its hint.
    QVERIFY(!list.card(AppLocalIp)->header()->arrow()->iconVisible());
    QVERIFY(!list.card(AppAlarm)->header()->hintIcon()->isHidden());
    QCOMPARE(list.card(AppAlarm)->header()->hintLabel()->text(), QString("最多添加 3 个闹钟"));
}

void tst_TikoraPanels::categoryPageIgnoresOtherCategories()
{
    const QString sn = "SN-CATEGORY";
    AppConfigPanel page;
    QVERIFY(showToolsPage(page, sn));

    auto weather = store()->getAppData(sn, AppWeather, false);
    weather->enabled = true;
    store()->updateAppData(sn, weather, false);
    page.refreshData(sn);
    AppItemEditor* card = page.parameterPanel()->card(AppWeather);
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, QPoint(5, 20));
    QVERIFY(page.previewPanel()->shownApp());
    QCOMPARE(page.previewPanel()->shownApp()->type, AppWeather);

    // A query of another category for the same clock (the sync service makes such) changes nothing.
    store()->getAppDataByCategory(sn, CategorySocial, false);
    QVERIFY(page.previewPanel()->shownApp());
    QCOMPARE(page.parameterPanel()->openEditor(), card);

    // A clock whose firmware lacks the alarm hides its card.
    AboutData old;
    old.appVer = "2.0.0";
    store()->setAboutData(sn, old, false);
    page.setDeviceConnectState(sn, true);
    QTRY_VERIFY(page.parameterPanel()->card(AppAlarm)->isHidden());

    // Going offline veils the cards and stops dragging.
    page.setDeviceConnectState(sn, false);
    QVERIFY(!page.parameterPanel()->dragEnabled());
    QVERIFY(card->header()->switchMask()->isVisible());
}

void tst_TikoraPanels::categoryPageRefreshesAfterItsLoads_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("loadedSn");
    QTest::addColumn<QList<int>>("modules");
    QTest::addColumn<int>("refreshes");
    const QString sn = QStringLiteral("SN-LOADS");
    QTest::newRow("tools, tools loaded") << int(CategoryTools) << sn << QList<int>{4} << 1;
    QTest::newRow("tools, social and calendar loaded") << int(CategoryTools) << sn << QList<int>{2, 3} << 0;
    QTest::newRow("DIY, MQTT and pictures loaded: once") << int(CategoryDiy) << sn << QList<int>{5, 6} << 1;
    QTest::newRow("social, everything loaded: once") << int(CategorySocial) << sn << QList<int>{0, 1, 2, 3, 4, 5, 6} << 1;
    QTest::newRow("schedule, calendar loaded") << int(CategorySchedule) << sn << QList<int>{3} << 1;
    QTest::newRow("tools, another clock's load") << int(CategoryTools) << QStringLiteral("SN-ELSE") << QList<int>{4} << 0;
}

void tst_TikoraPanels::categoryPageRefreshesAfterItsLoads()
{
    QFETCH(int, category);
    QFETCH(QString, loadedSn);
    QFETCH(QList<int>, modules);
    QFETCH(int, refreshes);
    const QString sn = QStringLiteral("SN-LOADS");
    store()->addDevice(sn, false);
    AppConfigPanel page;
    page.setCategory(TikoraAppCategory(category));
    page.setDevice(sn);
    // Each refresh is one synchronous category query of the store, announced by its signal.
    QSignalSpy queries(store(), &TikoraDataManagerController::appDataByCategoryReceived);
    QList<SyncModule> succeeded;
    for (int module : modules)
        succeeded << SyncModule(module);
    emit DeviceSyncService::instance()->dataLoadedFromDevice(loadedSn, succeeded, {SyncModule::Config});
    QCOMPARE(queries.size(), refreshes);
    if (refreshes)
        QCOMPARE(queries.first().at(1).value<TikoraAppCategory>(), TikoraAppCategory(category));
}

void tst_TikoraPanels::localIpPreviewFollowsTheClock()
{
    const QString sn = "SN-LOCALIP";
    AppConfigPanel page;
    QVERIFY(showToolsPage(page, sn));
    AppItemEditor* card = page.parameterPanel()->card(AppLocalIp);

    // Opened while the store knows no address: the preview shows the app without one.
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, QPoint(5, 20));
    QCOMPARE(page.previewPanel()->shownIp(), QString());

    // The clock's address arrives with its base information; opening the card again shows it.
    store()->setAboutData(sn, AboutData("10.0.0.9", "", sn, "2.1.0", "1.0.8"), false);
    QTest::mouseClick(page.parameterPanel()->card(AppWeather)->header(), Qt::LeftButton, {}, QPoint(5, 20));
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, QPoint(5, 20));
    QCOMPARE(page.previewPanel()->shownIp(), QString("10.0.0.9"));
    // The app is off, so the preview shows nothing of it; switched on, it shows.
    QVERIFY(!page.previewPanel()->shownApp());
    QTest::mouseClick(card->header()->switchButton(), Qt::LeftButton);
    QVERIFY(page.previewPanel()->shownApp());
    QCOMPARE(page.previewPanel()->shownApp()->type, AppLocalIp);

    // Offline, the address goes from the preview.
    page.setDeviceConnectState(sn, false);
    QCOMPARE(page.previewPanel()->shownIp(), QString());
    page.setDeviceConnectState(sn, true);
    QTRY_COMPARE(page.previewPanel()->shownIp(), QString("10.0.0.9"));
}

void tst_TikoraPanels::cardHeaderAndVeil()
{
    // A card without an editor: no arrow, a header press only opens the app.
    AppItemEditor plain(AppLocalIp);
    QSignalSpy plainClicked(&plain, &AppItemEditor::clicked);
    QSignalSpy plainExpanded(&plain, &AppItemEditor::expaned);
    plain.resize(900, 60);
    plain.show();
    QTest::mouseClick(plain.header(), Qt::LeftButton, {}, plain.header()->arrow()->geometry().center());
    QCOMPARE(plainClicked.size(), 1);
    QCOMPARE(plainExpanded.size(), 0);

    AppItemEditor card(AppWorldClock);
    QSignalSpy clicked(&card, &AppItemEditor::clicked);
    QSignalSpy expanded(&card, &AppItemEditor::expaned);
    card.resize(900, 400);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    auto record = TikoraAppFactory::instance().createApp(AppWorldClock);
    record->enabled = true;
    card.setData("SN-CARD", record);
    QVERIFY(card.header()->switchButton()->isChecked());
    // A null record keeps the one shown; the serial still changes.
    card.setData("SN-CARD-2", nullptr);
    QCOMPARE(card.data(), record);
    QCOMPARE(card.sn(), QString("SN-CARD-2"));
    QVERIFY(card.header()->switchButton()->isChecked());

    // Offline while collapsed: the editor's veil waits hidden until the card opens.
    card.setOffline(true);
    QVERIFY(!card.mask()->isVisible());
    QVERIFY(card.header()->switchMask()->isVisible());
    QTest::mouseClick(card.header(), Qt::LeftButton, {}, QPoint(5, 20));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(expanded.size(), 0);
    QTest::mouseClick(card.header(), Qt::LeftButton, {}, card.header()->arrow()->geometry().center());
    QCOMPARE(expanded.size(), 1);
    QVERIFY(card.itemWidget()->isVisible());
    QVERIFY(card.mask()->isVisible());
    QCOMPARE(card.mask()->geometry(), card.itemWidget()->rect());
    card.setOffline(false);
    QVERIFY(!card.mask()->isVisible());
    QVERIFY(!card.header()->switchMask()->isVisible());
}

void tst_TikoraPanels::cardsOpenTheirEditors_data()
{
    QTest::addColumn<QString>("page"); // the content panel's page whose cards are used
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("editor"); // empty: a card without an editor
    QTest::newRow("Bilibili") << "social_media" << int(AppBilibili) << "SocialItemWidget";
    QTest::newRow("X") << "social_media" << int(AppX) << "SocialItemWidget";
    QTest::newRow("Weibo") << "social_media" << int(AppWeibo) << "SocialWeiboItemWidget";
    QTest::newRow("YouTube") << "social_media" << int(AppYoutube) << "SocialTokenItemWidget";
    QTest::newRow("Instagram") << "social_media" << int(AppInstagram) << "SocialTokenItemWidget";
    QTest::newRow("iCloud calendar") << "schedule" << int(AppICloudCalendar) << "ScheduleGeneralItemWidget";
    QTest::newRow("Google calendar") << "schedule" << int(AppGoogleCalendar) << "ScheduleUrlItemWidget";
    QTest::newRow("Outlook") << "schedule" << int(AppOutlook) << "ScheduleUrlItemWidget";
    QTest::newRow("DIY pictures") << "diy" << int(AppDiyImage) << "DiyImageItemWidget";
    QTest::newRow("MQTT") << "diy" << int(AppDiyMqtt) << "DiyMqttItemWidget";
    QTest::newRow("world clock") << "tool" << int(AppWorldClock) << "ToolWorldClockItemWidget";
    QTest::newRow("weather") << "tool" << int(AppWeather) << "ToolWeatherItemWidget";
    QTest::newRow("focus clock") << "tool" << int(AppTomatoClock) << "ToolTomatoClockItemWidget";
    QTest::newRow("busy clock") << "tool" << int(AppBusyClock) << "ToolTomatoClockItemWidget";
    QTest::newRow("alarm") << "tool" << int(AppAlarm) << "ToolAlarmItemWidget";
    QTest::newRow("scoreboard") << "tool" << int(AppScoreboard) << "";
    QTest::newRow("battery") << "tool" << int(AppBattery) << "";
    QTest::newRow("local IP") << "tool" << int(AppLocalIp) << "";
}

void tst_TikoraPanels::cardsOpenTheirEditors()
{
    // The card that the module's content panel builds on its app's page opens that app's editor
    // (none for the plain tools); the weather editor's city field opens the city picker window.
    QFETCH(QString, page);
    QFETCH(int, type);
    QFETCH(QString, editor);
    ConfigPanel panel;
    panel.selectNode(node(kAppsGroup, kAppsGroup + "." + page));
    AppItemEditor* built = panel.appConfigPanel()->parameterPanel()->card(TikoraAppType(type));
    QVERIFY(built);
    AppItemEditor& card = *built;
    panel.resize(900, 700);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    // The page keeps some cards hidden (X always, the alarm before firmware 1.14); their editor
    // is still the one their card builds.
    card.show();
    card.setData("SN-CARD", TikoraAppFactory::instance().createApp(TikoraAppType(type)));
    if (editor.isEmpty()) {
        QVERIFY(!card.itemWidget());
        QVERIFY(!card.header()->arrow()->iconVisible());
        return;
    }
    QVERIFY(card.itemWidget());
    QCOMPARE(QString(card.itemWidget()->metaObject()->className()), editor);
    QVERIFY(!card.itemWidget()->isVisible());
    QTest::mouseClick(card.header(), Qt::LeftButton, {}, card.header()->arrow()->geometry().center());
    QVERIFY(card.itemWidget()->isVisible());
    QCOMPARE(card.itemWidget()->sn(), QString("SN-CARD"));
    if (type == AppWeather) {
        auto* field = card.itemWidget()->findChild<CustomSearchBox*>();
        QVERIFY(field);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(30, 10));
        auto* picker = card.itemWidget()->findChild<SearchWindow*>();
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
    }
}

void tst_TikoraPanels::autoScrollSteps_data()
{
    QTest::addColumn<int>("fromTop");
    QTest::addColumn<int>("fromBottom");
    QTest::addColumn<int>("step");

    QTest::newRow("10 below the top") << 10 << -1 << -3;
    QTest::newRow("35 below the top") << 35 << -1 << -1;
    QTest::newRow("at the top edge") << 0 << -1 << -5;
    QTest::newRow("last pixel row") << -1 << 1 << 4;
    QTest::newRow("middle") << 200 << -1 << 0;
}

void tst_TikoraPanels::autoScrollSteps()
{
    QFETCH(int, fromTop);
    QFETCH(int, fromBottom);
    QFETCH(int, step);

    AppParameterPanel list;
    list.createItemList(CategoryTools);
    list.setDragEnabled(true);
    list.resize(1000, 480);
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    for (TikoraAppType type : list.order())
        QTest::mouseClick(list.card(type)->header(), Qt::LeftButton, {},
                          list.card(type)->header()->arrow()->geometry().center());
    QScrollBar* bar = list.scrollArea()->verticalScrollBar();
    QTRY_VERIFY(bar->maximum() > 100);
    bar->setValue(bar->maximum() / 2);
    const int before = bar->value();
    const int height = list.scrollArea()->viewport()->height();
    const int y = fromBottom > 0 ? height - fromBottom : fromTop;

    QMimeData mime;
    mime.setData(kAppItemMimeType, "300");
    QDragEnterEvent enter(QPoint(20, before + 200), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.scrollContent(), &enter);
    QDragMoveEvent move(QPoint(20, before + y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.scrollContent(), &move);
    QCOMPARE(list.autoScrolling(), step != 0);
    list.autoScroll();
    QCOMPARE(bar->value() - before, step);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(list.scrollContent(), &leave);
    QVERIFY(!list.autoScrolling());
    QCOMPARE(list.dropRow(), -1);
}

void tst_TikoraPanels::cardStartsItsDrag()
{
    // The platform runs no drag loop offscreen, so the drag ends at once; what it carried stays
    // on the card until the event loop deletes it.
    QApplication::setStartDragDistance(10);
    const auto dragOf = [](AppItemEditor& card, int distance) -> QDrag* {
        const QPoint press(40, 20);
        QTest::mousePress(card.header(), Qt::LeftButton, {}, press);
        QTest::mouseMove(card.header(), press + QPoint(0, distance));
        QDrag* drag = card.findChild<QDrag*>();
        QTest::mouseRelease(card.header(), Qt::LeftButton, {}, press + QPoint(0, distance));
        return drag;
    };

    AppItemEditor card(AppFeishu);
    card.resize(900, 60);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(!dragOf(card, 12));
    card.setDragEnabled(true);
    QVERIFY(!dragOf(card, 3));
    QDrag* drag = dragOf(card, 12);
    QVERIFY(drag);
    QCOMPARE(drag->mimeData()->data(kAppItemMimeType), QByteArray("-1"));
    QTRY_VERIFY(!card.findChild<QDrag*>());

    card.setData("SN-DRAG", TikoraAppFactory::instance().createApp(AppFeishu));
    drag = dragOf(card, 12);
    QVERIFY(drag);
    QCOMPARE(drag->mimeData()->data(kAppItemMimeType), QByteArray("100"));
    QCOMPARE(drag->pixmap().deviceIndependentSize().toSize(), card.size());
    QCOMPARE(drag->hotSpot(), card.header()->mapTo(&card, QPoint(40, 20)));
    // The image is the card at about 78 % opacity.
    QCOMPARE(drag->pixmap().toImage().pixelColor(card.width() / 2, 30).alpha(), 200);
}

void tst_TikoraPanels::panelsReadWell()
{
    const QString sn = "SN-READ";
    store()->addDevice(sn, false);
    QWidget window;
    auto& tree = *new CustomTreeView(&window);
    tree.init();
    const QDir bundles(QStringLiteral(TIKORA_BUNDLE_DIR));
    for (const QString& folder : bundles.entryList({"*.taveloPlugin"}, QDir::Dirs, QDir::Name))
        tree.loadPlugin(bundles.filePath(folder), "en_US");
    tree.hideItems();

    window.setStyleSheet("background-color: #1E1F22;");
    auto* layout = new QHBoxLayout(&window);
    layout->addWidget(&tree);
    auto* content = new ConfigPanel(&window);
    layout->addWidget(content, 1);
    connect(&tree, &CustomTreeView::sigSelect, content, &ConfigPanel::selectNode);
    content->setDevice(sn);
    // Tall enough for every card of a category open with a failure beside its Save: a widget the
    // list's edge cuts through cannot be judged from a grab.
    window.resize(1400, 3200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    for (int group = 0; group < 2; ++group) {
        for (int a = 0; a < tree.model()->rowCount(tree.model()->index(group, 0)); ++a) {
            tree.selectNode(actionIndex(tree, group, a));
            if (group == 0) {
                // Every card open, so that each editor shows inside its card.
                AppParameterPanel* list = content->appConfigPanel()->parameterPanel();
                for (TikoraAppType type : list->order()) {
                    AppItemEditor* card = list->card(type);
                    if (card->itemWidget() && !card->isHidden()) {
                        card->onExpanded(true);
                        // Beside each Save a failure as long as the cloud's in German, which
                        // reads whole only on more than one line.
                        for (ValidatedSaveButton* save : card->itemWidget()->findChildren<ValidatedSaveButton*>())
                            save->showError(QStringLiteral(
                                "Die Anfrage an den Tavelo-Clouddienst ist fehlgeschlagen: Der Server antwortete "
                                "mit einem Fehler (HTTP 500). Versuchen Sie es später erneut."));
                    }
                }
            }
            // The rows that grew for the failures settle in a few turns of layout.
            QStringList problems;
            QTRY_VERIFY2((problems = Readability::problems(&window)).isEmpty(),
                         qPrintable(actionIndex(tree, group, a).data().toString() + ": " + problems.join("\n")));
        }
    }
}

// The card's switch and an editor's edit are queued to the store's thread while a load writes the
// clock's pictures in the caller's thread; the queued writes, run after the load's, change only
// their own fields and leave the load's picture list as the load wrote it.
void tst_TikoraPanels::queuedCardWritesKeepALoadsPictures()
{
    ConnectedClock clock;
    QVERIFY(clock.start("SN-LOST-UPDATE", nextAddress()));
    clock.sim.serveDeskClockContent(clock.sn);
    clock.sim.setAnswer("GET /getDiyImages", 200,
                        R"({"images":[{"index":1,"format":"png","enable":true}],"imageOrder":[1],"enable":false})");
    clock.sim.setAnswer("GET /diyFile", 200, "picture-of-the-load", "image/png");
    store()->addDevice(clock.sn, false);
    AppItemEditor card(AppDiyImage);
    card.setData(clock.sn, store()->getAppData(clock.sn, AppDiyImage, false));
    card.resize(600, 400);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QVERIFY(card.itemWidget());

    store()->stop();
    auto restart = qScopeGuard([] { store()->start(); });
    QTest::mouseClick(card.header()->switchButton(), Qt::LeftButton);
    auto edited = std::dynamic_pointer_cast<DiyImageData>(card.itemWidget()->data());
    QVERIFY(edited);
    edited->url = QStringLiteral("https://works.example/9");
    card.itemWidget()->updateData(MsgNone);

    QSignalSpy loaded(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice);
    DeviceSyncService::instance()->loadFromDevice(clock.sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    const QString picture = TikoraLocale::byteArrayToBase64("picture-of-the-load", "png");
    auto stored = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(clock.sn, AppDiyImage, false));
    QCOMPARE(stored->imageList.value(0).base64, picture);
    QVERIFY(!stored->enabled);

    store()->start();
    QTRY_VERIFY(store()->getAppData(clock.sn, AppDiyImage, false)->enabled);
    QTRY_COMPARE(std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(clock.sn, AppDiyImage, false))->url,
                 QString("https://works.example/9"));
    stored = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(clock.sn, AppDiyImage, false));
    QCOMPARE(stored->imageList.size(), 1);
    QCOMPARE(stored->imageList.at(0).index, 1);
    QCOMPARE(stored->imageList.at(0).base64, picture);
    QCOMPARE(stored->imageOrder, QList<int>{1});
}

QTEST_MAIN(tst_TikoraPanels)
#include "tst_tikorapanels.moc"
