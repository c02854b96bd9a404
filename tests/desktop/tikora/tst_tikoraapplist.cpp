// The desk clock module's app list and its cards: their order, visibility and drags, the
// category pages and their loads, the preview, and the cards' headers, editors and writes.
#include "tikorapanelsfixture.h"

// The rows of a _data slot each run with init() before them. Panels and cards are built on the
// stack per run, while the store, the locale and the sync service are shared singletons, so a test
// that writes to the store does it under a serial of its own.
class tst_TikoraAppList : public TikoraPanelsFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { prepareCase(); }
    void init() { prepareFunction(); }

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
};

void tst_TikoraAppList::listOrderKeepsEveryApp_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<IndexMap>("indexes");
    QTest::addColumn<QList<int>>("order");

    // Index 9 is missing and the last app has 10, one past the last position of ten cards. An
    // index therefore ranks a card and can't be used as its position in the layout.
    QTest::newRow("tools with a gap") << int(CategoryTools)
                                      << IndexMap{{300, 0}, {301, 1}, {302, 2}, {303, 3}, {304, 4}, {305, 5},
                                                        {306, 6}, {307, 7}, {308, 8}, {309, 10}}
                                      << QList<int>{300, 301, 302, 303, 304, 305, 306, 307, 308, 309};
    // 101 and 102 both have index 1, so both must stay and appear in type order; 105 with index 2
    // moves in front of 103 with index 3.
    QTest::newRow("schedule sharing an index") << int(CategorySchedule)
                                               << IndexMap{{100, 0}, {101, 1}, {102, 1}, {103, 3}, {104, 4}, {105, 2}}
                                               << QList<int>{100, 101, 102, 105, 103, 104};
    QTest::newRow("social reversed") << int(CategorySocial)
                                     << IndexMap{{0, 8}, {1, 7}, {2, 6}, {3, 5}, {4, 4}, {5, 3}, {6, 2}, {7, 1}, {8, 0}}
                                     << QList<int>{8, 7, 6, 5, 4, 3, 2, 1, 0};
}

void tst_TikoraAppList::listOrderKeepsEveryApp()
{
    QFETCH(int, category);
    QFETCH(IndexMap, indexes);
    QFETCH(QList<int>, order);

    // The cards must exist before the records arrive: createItemList builds them for the category,
    // and refreshData then only arranges them.
    AppParameterPanel list;
    list.createItemList(TikoraAppCategory(category));
    QList<std::shared_ptr<TikoraAppData>> records;
    for (auto it = indexes.cbegin(); it != indexes.cend(); ++it) {
        auto record = TikoraAppFactory::instance().createApp(TikoraAppType(it.key()));
        record->index = it.value();
        records << record;
    }
    // The records may come in an order unlike their indexes, as in the reversed row, where type 0
    // has index 8 and must end up last.
    list.refreshData("SN-ORDER", records);
    QList<int> shown;
    for (TikoraAppType type : list.order())
        shown << int(type);
    QCOMPARE(shown, order);
    // The layout holds the cards in the same order.
    auto* layout = list.scrollContent()->layout();
    // The cast relies on the leading layout items all being cards; another kind of widget put
    // among them would break this loop. Items after the last card aren't looked at.
    for (int i = 0; i < order.size(); ++i)
        QCOMPARE(static_cast<AppItemEditor*>(layout->itemAt(i)->widget())->type(), TikoraAppType(order.at(i)));
}

