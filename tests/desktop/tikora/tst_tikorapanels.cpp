// The desk clock module's side bar from its bundles (search, hidden entries, edit mode,
// selection), the content panel that opens their pages, and how the panels read.
#include "tikorapanelsfixture.h"

// Drives the side bar tree, its search box and the content panel through Qt Test, loading plugin
// bundles from disk and comparing what the widgets then show. A bundle folder becomes a top-level
// group whose actions are its child rows; hideItems and onSearch decide which rows stay shown, and
// choosing an action emits sigSelect with a NodeData that ConfigPanel::selectNode turns into a
// page. The tests load bundles before calling hideItems, and search or select after that. The
// hidden list lives in a stored setting that outlasts a tree, so tests that depend on it write it
// before building one.
class tst_TikoraPanels : public TikoraPanelsFixture
{
    Q_OBJECT

private slots:
    // Runs once before the first test, while init runs again ahead of every test function and
    // every data row.
    void initTestCase() { prepareCase(); }
    void init() { prepareFunction(); }

    void shippedBundlesReachTheirPages();
    void treeFromFixtureBundles();
    void treeSearchAndHiddenList_data();
    void treeSearchAndHiddenList();
    void treeEditModeChecks();
    void treeSelection();
    void searchBox();
    void contentPanelSelectsPages_data();
    void contentPanelSelectsPages();
    void panelsReadWell();
};

void tst_TikoraPanels::shippedBundlesReachTheirPages()
{
    const QDir bundles(QStringLiteral(TIKORA_BUNDLE_DIR));
    // Sorting by name fixes the load order, and load order is row order: the apps group must land
    // in row 0 and the settings group in row 1, as the indexes below assume.
    const QStringList folders = bundles.entryList({"*.taveloPlugin"}, QDir::Dirs, QDir::Name);
    QCOMPARE(folders.size(), 2);

    // Every interface language names the side bar's groups and entries in its own words; only
    // "DIY" stays as it is, and a word the language writes as English does (Spanish "General").
    const QList<QPair<QString, QString>> languages = {
        {"zh_CN", "应用管理"}, {"zh_HK", "應用管理"}, {"en_US", "App Management"}, {"de_DE", "App-Verwaltung"},
        {"ja_JP", "アプリ管理"}, {"pt_PT", "Gestão de aplicações"}, {"es_ES", "Gestión de aplicaciones"},
        {"ko_KR", "앱 관리"}};
    // Reference texts, read with a locale that names no language, so the manifests' own wording is
    // what shows.
    QStringList english;
    {
        CustomTreeView tree;
        for (const QString& folder : folders)
            tree.loadPlugin(bundles.filePath(folder), QStringLiteral("none"));
        english = shownRows(tree);
        english.removeAll(QStringLiteral("DIY"));
        // Two groups with four and two entries make eight rows; taking out "DIY" leaves seven. A
        // new entry in a shipped bundle changes this number.
        QCOMPARE(english.size(), 7);
    }
    // Tree and panel are built anew for each language, so no selection or text carries over from
    // the one before.
    for (const auto& [locale, appsName] : languages) {
        CustomTreeView tree;
        tree.init();
        for (const QString& folder : folders)
            tree.loadPlugin(bundles.filePath(folder), locale);
        tree.hideItems();
        QCOMPARE(tree.model()->rowCount(), 2);
        QCOMPARE(tree.model()->index(0, 0).data(CustomTreeView::UuidRole).toString(), kAppsGroup);
        QCOMPARE(tree.model()->index(0, 0).data().toString(), appsName);
        // English is skipped because its rows are expected to equal the reference texts.
        if (locale != QLatin1String("en_US")) {
            const QStringList rows = shownRows(tree);
            for (const QString& text : std::as_const(english)) {
                if (locale == QLatin1String("es_ES") && text == QLatin1String("General"))
                    continue;
                // The message names the locale and the leftover English text, since the loop would
                // otherwise hide which pair failed.
                QVERIFY2(!rows.contains(text), qPrintable(locale + QStringLiteral(" shows ") + text));
            }
        }

        ConfigPanel panel;
        // From here a selection in the tree is enough to switch the panel; the test never calls
        // the panel's selectNode itself.
        connect(&tree, &CustomTreeView::sigSelect, &panel, &ConfigPanel::selectNode);
        // Listed in the row order of the apps group. An entry's uuid is the group's uuid, a dot
        // and this name, and that uuid is what the panel's category is expected to follow.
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
            // The page title repeats the entry's translated text, which shows that the name
            // travels inside the selected node.
            QCOMPARE(panel.appConfigPanel()->parameterPanel()->titleBar()->categoryText(), action.data().toString());
        }
        // Here the settings page type equals the row number: row 0 gives type 0 and row 1 gives
        // type 1, so reordering those entries in the bundle breaks the match.
        for (int a = 0; a < 2; ++a) {
            tree.selectNode(actionIndex(tree, 1, a));
            QVERIFY(panel.appConfigPanel()->isHidden());
            QCOMPARE(int(panel.deviceSettingsPanel()->type()), a);
            QCOMPARE(panel.deviceSettingsPanel()->titleLabel()->text(), actionIndex(tree, 1, a).data().toString());
        }
        // A blank row would mean an entry that got neither a translated nor a manifest text.
        QVERIFY(!shownRows(tree).contains(QString()));
    }
}