void tst_TikoraAppList::listVisibilityAndDragSwitches()
{
    AppParameterPanel list;
    list.createItemList(CategorySocial);
    // Hidden cards still count in the order: nine entries, although four of them are hidden below.
    QCOMPARE(list.order().size(), 9);
    // The list isn't shown in this test, so isVisible() would be false for every card. isHidden()
    // tells the cards that were kept out from those merely waiting for their parent.
    for (TikoraAppType type : {AppXiaohongshu, AppFacebook, AppX, AppDouyin})
        QVERIFY(list.card(type)->isHidden());
    // The locale is set before the list is built again, because the check is on the cards that the
    // new createItemList call makes.
    TikoraLocale::instance()->m_locale = QStringLiteral("zh_CN");
    list.createItemList(CategorySocial);
    QVERIFY(!list.card(AppDouyin)->isHidden());
    QVERIFY(list.dragEnabled());

    // Offline must reach both the list and its cards: the list takes the drops, while a card
    // starts the drag.
    list.setOffline(true);
    QVERIFY(!list.dragEnabled());
    QVERIFY(!list.card(AppWeibo)->dragEnabled());
    list.setOffline(false);
    QVERIFY(list.dragEnabled());

    // The DIY category is never reordered, and its drops go unhandled.
    list.createItemList(CategoryDiy);
    QVERIFY(!list.dragEnabled());
    // For the social category this same call switched dragging back on, so coming online must not
    // do so for a category that can't be reordered.
    list.setOffline(false);
    QVERIFY(!list.dragEnabled());
    QMimeData mime;
    mime.setData(kAppItemMimeType, "201");
    // The drop is handed straight to the content widget, without a running drag. At y = 0 it lands
    // at the very top, and the order compared below must still be the one the list was built with.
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

// The page listens to a store that answers for all categories, so a matching serial alone must not
// make it take an answer as its own.
void tst_TikoraAppList::categoryPageIgnoresOtherCategories()
{
    const QString sn = "SN-CATEGORY";
    AppConfigPanel page;
    QVERIFY(showToolsPage(page, sn));

    auto weather = store()->getAppData(sn, AppWeather, false);
    // The app has to be on, since the preview shows no app that is switched off; the factory
    // record alone would not prove that the press reached the preview.
    weather->enabled = true;
    store()->updateAppData(sn, weather, false);
    page.refreshData(sn);
    AppItemEditor* card = page.parameterPanel()->card(AppWeather);
    // A press at the far left misses both the arrow and the switch, so it only selects the app.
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
    // The veil over the switch is a child of the header, so isVisible() also needs the page itself
    // to be on screen.
    QVERIFY(card->header()->switchMask()->isVisible());
}

void tst_TikoraAppList::categoryPageRefreshesAfterItsLoads_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("loadedSn");
    QTest::addColumn<QList<int>>("modules");
    QTest::addColumn<int>("refreshes");
    const QString sn = QStringLiteral("SN-LOADS");
    // The module numbers follow the row names: 2 is social, 3 calendar, 4 tools, and 5 and 6 are
    // MQTT and pictures. A change to the SyncModule values would make these rows test something
    // else.
    QTest::newRow("tools, tools loaded") << int(CategoryTools) << sn << QList<int>{4} << 1;
    QTest::newRow("tools, social and calendar loaded") << int(CategoryTools) << sn << QList<int>{2, 3} << 0;
    // Both modules belong to the DIY category and come in one signal; the page must answer the
    // load once, not once for each module.
    QTest::newRow("DIY, MQTT and pictures loaded: once") << int(CategoryDiy) << sn << QList<int>{5, 6} << 1;
    QTest::newRow("social, everything loaded: once") << int(CategorySocial) << sn << QList<int>{0, 1, 2, 3, 4, 5, 6} << 1;
    QTest::newRow("schedule, calendar loaded") << int(CategorySchedule) << sn << QList<int>{3} << 1;
    // The right module for the wrong clock: the serial is compared as well as the category.
    QTest::newRow("tools, another clock's load") << int(CategoryTools) << QStringLiteral("SN-ELSE") << QList<int>{4} << 0;
}

void tst_TikoraAppList::categoryPageRefreshesAfterItsLoads()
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
    // The signal is emitted by hand, so no clock or network takes part. The count is read right
    // after it without a wait, which means that a refresh moved to a queued connection would be
    // counted as 0 here.
    emit DeviceSyncService::instance()->dataLoadedFromDevice(loadedSn, succeeded, {SyncModule::Config});
    QCOMPARE(queries.size(), refreshes);
    // In the rows without a refresh the spy is empty, and first() may not be called on an empty
    // list. Argument 1 of the signal is the category that was asked for.
    if (refreshes)
        QCOMPARE(queries.first().at(1).value<TikoraAppCategory>(), TikoraAppCategory(category));
}

void tst_TikoraAppList::localIpPreviewFollowsTheClock()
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
    // Another card is opened in between, so that the next press on the local IP card is a change
    // of app again and the preview has to fetch the address anew.
    QTest::mouseClick(page.parameterPanel()->card(AppWeather)->header(), Qt::LeftButton, {}, QPoint(5, 20));
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, QPoint(5, 20));
    // The address is kept apart from the shown app: it is already there while shownApp() is still
    // null because the app is off.
    QCOMPARE(page.previewPanel()->shownIp(), QString("10.0.0.9"));
    // The app is off, so the preview shows nothing of it; switched on, it shows.
    QVERIFY(!page.previewPanel()->shownApp());
    // The switch has to update the preview of the card that is already selected, with no second
    // press on its header.
    QTest::mouseClick(card->header()->switchButton(), Qt::LeftButton);
    QVERIFY(page.previewPanel()->shownApp());
    QCOMPARE(page.previewPanel()->shownApp()->type, AppLocalIp);

    // Offline, the address goes from the preview.
    page.setDeviceConnectState(sn, false);
    QCOMPARE(page.previewPanel()->shownIp(), QString());
    page.setDeviceConnectState(sn, true);
    // The address wasn't sent again, so it must come back from what the store kept. It may arrive
    // only after events have run.
    QTRY_COMPARE(page.previewPanel()->shownIp(), QString("10.0.0.9"));
}