void tst_TikoraPanels::treeFromFixtureBundles()
{
    CustomTreeView tree;
    // Four folders go in and two groups come out. The path with a trailing slash has to load like
    // the others.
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
    // The empty group stays in the model, so row numbers still count it, but the view does not
    // show it.
    QVERIFY(tree.isRowHidden(1, QModelIndex()));

    // Without an "On" icon the selected entry shows none.
    CustomTreeView::updateItem(tree.model(), actionIndex(tree, 0, 1), true);
    QVERIFY(!actionIndex(tree, 0, 1).data(Qt::DecorationRole).isValid());
    QCOMPARE(actionIndex(tree, 0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor("#00FFE6"));
    // Clearing the selected state brings the normal icon back, so the switch loses nothing.
    CustomTreeView::updateItem(tree.model(), actionIndex(tree, 0, 1), false);
    QVERIFY(actionIndex(tree, 0, 1).data(Qt::DecorationRole).isValid());
}

void tst_TikoraPanels::treeSearchAndHiddenList_data()
{
    // Columns are the stored hidden uuids, the search text and the rows expected in view, group
    // first. "Weather" is the text of test.alpha.three.
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("shown");

    const QStringList all{"Alpha Tools", "First", "Second", "Weather"};
    QTest::newRow("no search") << QStringList() << "" << all;
    // A match on an action keeps its group in view as well, since a child row cannot show under a
    // hidden parent. "sec" finds "Second", so case does not count.
    QTest::newRow("action text") << QStringList() << "sec" << QStringList{"Alpha Tools", "Second"};
    QTest::newRow("group name shows all its actions") << QStringList() << "ALPHA" << all;
    QTest::newRow("nothing matches") << QStringList() << "zzz" << QStringList();
    QTest::newRow("hidden twice") << QStringList{"test.alpha.two", "test.alpha.two"} << ""
                                  << QStringList{"Alpha Tools", "First", "Weather"};
    QTest::newRow("hidden stays hidden under a group match") << QStringList{"test.alpha.two"} << "alpha"
                                                             << QStringList{"Alpha Tools", "First", "Weather"};
    // Hiding the group's uuid alone takes its three actions out of view without their being
    // listed.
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
    // The search runs on top of the hidden list: a row has to pass both to appear.
    tree.onSearch(search);
    QCOMPARE(shownRows(tree), shown);
}

void tst_TikoraPanels::treeEditModeChecks()
{
    // The uuid is stored twice on purpose, to prove later that one check removes both copies.
    setHiddenSetting({"test.alpha.two", "test.alpha.two"});
    CustomTreeView tree;
    tree.init();
    tree.loadPlugin(fixture("alpha.taveloPlugin"), "en_US");
    tree.hideItems();
    tree.resize(320, 400);
    tree.show();
    // The clicks below use row rectangles, which are dependable once the view has been laid out
    // and shown.
    QVERIFY(QTest::qWaitForWindowExposed(&tree));

    tree.toggleEditMode(true);
    // Edit mode shows hidden entries too, so they can be checked again. The extra parentheses keep
    // the commas of the braced list from splitting the macro's arguments.
    QCOMPARE(shownRows(tree), (QStringList{"Alpha Tools", "First", "Second", "Weather"}));
    QCOMPARE(actionIndex(tree, 0, 1).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    // One hidden action out of three leaves the group checked.
    QCOMPARE(tree.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));

    const auto clickBox = [&tree](const QModelIndex& index) {
        const QRect row = tree.visualRect(index);
        // A click 40 pixels in from the row's left edge is what toggles the check; if the row's
        // layout moves the box, this offset must move with it.
        QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, QPoint(row.left() + 40, row.center().y()));
    };
    // One check removes every copy of the entry from the list.
    clickBox(actionIndex(tree, 0, 1));
    QCOMPARE(tree.hiddenItems(), QStringList());
    // The stored setting follows the click at once, without waiting for edit mode to end.
    QCOMPARE(hiddenSetting(), QStringList());

    // Unchecking the group hides it and every action; checking one action brings the group back.
    clickBox(tree.model()->index(0, 0));
    // Compared as sets because the order in which a group adds its uuids does not matter here.
    QCOMPARE(QSet<QString>(tree.hiddenItems().cbegin(), tree.hiddenItems().cend()),
             (QSet<QString>{"test.alpha", "test.alpha.one", "test.alpha.two", "test.alpha.three"}));
    clickBox(actionIndex(tree, 0, 0));
    QCOMPARE(tree.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // Checking "First" removes two uuids, its own and the group's. The group's has to go, or the
    // entry would stay hidden beneath it.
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
    // takeFirst also empties the spy, so the next count starts from zero again.
    auto first = selected.takeFirst().at(0).value<std::shared_ptr<NodeData>>();
    QCOMPARE(first->uuid, QString("test.alpha.one"));
    QCOMPARE(first->parent->uuid, QString("test.alpha"));
    QCOMPARE(first->parent->name, QString("Alpha Tools"));

    // Row 2 although "First" is hidden: indexes count model rows, and hiding a row does not shift
    // them.
    const QModelIndex weather = actionIndex(tree, 0, 2);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(weather).center());
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.takeFirst().at(0).value<std::shared_ptr<NodeData>>()->name, QString("Weather"));
    QCOMPARE(weather.data(Qt::ForegroundRole).value<QBrush>().color(), QColor("#00FFE6"));

    // The selected entry again, or a group, selects nothing; a group's click folds it.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(weather).center());
    const QModelIndex group = tree.model()->index(0, 0);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, tree.visualRect(group).center());
    // Zero covers both clicks, the repeated one on "Weather" and the one on the group.
    QCOMPARE(selected.size(), 0);
    QVERIFY(!tree.isExpanded(group));
}