void tst_TikoraAppList::cardHeaderAndVeil()
{
    // A card without an editor: no arrow, a header press only opens the app.
    AppItemEditor plain(AppLocalIp);
    QSignalSpy plainClicked(&plain, &AppItemEditor::clicked);
    QSignalSpy plainExpanded(&plain, &AppItemEditor::expaned);
    plain.resize(900, 60);
    plain.show();
    // The event goes to the header itself, not to the arrow, so the header decides by position
    // what a press means. On a card with an editor this same spot opens it.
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
    // The record is switched on before it is handed over, so a checked switch can only come from
    // the record.
    card.setData("SN-CARD", record);
    QVERIFY(card.header()->switchButton()->isChecked());
    // A null record keeps the one shown; the serial still changes.
    card.setData("SN-CARD-2", nullptr);
    // These are shared pointers, so the comparison demands the very same object and not an equal
    // copy.
    QCOMPARE(card.data(), record);
    QCOMPARE(card.sn(), QString("SN-CARD-2"));
    QVERIFY(card.header()->switchButton()->isChecked());

    // Offline while collapsed: the editor's veil waits hidden until the card opens.
    card.setOffline(true);
    QVERIFY(!card.mask()->isVisible());
    QVERIFY(card.header()->switchMask()->isVisible());
    // Away from the arrow a press still reports clicked while offline, but doesn't open the
    // editor.
    QTest::mouseClick(card.header(), Qt::LeftButton, {}, QPoint(5, 20));
    QCOMPARE(clicked.size(), 1);
    QCOMPARE(expanded.size(), 0);
    // Being offline doesn't keep a card from opening: the user can look at the settings, and only
    // the veil blocks editing.
    QTest::mouseClick(card.header(), Qt::LeftButton, {}, card.header()->arrow()->geometry().center());
    QCOMPARE(expanded.size(), 1);
    QVERIFY(card.itemWidget()->isVisible());
    QVERIFY(card.mask()->isVisible());
    // The veil lives in the editor's coordinates, so equal rectangles mean that it covers the
    // editor completely. It was switched on while the card was closed, so its size has to be set
    // on opening.
    QCOMPARE(card.mask()->geometry(), card.itemWidget()->rect());
    card.setOffline(false);
    QVERIFY(!card.mask()->isVisible());
    QVERIFY(!card.header()->switchMask()->isVisible());
}

void tst_TikoraAppList::cardsOpenTheirEditors_data()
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
    // The focus and the busy clock share one editor class, which takes its lists and captions from
    // the app type.
    QTest::newRow("focus clock") << "tool" << int(AppTomatoClock) << "ToolTomatoClockItemWidget";
    QTest::newRow("busy clock") << "tool" << int(AppBusyClock) << "ToolTomatoClockItemWidget";
    QTest::newRow("alarm") << "tool" << int(AppAlarm) << "ToolAlarmItemWidget";
    QTest::newRow("scoreboard") << "tool" << int(AppScoreboard) << "";
    QTest::newRow("battery") << "tool" << int(AppBattery) << "";
    QTest::newRow("local IP") << "tool" << int(AppLocalIp) << "";
}

void tst_TikoraAppList::cardsOpenTheirEditors()
{
    // The card that the module's content panel builds on its app's page opens that app's editor
    // (none for the plain tools); the weather editor's city field opens the city picker window.
    QFETCH(QString, page);
    QFETCH(int, type);
    QFETCH(QString, editor);
    ConfigPanel panel;
    // The node's id is the group and the page name joined by a dot. The page must be selected
    // first, because the card is then looked up in the list which that page builds.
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
    // A factory record is enough here, as the test is about which editor the card holds and not
    // about stored settings.
    card.setData("SN-CARD", TikoraAppFactory::instance().createApp(TikoraAppType(type)));
    // A plain tool has no editor widget, so the test must stop before the lines below use the
    // pointer.
    if (editor.isEmpty()) {
        QVERIFY(!card.itemWidget());
        QVERIFY(!card.header()->arrow()->iconVisible());
        return;
    }
    QVERIFY(card.itemWidget());
    // The name comes from the object's meta object. An editor class without Q_OBJECT would report
    // the name of its base class and fail here.
    QCOMPARE(QString(card.itemWidget()->metaObject()->className()), editor);
    QVERIFY(!card.itemWidget()->isVisible());
    QTest::mouseClick(card.header(), Qt::LeftButton, {}, card.header()->arrow()->geometry().center());
    QVERIFY(card.itemWidget()->isVisible());
    // The serial was given to the card while the editor was closed, so it must have been passed on
    // to the hidden editor.
    QCOMPARE(card.itemWidget()->sn(), QString("SN-CARD"));
    if (type == AppWeather) {
        auto* field = card.itemWidget()->findChild<CustomSearchBox*>();
        QVERIFY(field);
        QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(30, 10));
        // The picker is a window of its own but a descendant of the editor in the object tree,
        // which is how findChild reaches it.
        auto* picker = card.itemWidget()->findChild<SearchWindow*>();
        QVERIFY(picker);
        QVERIFY(picker->isVisible());
    }
}

void tst_TikoraAppList::autoScrollSteps_data()
{
    // Each row uses one of the two distances and sets the other to -1. A negative step scrolls up,
    // a positive one down.
    QTest::addColumn<int>("fromTop");
    QTest::addColumn<int>("fromBottom");
    QTest::addColumn<int>("step");

    // The step grows towards the edge: 1 pixel at a distance of 35, 3 at 10 and 5 at 0. Far from
    // both edges, as in the last row, it is 0.
    QTest::newRow("10 below the top") << 10 << -1 << -3;
    QTest::newRow("35 below the top") << 35 << -1 << -1;
    QTest::newRow("at the top edge") << 0 << -1 << -5;
    // Pixel rows run from 0 to height - 1, so a distance of 1 from the bottom is the last row
    // there is. The greatest step seen here is therefore 4, not the 5 of the top edge.
    QTest::newRow("last pixel row") << -1 << 1 << 4;
    QTest::newRow("middle") << 200 << -1 << 0;
}

void tst_TikoraAppList::autoScrollSteps()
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
    // Opening the editors makes the content taller than the list's 480 pixels; otherwise the
    // scroll bar would have no range. The plain tools have nothing to open and only take the
    // press.
    for (TikoraAppType type : list.order())
        QTest::mouseClick(list.card(type)->header(), Qt::LeftButton, {},
                          list.card(type)->header()->arrow()->geometry().center());
    QScrollBar* bar = list.scrollArea()->verticalScrollBar();
    // The new range is known only after the layout has run. Starting from the middle of more than
    // 100 leaves at least 50 pixels either way, so a step of up to 5 isn't cut off at an end.
    QTRY_VERIFY(bar->maximum() > 100);
    bar->setValue(bar->maximum() / 2);
    const int before = bar->value();
    const int height = list.scrollArea()->viewport()->height();
    const int y = fromBottom > 0 ? height - fromBottom : fromTop;

    QMimeData mime;
    mime.setData(kAppItemMimeType, "300");
    // Positions are in the content's coordinates, so the scrolled distance is added. With the bar
    // at 60, a point 10 below the visible top is at y = 70. The drag enters 200 below the top,
    // where nothing scrolls.
    QDragEnterEvent enter(QPoint(20, before + 200), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.scrollContent(), &enter);
    QDragMoveEvent move(QPoint(20, before + y), Qt::MoveAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(list.scrollContent(), &move);
    QCOMPARE(list.autoScrolling(), step != 0);
    // One step is made by hand instead of waiting for a timer. No events are processed between the
    // move and the comparison, so exactly this one step is measured.
    list.autoScroll();
    QCOMPARE(bar->value() - before, step);
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(list.scrollContent(), &leave);
    QVERIFY(!list.autoScrolling());
    // Leaving the list must stop the scrolling and also forget the place marked for the drop; -1
    // stands for no place.
    QCOMPARE(list.dropRow(), -1);
}