void tst_TikoraPanels::searchBox()
{
    CustomSearchBox box;
    // The box has to be shown, because isVisible is false for a child of an unshown window
    // whatever its own state.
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
    // Still one: pressing the clear button emits clear and does not count as a click on the box.
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(cleared.size(), 1);
    QCOMPARE(box.searchText(), QString());
    QVERIFY(!box.clearButton()->isVisible());
    // With manual input off the field turns read-only.
    box.enableManuleInputSearchText(false);
    QVERIFY(box.lineEdit()->isReadOnly());
}

void tst_TikoraPanels::contentPanelSelectsPages_data()
{
    // "before" names an apps entry to select first, or is empty for a fresh panel. "category" and
    // "settingsType" are checked even when their page is hidden, where they keep their starting
    // value 0.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("appsShown");
    QTest::addColumn<bool>("settingsShown");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("settingsType");

    QTest::newRow("social") << "" << kAppsGroup << kAppsGroup + ".social_media" << true << false << 0 << 0;
    QTest::newRow("diy") << "" << kAppsGroup << kAppsGroup + ".diy" << true << false << 2 << 0;
    // Selecting "tool" first sets category 3; the unknown entry then shows the apps page but
    // leaves the 3 in place. Starting from 0 could not tell "kept" from "reset".
    QTest::newRow("unknown entry keeps category") << kAppsGroup + ".tool" << kAppsGroup << kAppsGroup + ".other"
                                                  << true << false << 3 << 0;
    QTest::newRow("about") << "" << kSettingsGroup << kSettingsGroup + ".about" << false << true << 0 << 1;
    // Uuids are matched by exact case, so this node selects nothing and both pages stay unhidden,
    // as in a new panel.
    QTest::newRow("letter case differs") << "" << kSettingsGroup.toUpper() << kSettingsGroup.toUpper() + ".ABOUT"
                                         << true << true << 0 << 0;
    // A group itself arrives with an empty parent uuid and changes no page.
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
    // isHidden is used because the panel is never shown here, which would make isVisible false for
    // both pages.
    QCOMPARE(!panel.appConfigPanel()->isHidden(), appsShown);
    QCOMPARE(!panel.deviceSettingsPanel()->isHidden(), settingsShown);
    QCOMPARE(int(panel.appConfigPanel()->category()), category);
    QCOMPARE(int(panel.deviceSettingsPanel()->type()), settingsType);
    // The title is checked where the apps page was really chosen. It takes the node's name even
    // for the unknown entry that keeps the old category.
    if (appsShown && !settingsShown)
        QCOMPARE(panel.appConfigPanel()->parameterPanel()->titleBar()->categoryText(), QString("Picked"));
}

void tst_TikoraPanels::panelsReadWell()
{
    const QString sn = "SN-READ";
    store()->addDevice(sn, false);
    QWidget window;
    // The window owns the tree through its parent pointer, so nothing deletes it here.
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
    // The device is added to the store above and set on the panel before any page opens.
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
                    // Cards without an editor, or hidden in the current category, have nothing to
                    // open.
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
            // The assignment sits inside the condition so that every retry measures the window
            // afresh, and a failure reports the last findings together with the entry's name.
            QTRY_VERIFY2((problems = Readability::problems(&window)).isEmpty(),
                         qPrintable(actionIndex(tree, group, a).data().toString() + ": " + problems.join("\n")));
        }
    }
}

// Supplies main with a QApplication, which widgets need. The moc include after it is required
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(tst_TikoraPanels)
#include "tst_tikorapanels.moc"