void tst_TikoraAppList::cardStartsItsDrag()
{
    // The platform runs no drag loop offscreen, so the drag ends at once; what it carried stays
    // on the card until the event loop deletes it.
    QApplication::setStartDragDistance(10);
    // Presses, moves by the distance and returns the drag found on the card, or null if none
    // began. The pointer must be used before the event loop runs again, since the drag is deleted
    // there.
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
    // A new card can't be dragged until setDragEnabled(true), however far the mouse moves.
    QVERIFY(!dragOf(card, 12));
    card.setDragEnabled(true);
    QVERIFY(!dragOf(card, 3));
    QDrag* drag = dragOf(card, 12);
    QVERIFY(drag);
    // Without a record the card has no app to name, so the payload is -1.
    QCOMPARE(drag->mimeData()->data(kAppItemMimeType), QByteArray("-1"));
    // The first drag has to be gone before the next one starts, or findChild could return the old
    // one with its old payload.
    QTRY_VERIFY(!card.findChild<QDrag*>());

    card.setData("SN-DRAG", TikoraAppFactory::instance().createApp(AppFeishu));
    drag = dragOf(card, 12);
    QVERIFY(drag);
    // With a record the payload is the app's type number as decimal text.
    QCOMPARE(drag->mimeData()->data(kAppItemMimeType), QByteArray("100"));
    // The pixmap may hold more pixels than the card has points. At a device pixel ratio of 2, a
    // card 900 wide gives an image of 1800 pixels, which counts as 900 here.
    QCOMPARE(drag->pixmap().deviceIndependentSize().toSize(), card.size());
    // The press was at (40, 20) in the header, but the image shows the whole card, so the point is
    // mapped to the card to keep the image under the pointer.
    QCOMPARE(drag->hotSpot(), card.header()->mapTo(&card, QPoint(40, 20)));
    // The image is the card at about 78 % opacity.
    QCOMPARE(drag->pixmap().toImage().pixelColor(card.width() / 2, 30).alpha(), 200);
}

// The card's switch and an editor's edit are queued to the store's thread while a load writes the
// clock's pictures in the caller's thread; the queued writes, run after the load's, change only
// their own fields and leave the load's picture list as the load wrote it.
void tst_TikoraAppList::queuedCardWritesKeepALoadsPictures()
{
    ConnectedClock clock;
    QVERIFY(clock.start("SN-LOST-UPDATE", nextAddress()));
    clock.sim.serveDeskClockContent(clock.sn);
    // The clock says that the app is off while the user switches it on below. The two disagree on
    // purpose, so the end state shows which write set which field.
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

    // With the store's thread stopped, the writes of the switch and of the editor stay in the
    // queue until start(), which fixes the order: first the load, then these two.
    store()->stop();
    // A failed check returns from the test early, and the guard then still restarts the shared
    // store for the tests after this one. On the normal path start() is called a second time.
    auto restart = qScopeGuard([] { store()->start(); });
    QTest::mouseClick(card.header()->switchButton(), Qt::LeftButton);
    // The editor's record is from before the load and doesn't have its picture. Writing this
    // record back as a whole would wipe the picture the load brings.
    auto edited = std::dynamic_pointer_cast<DiyImageData>(card.itemWidget()->data());
    QVERIFY(edited);
    edited->url = QStringLiteral("https://works.example/9");
    card.itemWidget()->updateData(MsgNone);

    QSignalSpy loaded(DeviceSyncService::instance(), &DeviceSyncService::dataLoadedFromDevice);
    DeviceSyncService::instance()->loadFromDevice(clock.sn);
    QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 15000);
    const QString picture = TikoraLocale::byteArrayToBase64("picture-of-the-load", "png");
    // The store's thread is still stopped, so this read shows the state between the two: the
    // load's picture is in, and the switch hasn't taken effect. value(0) gives an empty entry if
    // the list is empty, so a missing picture fails the comparison instead of crashing.
    auto stored = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(clock.sn, AppDiyImage, false));
    QCOMPARE(stored->imageList.value(0).base64, picture);
    QVERIFY(!stored->enabled);

    store()->start();
    // The switch and the edit are two separate writes, so each is waited for by its own field
    // before the pictures are checked.
    QTRY_VERIFY(store()->getAppData(clock.sn, AppDiyImage, false)->enabled);
    QTRY_COMPARE(std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(clock.sn, AppDiyImage, false))->url,
                 QString("https://works.example/9"));
    // Read anew, because the picture list has to be judged after both queued writes have run.
    stored = std::dynamic_pointer_cast<DiyImageData>(store()->getAppData(clock.sn, AppDiyImage, false));
    QCOMPARE(stored->imageList.size(), 1);
    QCOMPARE(stored->imageList.at(0).index, 1);
    QCOMPARE(stored->imageList.at(0).base64, picture);
    QCOMPARE(stored->imageOrder, QList<int>{1});
}

QTEST_MAIN(tst_TikoraAppList)
#include "tst_tikoraapplist.moc"
