/*
 * Drives the tool editor widgets with simulated clicks and checks the places a Save can reach: the
 * record given to the editor, the JSON posted to a simulated clock and, for weather, the request
 * made to a simulated cloud server. The test class keeps one clock, one cloud server and one city
 * database for the whole run, and initTestCase wires them into the application's singletons before
 * the other functions use them. Scripted answers outlive a test function, so a function that
 * changes one puts a success answer back. Request counts also grow through the run, so tests
 * compare them with a number taken just before the click.
 */
#include "privatehome.h"
#include "cityfixture.h"
#include "clocksimulator.h"
#include "cloudserver.h"
#include "windowreadability.h"

#include <apptheme.h>

#include <apiservice.h>
#include <citydatamanager.h>
#include <customsearchbox.h>
#include <devicesyncservice.h>
#include <loadingdialog.h>
#include <searchbox.h>
#include <searchresultlist.h>
#include <searchwindow.h>
#include <widgetcitysearchmodel.h>
#include <iconlabel.h>
#include <savebutton.h>
#include <switchbutton.h>
#include <tikoradatamanagercontroller.h>
#include <itemtextlabel.h>
#include <linklabel.h>
#include <tikoralocale.h>
#include <toolalarmdialog.h>
#include <toolalarmitemwidget.h>
#include <tooltomatoclockitemwidget.h>
#include <toolweatheritemwidget.h>
#include <toolworldclockitemwidget.h>
#include <tvcombobox.h>
#include <tvpushbutton.h>
#include <validatedinput.h>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QTimer>
#include <QToolButton>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTemporaryDir>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTest>
#include <QTimeEdit>
#include <QVBoxLayout>

// The tool editors: what a Save writes into the record and sends to the (loopback) clock, and
// how the clock's answer shows at the save button.
class tst_TikoraToolEditors : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs these slots in the order declared, with initTestCase first and cleanupTestCase
    // last. A slot ending in _data is not a test: it fills the table for the function of the same
    // name, which then runs once per row.
    void initTestCase();
    void saveSendsTheEdit_data();
    void saveSendsTheEdit();
    void timerLists_data();
    void timerLists();
    void timerSavesOnlyWhatIsChosen();
    void worldClockFormats();
    void resultsOfOthersIgnored();
    void parseHM_data();
    void parseHM();
    void alarmCardTexts_data();
    void alarmCardTexts();
    void alarmRepeatTexts_data();
    void alarmRepeatTexts();
    void alarmCardsAndLimit();
    void alarmEditsStayUntilSave();
    void alarmDialogRules();
    void weatherPickSaveAndClear();
    void weatherErrors();
    void weatherRepliesMatchTheirRequest();
    void weatherReadings();
    void weatherKeyHiddenInChina();
    void pickerPlacement_data();
    void pickerPlacement();
    void pickerOpensBesideTheField();
    void readable();
    void cleanupTestCase();

private:
    // Shared by the whole run, as is the cloud server, so their logs hold the requests of earlier
    // functions too.
    ClockSimulator m_clock;
    CloudServer m_cloud;
    // Declared before m_cities, whose paths lie inside it: members are destroyed in reverse order,
    // so the database goes before its folder is removed.
    QTemporaryDir m_cityDir;
    // Owned here. CityDataManager gets the bare pointer through setInstance(), so it has to be
    // withdrawn before this object dies.
    std::unique_ptr<CityDataManager> m_cities;
};

namespace {

// The simulated clock is connected under this number, and storedApp() looks the stored records up
// by it.
const QString kSn = QStringLiteral("SN-TOOLS");

// The one tool entry of a partial tools configuration.
QJsonObject toolEntry(const ClockSimulator::Request& request)
{
    const QJsonObject infos = QJsonDocument::fromJson(request.body).object().value("toolsInfos").toObject();
    // With no entry or several, the result is an empty object, so a save that sent other tools
    // along fails the callers' value comparisons. A body that is no JSON ends the same way, since
    // the null document yields an empty object.
    return infos.size() == 1 ? infos.begin()->toObject() : QJsonObject();
}

// Can give null; storeFactorySettings() checks for that and passes it on.
std::shared_ptr<TikoraAppData> storedApp(TikoraAppType type)
{
    return TikoraDataManagerController::instance()->getAppData(kSn, type, false);
}

// Stores the record of that type with the factory's settings, its place in the list and its
// switch kept: a function starts from them whatever an earlier one saved.
std::shared_ptr<TikoraAppData> storeFactorySettings(TikoraAppType type)
{
    const auto stored = storedApp(type);
    if (!stored)
        return nullptr;
    const auto fresh = TikoraAppFactory::instance().createApp(type);
    // The factory's JSON is the base and the stored values of five keys are laid over it, so
    // whatever else an earlier function saved falls back to the factory's value.
    QJsonObject json = fresh->toJson();
    const QJsonObject kept = stored->toJson();
    // A key missing from the stored JSON reads as undefined, and inserting an undefined value into
    // a QJsonObject removes the key.
    for (const char* key : {"category", "type", "name", "enabled", "index"})
        json.insert(QLatin1String(key), kept.value(QLatin1String(key)));
    fresh->fromJson(json);
    TikoraDataManagerController::instance()->updateAppData(kSn, fresh, false);
    // Asks the store again instead of returning `fresh`, so the test works with the record the
    // store hands out after the update.
    return storedApp(type);
}

// Sends the click to the inner push button, not to the ValidatedSaveButton around it, which also
// carries the status label the tests read.
void clickSave(ValidatedSaveButton* button)
{
    QTest::mouseClick(button->m_saveButton, Qt::LeftButton);
}

// Reads the texts in row order, without opening the popup. A position in the result is the index
// setCurrentIndex() takes: entry 2 of the world clock's list is "HH:MM AM/PM", and index 2 selects
// it.
QStringList entries(TvComboBox* box)
{
    QStringList texts;
    for (int i = 0; i < box->popup()->count(); ++i)
        texts << box->popup()->listWidget()->item(i)->text();
    return texts;
}

// Calls `open`, runs `act` on the alarm dialog once it shows (it runs its own modal loop, maybe
// inside `open`), then waits until it has closed.
bool runDialog(const std::function<void()>& open, const std::function<void(AlarmEditDialog*)>& act)
{
    bool done = false;
    // A timer is the way in because `open` may not return until the dialog closes, while the
    // dialog's own event loop still runs timers.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, act, &done] {
        // As long as no alarm dialog is the active modal widget, or it is not visible yet, nothing
        // happens and the timer tries again 10 ms later.
        auto* dialog = qobject_cast<AlarmEditDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before `act` runs: `act` may itself process events, and another timeout would
        // then start it a second time on the same dialog.
        poll->stop();
        poll->deleteLater();
        act(dialog);
        done = true;
    });
    poll->start();
    open();
    // If `open` returned only after the dialog closed, both conditions already hold. If it
    // returned at once, this wait runs the events the dialog needs. After 10 seconds the result is
    // false, which is why callers put the call in QVERIFY.
    return QTest::qWaitFor([&done] { return done && !QApplication::activeModalWidget(); }, 10000);
}

std::shared_ptr<ToolAlarmData> alarmRecord(const QList<ToolAlarmItem>& alarms)
{
    // A new record from the factory, not put into the store here. The cast would give null if the
    // factory's record for AppAlarm were of another type.
    auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(TikoraAppFactory::instance().createApp(AppAlarm));
    alarm->alarmList = alarms;
    return alarm;
}

// Takes the time as given, so tests can pass forms such as "7:5" or "later". Days count from
// Monday as 1, so the weekend is {6, 7}.
ToolAlarmItem alarmItem(const QString& time, const QString& mode = "daily", const QList<int>& days = {},
                        bool enable = true)
{
    ToolAlarmItem item;
    item.time = time;
    item.repeatMode = mode;
    item.repeatDays = days;
    item.enable = enable;
    return item;
}

} // namespace

void tst_TikoraToolEditors::initTestCase()
{
    // The store writes its data file; keep it out of the user's folders.
    usePrivateHome();
    TikoraDataManagerController::instance()->start();
    // Port 0 lets the system choose a free port. connectDevice() below reads the real one from
    // m_clock.port(), so listening has to come first.
    QVERIFY(m_clock.listen(QHostAddress("127.0.0.7"), 0));
    // The standing answers: saving and switching succeed until a test sets another answer for the
    // path.
    m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":200})");
    m_clock.setAnswer("POST /switchApp", 200, R"({"code":200})");
    DeviceSyncService::instance()->connectDevice(kSn, m_clock.host(), m_clock.port());
    // Started before its address is handed to the ApiService, so the service is never pointed at a
    // server that is not up.
    QVERIFY(m_cloud.start());
    QVERIFY(TikoraLocale::instance()->m_apiService.setBaseUrl(m_cloud.apiBase()));
    // The city picker searches the sample package, installed into a test folder.
    QVERIFY(CityFixture::makePackage(m_cityDir.filePath("Resources/citydata"), "1.0.0"));
    // The second path is the folder where the package was just made. The first is a separate
    // folder in the same temporary directory, so both vanish with it.
    m_cities = std::make_unique<CityDataManager>(m_cityDir.filePath("Tavelo/Tikora/citydata"),
                                                 m_cityDir.filePath("Resources/citydata"));
    CityDataManager::setInstance(m_cities.get());
}

void tst_TikoraToolEditors::cleanupTestCase()
{
    // Withdraws the bare pointer while m_cities still exists. Otherwise the manager would keep an
    // instance that is deleted together with the test object.
    CityDataManager::setInstance(nullptr);
}

void tst_TikoraToolEditors::saveSendsTheEdit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonObject>("expected");
    // The list shows "HH:MM AM/PM", but the record and the clock use "HH:MM AP", so the row
    // expects the stored form.
    QTest::newRow("world clock 12-hour") << int(AppWorldClock) << QJsonObject{{"timeFormat", "HH:MM AP"}};
    // Entry 2 of both lists: 25 from 10, 15, 25 and 15 from 5, 10, 15. Minutes travel as strings,
    // not as numbers.
    QTest::newRow("focus clock") << int(AppTomatoClock) << QJsonObject{{"focusTime", "25"}, {"relaxTime", "15"}};
    // Entry 2 of 30, 45, 60 and entry 0 of 5, 10, 15.
    QTest::newRow("busy clock") << int(AppBusyClock) << QJsonObject{{"focusTime", "60"}, {"relaxTime", "5"}};
    // The dialog's 6:05 PM is sent as 18:05. The weekend rule brings days 6 and 7 with it, and the
    // alarm is off because the test flips its card's switch before saving.
    QTest::newRow("alarm") << int(AppAlarm) << QJsonObject{{"alarmList", QJsonArray{QJsonObject{
                                                   {"time", "18:05"}, {"enable", false}, {"repeatMode", "weekend"},
                                                   {"repeatDays", QJsonArray{6, 7}}}}}};
}

// Each row passes through three stages: an edit made in the widget, a Save the clock accepts, and
// a second Save it refuses. The switch below prepares the editor for the row's type, and the rest
// of the function works on the common base class and the save button.
void tst_TikoraToolEditors::saveSendsTheEdit()
{
    QFETCH(int, type);
    QFETCH(QJsonObject, expected);
    // The starting selections checked below are the factory's, so the row needs a reset record,
    // not what an earlier save left. A null record ends the row before an editor is made.
    const auto app = storeFactorySettings(TikoraAppType(type));
    QVERIFY(app);

    AppBaseItemWidget* editor = nullptr;
    ValidatedSaveButton* save = nullptr;
    switch (type) {
    case AppWorldClock: {
        auto* clock = new ToolWorldClockItemWidget;
        clock->setData(kSn, app);
        QCOMPARE(clock->formatBox()->getCurrentIndex(), 0); // the factory's "HH:MM"
        clock->formatBox()->setCurrentIndex(2);
        QCOMPARE(clock->formatBox()->getCurrentText(), QString("HH:MM AM/PM"));
        editor = clock;
        save = clock->saveButton();
        break;
    }
    case AppTomatoClock:
    case AppBusyClock: {
        auto* tomato = new ToolTomatoClockItemWidget(TikoraAppType(type));
        tomato->setData(kSn, app);
        // The factory's phases are entries of the lists.
        QCOMPARE(tomato->focusList()->getCurrentText(), QString(type == AppBusyClock ? "45 Min" : "15 Min"));
        QCOMPARE(tomato->restList()->getCurrentText(), QString(type == AppBusyClock ? "10 Min" : "5 Min"));
        // The new choices differ from the factory's 15 and 5 or 45 and 10 minutes in both lists,
        // so a Save that sent the old values could not pass.
        tomato->focusList()->setCurrentIndex(2);
        tomato->restList()->setCurrentIndex(type == AppBusyClock ? 0 : 2);
        editor = tomato;
        save = tomato->saveButton();
        break;
    }
    case AppAlarm: {
        auto* alarm = new ToolAlarmItemWidget;
        alarm->setData(kSn, app);
        editor = alarm;
        save = alarm->saveButton();
        break;
    }
    }
    // The editors are made without a parent, so this pointer deletes whichever one was chosen,
    // also when a later check fails and returns.
    QScopedPointer<AppBaseItemWidget> owner(editor);
    editor->show();
    if (type == AppAlarm) {
        auto* alarm = static_cast<ToolAlarmItemWidget*>(editor);
        QVERIFY(runDialog([alarm] { QTest::mouseClick(alarm->addButton(), Qt::LeftButton); },
                          [](AlarmEditDialog* dialog) {
                              // Hours are listed from 1 to 12, so position 5 is 6. Minutes start
                              // at 00, so there position and value are the same. The repeat button
                              // at position 2 is the weekend rule, which needs no weekday picked.
                              dialog->hourBox()->setCurrentIndex(5);   // 6
                              dialog->minuteBox()->setCurrentIndex(5); // 05
                              dialog->amPmBox()->setCurrentIndex(1);   // PM
                              dialog->repeatButtons().at(2)->setChecked(true);
                              QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
                          }));
        QCOMPARE(alarm->alarms().size(), 1);
        // A new alarm is switched on, so one click turns it off, and the clock must receive
        // `enable` as false.
        alarm->cards().at(0)->enableSwitch()->click();
    }

    // Saved: the record changes, the clock gets the whole tool entry, the button shows the answer.
    const int before = m_clock.count("POST /setToolsConfig");
    clickSave(save);
    // The request travels over a socket and needs the event loop, so the count is polled. Once it
    // has risen by one, the last request in the log is the one from this click.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), before + 1, 10000);
    const QJsonObject entry = toolEntry(m_clock.requests("POST /setToolsConfig").last());
    // Compares the row's own keys and leaves other fields of the entry alone; `enable` is checked
    // for presence only.
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(entry.value(it.key()), it.value());
    QVERIFY(entry.contains("enable"));
    QTRY_COMPARE_WITH_TIMEOUT(save->statusLabel()->iconPath(), QString(":/resource/images/success.svg"), 10000);
    QCOMPARE(save->statusLabel()->text(), QString());

    // The store has the edit too.
    QTRY_COMPARE(storedApp(TikoraAppType(type))->toJson(), app->toJson());

    // Refused: the clock's message is shown as an error.
    m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":500,"message":"busy now"})");
    // Runs on every way out. A failed check returns from the function at once, and later rows
    // would otherwise still meet the refusing clock.
    const auto answerAgain = qScopeGuard([this] { m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":200})"); });
    clickSave(save);
    // The label still shows the success icon of the first Save, so waiting for the alert icon is
    // what tells the second answer from the first.
    QTRY_COMPARE_WITH_TIMEOUT(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"), 10000);
    QCOMPARE(save->statusLabel()->text(), QString("busy now"));
}

void tst_TikoraToolEditors::timerLists_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("focusCaption");
    QTest::addColumn<QStringList>("focus");
    QTest::addColumn<QString>("restCaption");
    QTest::addColumn<QStringList>("rest");
    QTest::addColumn<QString>("page");
    // `page` joins the help page and its anchor with a '#'; the test takes the two apart again.
    QTest::newRow("focus clock") << int(AppTomatoClock) << "专注" << QStringList{"10 Min", "15 Min", "25 Min"} << "放松"
                                 << QStringList{"5 Min", "10 Min", "15 Min"} << "tools/guide.html#focus-clock";
    QTest::newRow("busy clock") << int(AppBusyClock) << "BUSY" << QStringList{"30 Min", "45 Min", "60 Min"} << "REST"
                                << QStringList{"5 Min", "10 Min", "15 Min"} << "tools/guide.html#busy-clock";
}

void tst_TikoraToolEditors::timerLists()
{
    QFETCH(int, type);
    QFETCH(QString, focusCaption);
    QFETCH(QStringList, focus);
    QFETCH(QString, restCaption);
    QFETCH(QStringList, rest);
    QFETCH(QString, page);
    // No setData() here: captions, entries and help link follow from the type alone. Without a
    // record neither phase is known, so the list has no selection and its index is -1.
    ToolTomatoClockItemWidget editor{TikoraAppType(type)};
    QCOMPARE(editor.focusCaption()->text(), focusCaption);
    QCOMPARE(editor.restCaption()->text(), restCaption);
    QCOMPARE(entries(editor.focusList()), focus);
    QCOMPARE(entries(editor.restList()), rest);
    QCOMPARE(editor.focusList()->getCurrentIndex(), -1);
    // section() cuts at the '#': "tools/guide.html#focus-clock" gives "tools/guide.html" as part 0
    // and "focus-clock" as part 1. Each part is looked for on its own in the label's text.
    QVERIFY(editor.helpLink()->text().contains(QUrl(page).toString(QUrl::FullyEncoded).section('#', 0, 0)));
    // Accepts the anchor percent-encoded or plain. For the anchors in the table the two forms are
    // equal, since letters and hyphens are not encoded.
    QVERIFY(editor.helpLink()->text().contains(QUrl::toPercentEncoding(page.section('#', 1), "", "#"))
            || editor.helpLink()->text().contains(page.section('#', 1)));
}

void tst_TikoraToolEditors::timerSavesOnlyWhatIsChosen()
{
    // Never given a record: Save does nothing.
    ToolTomatoClockItemWidget fresh(AppTomatoClock);
    // dataChanged accompanies a Save that goes through, so a count of zero shows that the click
    // ended before that.
    QSignalSpy freshChanged(&fresh, &AppBaseItemWidget::dataChanged);
    fresh.focusList()->setCurrentIndex(1);
    clickSave(fresh.saveButton());
    QCOMPARE(freshChanged.size(), 0);

    // 20 minutes is no entry: that list stays unselected and its value is sent unchanged.
    const auto app = std::dynamic_pointer_cast<ToolTomatoClcokData>(storedApp(AppTomatoClock));
    // 20 is not among 10, 15, 25, but 10 is among 5, 10, 15, so one record shows both cases side
    // by side.
    app->busyDuration = 20;
    app->restDuration = 10;
    ToolTomatoClockItemWidget editor(AppTomatoClock);
    editor.setData(kSn, app);
    QCOMPARE(editor.focusList()->getCurrentIndex(), -1);
    QCOMPARE(editor.restList()->getCurrentText(), QString("10 Min"));
    const int before = m_clock.count("POST /setToolsConfig");
    clickSave(editor.saveButton());
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), before + 1, 10000);
    const QJsonObject entry = toolEntry(m_clock.requests("POST /setToolsConfig").last());
    // The clock expects minutes as JSON strings, so the comparison is with "20" and not with the
    // number 20.
    QCOMPARE(entry.value("focusTime"), QJsonValue("20"));
    QCOMPARE(entry.value("relaxTime"), QJsonValue("10"));
    // A choice clears the answer shown.
    QTRY_COMPARE_WITH_TIMEOUT(editor.saveButton()->statusLabel()->iconPath(), QString(":/resource/images/success.svg"),
                              10000);
    // Going from -1 to 0 is a real change of selection. The label is cleared within this call, so
    // the next line can compare without waiting.
    editor.focusList()->setCurrentIndex(0);
    QCOMPARE(editor.saveButton()->statusLabel()->iconPath(), QString());
}

void tst_TikoraToolEditors::worldClockFormats()
{
    ToolWorldClockItemWidget editor;
    QCOMPARE(entries(editor.formatBox()), (QStringList{"HH:MM", "HH:MM:SS", "HH:MM AM/PM"}));
    QCOMPARE(editor.formatBox()->getCurrentIndex(), -1);
    // The record comes straight from the factory and the serial number is not a connected one, so
    // these checks concern just the widget and the record.
    auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(TikoraAppFactory::instance().createApp(AppWorldClock));
    clock->format = "HH:MM AP";
    editor.setData("SN-NOT-CONNECTED", clock);
    QCOMPARE(editor.formatBox()->getCurrentText(), QString("HH:MM AM/PM"));

    // A format that is none of the three: nothing selected, and Save does nothing until a pick.
    ToolWorldClockItemWidget other;
    // Changes the same record object and gives it to a second editor; the first has already been
    // checked and is not used again.
    clock->format = "hh-mm";
    other.setData("SN-NOT-CONNECTED", clock);
    QCOMPARE(other.formatBox()->getCurrentIndex(), -1);
    QSignalSpy changed(&other, &AppBaseItemWidget::dataChanged);
    clickSave(other.saveButton());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(clock->format, QString("hh-mm"));
    other.formatBox()->setCurrentIndex(1);
    clickSave(other.saveButton());
    QCOMPARE(changed.size(), 1);
    // The test reads its own pointer: Save writes into the very record that setData() received,
    // not into a copy.
    QCOMPARE(clock->format, QString("HH:MM:SS"));
}

void tst_TikoraToolEditors::resultsOfOthersIgnored()
{
    // Only the editor of that clock and that app type shows a save result.
    ToolTomatoClockItemWidget focus(AppTomatoClock);
    ToolTomatoClockItemWidget busy(AppBusyClock);
    focus.setData(kSn, storedApp(AppTomatoClock));
    busy.setData(kSn, storedApp(AppBusyClock));
    DeviceSyncService* sync = DeviceSyncService::instance();
    // The results are emitted by the test itself, with no clock involved. Sender and editors live
    // in one thread, so the slots have run by the time emit returns and plain comparisons are
    // enough.
    emit sync->appSaveResult("SN-OTHER", CategoryTools, AppTomatoClock, false, "other clock");
    emit sync->appSaveResult(kSn, CategoryTools, AppBusyClock, false, "busy only");
    // Still empty after two results: the first carries another serial number, the second the right
    // number but another app type.
    QCOMPARE(focus.saveButton()->statusLabel()->text(), QString());
    QCOMPARE(busy.saveButton()->statusLabel()->text(), QString("busy only"));
    emit sync->appSaveResult(kSn, CategoryTools, AppTomatoClock, false, "focus only");
    QCOMPARE(focus.saveButton()->statusLabel()->text(), QString("focus only"));
    QCOMPARE(focus.saveButton()->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
}

void tst_TikoraToolEditors::parseHM_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    QTest::newRow("short parts") << "7:5" << 7 << 5;
    QTest::newRow("midnight") << "00:00" << 0 << 0;
    QTest::newRow("last minute") << "23:59" << 23 << 59;
    // Each part is bounded on its own: 24 becomes 23 and 75 becomes 59. In the next row -1 is
    // raised to 0 and the 30 minutes stay.
    QTest::newRow("too large, bounded") << "24:75" << 23 << 59;
    QTest::newRow("negative hour") << "-1:30" << 0 << 30;
    // Without exactly one colon nothing is split, and both parts are 0 even if the digits would
    // make sense, as in "0730" or "7:30:00".
    QTest::newRow("no colon") << "0730" << 0 << 0;
    QTest::newRow("two colons") << "7:30:00" << 0 << 0;
    QTest::newRow("letters") << "ab:cd" << 0 << 0;
    // A part that cannot be read counts as 0 while the other one is kept. The same goes for
    // 99999999999, which is beyond the int limit of 2147483647.
    QTest::newRow("empty hour") << ":30" << 0 << 30;
    QTest::newRow("beyond int") << "99999999999:1" << 0 << 1;
}

void tst_TikoraToolEditors::parseHM()
{
    QFETCH(QString, text);
    QFETCH(int, hour);
    QFETCH(int, minute);
    // parseHM() never gives a negative part, so an output it forgot to write would show up as -5.
    int h = -5;
    int m = -5;
    ::parseHM(text, h, m);
    QCOMPARE(h, hour);
    QCOMPARE(m, minute);
}

void tst_TikoraToolEditors::alarmCardTexts_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("amPm");
    QTest::addColumn<QList<int>>("positions"); // hour, minute, AM/PM in the dialog
    QTest::addColumn<QString>("confirmed");
    // The hour position is the 12-hour number minus 1, the minute position is the minute itself,
    // and AM is 0: 7:05 AM opens at 6, 5, 0. The card pads only the minute, while confirming
    // writes both parts with two digits.
    QTest::newRow("7:5") << "7:5" << "7 : 05" << "AM" << QList<int>{6, 5, 0} << "07:05";
    // Hour 0 is 12 AM, the last of the twelve hour entries, so position 11; confirmed, it goes
    // back to 00 and not to 12.
    QTest::newRow("midnight") << "00:00" << "12 : 00" << "AM" << QList<int>{11, 0, 0} << "00:00";
    // Hour 12 keeps its number and becomes PM, so it must not be written back as 24 or 00.
    QTest::newRow("noon half") << "12:30" << "12 : 30" << "PM" << QList<int>{11, 30, 1} << "12:30";
    // 23 minus 12 is 11, found at position 10, with PM at position 1.
    QTest::newRow("last minute") << "23:59" << "11 : 59" << "PM" << QList<int>{10, 59, 1} << "23:59";
    // Text that is no time is read as 00:00, so confirming the unchanged dialog replaces it with
    // that time.
    QTest::newRow("unreadable") << "later" << "12 : 00" << "AM" << QList<int>{11, 0, 0} << "00:00";
}

void tst_TikoraToolEditors::alarmCardTexts()
{
    QFETCH(QString, time);
    QFETCH(QString, shown);
    QFETCH(QString, amPm);
    QFETCH(QList<int>, positions);
    QFETCH(QString, confirmed);
    const auto record = alarmRecord({alarmItem(time, "daily", {}, false)});
    ToolAlarmItemWidget editor;
    editor.setData("SN-NOT-CONNECTED", record);
    editor.show();
    QCOMPARE(editor.cards().size(), 1);
    AlarmCard* card = editor.cards().at(0);
    QCOMPARE(card->timeLabel()->text(), shown);
    QCOMPARE(card->amPmLabel()->text(), amPm);

    // The dialog opens at the same time; confirming it unchanged writes the two-digit form and
    // leaves a switched-off alarm off.
    QList<int> opened;
    QVERIFY(runDialog([&] { card->editButton()->click(); },
                      [&opened](AlarmEditDialog* dialog) {
        // Collected here and compared after the dialog has closed: a failed check in this lambda
        // would return from it before the confirm click.
        opened = {dialog->hourBox()->getCurrentIndex(), dialog->minuteBox()->getCurrentIndex(),
                  dialog->amPmBox()->getCurrentIndex()};
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    QCOMPARE(opened, positions);
    QCOMPARE(editor.alarms().at(0).time, confirmed);
    QCOMPARE(editor.alarms().at(0).enable, false);
}

void tst_TikoraToolEditors::alarmRepeatTexts_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QList<int>>("days");
    QTest::addColumn<QString>("text");
    QTest::newRow("daily") << "en_US" << "daily" << QList<int>{} << "永久（每天）";
    QTest::newRow("workday") << "en_US" << "workday" << QList<int>{} << "工作日（周一至周五）";
    QTest::newRow("weekend") << "en_US" << "weekend" << QList<int>{} << "非工作日（周六、周日）";
    // Modes are compared with their case. "Workday" is not "workday", so the text falls back to
    // daily and the stored day 1 plays no part.
    QTest::newRow("another case is daily") << "en_US" << "Workday" << QList<int>{1} << "永久（每天）";
    // The names follow the stored order, 3 before 1, and outside zh_CN they are the bare
    // characters without the prefix seen in the next row.
    QTest::newRow("custom in stored order") << "en_US" << "custom" << QList<int>{3, 1} << "三 一";
    QTest::newRow("custom, Chinese") << "zh_CN" << "custom" << QList<int>{1, 3, 5} << "周一 周三 周五";
    // Days 0 and 8 lie outside 1 to 7 and are left out. With no day remaining, the card shows the
    // plain word for custom, as it does for an empty list.
    QTest::newRow("custom, days out of range") << "zh_CN" << "custom" << QList<int>{0, 8} << "自定义";
    QTest::newRow("custom, no day") << "en_US" << "custom" << QList<int>{} << "自定义";
}

void tst_TikoraToolEditors::alarmRepeatTexts()
{
    QFETCH(QString, locale);
    QFETCH(QString, mode);
    QFETCH(QList<int>, days);
    QFETCH(QString, text);
    const QString before = TikoraLocale::instance()->m_locale;
    TikoraLocale::instance()->m_locale = locale;
    ToolAlarmItemWidget editor;
    editor.setData("SN-NOT-CONNECTED", alarmRecord({alarmItem("07:00", mode, days)}));
    // Restored before the check, so a failing row cannot hand its locale to the next one. The
    // label's text was already made inside setData().
    TikoraLocale::instance()->m_locale = before;
    QCOMPARE(editor.cards().at(0)->repeatLabel()->text(), text);
}

void tst_TikoraToolEditors::alarmCardsAndLimit()
{
    ToolAlarmItemWidget editor;
    // Without a record: no cards, and the add button opens nothing.
    editor.addButton()->click();
    // Gives a dialog that opens through a queued call or a timer the chance to appear; checking
    // right after the click could miss it.
    QTest::qWait(50);
    QVERIFY(!QApplication::activeModalWidget());

    // Five alarms (more than the clock's three) all show, two to a row, and nothing can be added.
    editor.setData("SN-NOT-CONNECTED", alarmRecord(QList<ToolAlarmItem>(5, alarmItem("06:00"))));
    const QList<AlarmCard*> cards = editor.cards();
    QCOMPARE(cards.size(), 5);
    QList<int> rows;
    for (AlarmCard* card : cards) {
        int index = -1, row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        // Finds the grid that holds the card by asking every grid layout in the editor; indexOf()
        // gives -1 for a layout without it.
        for (QGridLayout* g : editor.findChildren<QGridLayout*>()) {
            index = g->indexOf(card);
            if (index >= 0) {
                g->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
                break;
            }
        }
        // Packs row and column into one number, so the third card, at row 1 and column 0, gives
        // 10. A card found in no grid would give -11 and fail the comparison.
        rows << row * 10 + column;
    }
    QCOMPARE(rows, (QList<int>{0, 1, 10, 11, 20}));
    // isHidden() tells whether the widget itself is hidden. The editor has not been shown yet, so
    // isVisible() would be false for every child and prove nothing.
    QVERIFY(editor.addButton()->isHidden());
    QVERIFY(editor.emptyHint()->isHidden());

    // Three: still full; deleting one lets the add button back; none shows the hint.
    editor.setData("SN-NOT-CONNECTED", alarmRecord(QList<ToolAlarmItem>(3, alarmItem("06:00"))));
    QVERIFY(editor.addButton()->isHidden());
    editor.cards().at(0)->deleteButton()->click();
    // Polled, because the clicked button sits on the card being removed, and the removal may
    // finish after click() has returned.
    QTRY_COMPARE(editor.cards().size(), 2);
    QVERIFY(!editor.addButton()->isHidden());
    QVERIFY(editor.emptyHint()->isHidden());
    editor.setData("SN-NOT-CONNECTED", alarmRecord({}));
    QVERIFY(!editor.emptyHint()->isHidden());
    QVERIFY(!editor.addButton()->isHidden());

    // The edit and delete buttons show while the mouse is over the card.
    editor.setData("SN-NOT-CONNECTED", alarmRecord({alarmItem("06:00")}));
    editor.show();
    AlarmCard* card = editor.cards().at(0);
    QVERIFY(card->editButton()->isHidden());
    // Enter and leave are sent as events, so the result does not depend on where the desktop
    // places the window or the pointer.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), card->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(card, &enter);
    QVERIFY(!card->editButton()->isHidden() && !card->deleteButton()->isHidden());
    // Moves the real pointer off the card too, so that the leave event and the actual position
    // agree.
    QCursor::setPos(card->mapToGlobal(QPoint(-50, -50)));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(card, &leave);
    QVERIFY(card->editButton()->isHidden() && card->deleteButton()->isHidden());
}

void tst_TikoraToolEditors::alarmEditsStayUntilSave()
{
    // Switching, adding and deleting change the editor's list, not the shared record: the app
    // card's own switch stores the record and must not store alarms the clock was never sent.
    const auto record = alarmRecord({alarmItem("06:00"), alarmItem("07:00")});
    const QJsonObject original = record->toJson();
    ToolAlarmItemWidget editor;
    editor.setData("SN-NOT-CONNECTED", record);
    editor.show();
    // Puts an answer on the button first; without it, the empty icon path checked below would hold
    // even if the switch cleared nothing.
    editor.saveButton()->showSuccess(QString());
    AlarmCard* first = editor.cards().at(0);
    first->enableSwitch()->click();
    QCOMPARE(editor.alarms().at(0).enable, false);
    QCOMPARE(editor.saveButton()->statusLabel()->iconPath(), QString()); // emptied
    QCOMPARE(editor.cards().at(0), first);                               // not rebuilt
    editor.cards().at(1)->deleteButton()->click();
    QTRY_COMPARE(editor.alarms().size(), 1);
    QVERIFY(runDialog([&] { editor.addButton()->click(); },
                      [](AlarmEditDialog* dialog) { QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton); }));
    QCOMPARE(editor.alarms().size(), 2);
    QCOMPARE(editor.alarms().at(1).enable, true); // a new alarm starts switched on
    // Compares the whole JSON after a switch, a deletion and an addition, so a change to any field
    // that toJson() writes would show.
    QCOMPARE(record->toJson(), original);

    // Cancel changes nothing.
    QVERIFY(runDialog([&] { editor.addButton()->click(); },
                      [](AlarmEditDialog* dialog) { QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton); }));
    QCOMPARE(editor.alarms().size(), 2);

    // Save writes the list into the record.
    clickSave(editor.saveButton());
    QCOMPARE(record->alarmList.size(), 2);
    QCOMPARE(record->alarmList.at(0).enable, false);
    // This is the added alarm with the time the dialog starts from. The record's own 07:00 alarm
    // was deleted further up.
    QCOMPARE(record->alarmList.at(1).time, QString("07:00"));

    // A reload while the dialog is open: the edit of the old list is dropped.
    const auto reloaded = alarmRecord({alarmItem("09:00")});
    QVERIFY(runDialog([&] { editor.cards().at(0)->editButton()->click(); },
                      [&](AlarmEditDialog* dialog) {
        // Runs inside the open dialog's event loop, so the confirm click meets a list other than
        // the one the dialog was opened for. Hour position 0 stands for 1, so an edit applied to
        // the new list would change its 09:00.
        editor.setData("SN-NOT-CONNECTED", reloaded);
        dialog->hourBox()->setCurrentIndex(0);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    QCOMPARE(editor.alarms().size(), 1);
    QCOMPARE(editor.alarms().at(0).time, QString("09:00"));
}

void tst_TikoraToolEditors::alarmDialogRules()
{
    // Custom needs a weekday; any other rule does not. Days picked under custom stay with a
    // preset rule, whose JSON sends the preset days.
    ToolAlarmItemWidget editor;
    // The capital letter is on purpose: modes are case-sensitive, so this one is not taken as
    // "custom" although it carries a day.
    const auto record = alarmRecord({alarmItem("07:00", "Custom", {2})});
    editor.setData("SN-NOT-CONNECTED", record);
    editor.show();
    QVERIFY(runDialog([&] { editor.cards().at(0)->editButton()->click(); },
                      [](AlarmEditDialog* dialog) {
        // Another case of "custom" preselects the first rule, and its day row is hidden.
        QVERIFY(dialog->repeatButtons().at(0)->isChecked());
        QVERIFY(dialog->weekdayRow()->isHidden());
        // Day 2 sits at position 1. It is not selected, since days are taken over only for a mode
        // read as "custom".
        QVERIFY(!dialog->weekdayTags().at(1)->isSelected());
        // Position 3 is the custom rule. It brings the weekday row into view and, with no day
        // selected yet, blocks the confirm button.
        dialog->repeatButtons().at(3)->setChecked(true);
        QVERIFY(!dialog->weekdayRow()->isHidden());
        QVERIFY(!dialog->confirmButton()->isEnabled());
        // Friday is clicked before Monday, so the {1, 5} expected below also shows that the days
        // come out in week order and not in click order.
        QTest::mouseClick(dialog->weekdayTags().at(4), Qt::LeftButton);
        QTest::mouseClick(dialog->weekdayTags().at(0), Qt::LeftButton);
        QVERIFY(dialog->confirmButton()->isEnabled());
        QTest::mouseClick(dialog->weekdayTags().at(0), Qt::RightButton); // left button only
        QVERIFY(dialog->weekdayTags().at(0)->isSelected());
        // The workday rule. Both days remain selected underneath, but the button no longer depends
        // on them.
        dialog->repeatButtons().at(1)->setChecked(true);
        QVERIFY(dialog->confirmButton()->isEnabled());
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    const ToolAlarmItem edited = editor.alarms().at(0);
    QCOMPARE(edited.repeatMode, QString("workday"));
    QCOMPARE(edited.repeatDays, (QList<int>{1, 5}));
    // The item still holds {1, 5}, while toJson() writes the five days of the workday rule in
    // their place.
    QCOMPARE(edited.toJson().value("repeatDays").toArray(), (QJsonArray{1, 2, 3, 4, 5}));

    // A custom alarm opens with its days (outside 1-7 skipped) and keeps them.
    editor.setData("SN-NOT-CONNECTED", alarmRecord({alarmItem("07:00", "custom", {7, 0, 3})}));
    QVERIFY(runDialog([&] { editor.cards().at(0)->editButton()->click(); },
                      [](AlarmEditDialog* dialog) {
        QVERIFY(dialog->repeatButtons().at(3)->isChecked());
        QList<int> selected;
        // Tag position i stands for day i + 1, so a stored 7 and 3 must appear at positions 6 and
        // 2.
        for (int i = 0; i < dialog->weekdayTags().size(); ++i) {
            if (dialog->weekdayTags().at(i)->isSelected())
                selected << i + 1;
        }
        QCOMPARE(selected, (QList<int>{3, 7}));
        QCOMPARE(dialog->weekdayTags().at(0)->text(), QString("一"));
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    }));
    // The stored {7, 0, 3} comes back sorted and without the 0, though nothing was changed in the
    // dialog.
    QCOMPARE(editor.alarms().at(0).repeatDays, (QList<int>{3, 7}));
    QCOMPARE(editor.cards().at(0)->repeatLabel()->text(), QString("三 日"));
}

namespace {

// Serves both for scripting the cloud's answer and for looking up the last request that reached
// it.
const char* const kWeatherPath = "/api/tikora/weather/weatherInfo";

// Opens the editor's picker with a click on its city field and picks the first row for text.
void pickCity(ToolWeatherItemWidget* editor, const QString& text)
{
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    SearchWindow* picker = editor->searchWindow();
    // A failed check in here returns from this helper only; QtTest still marks the running test as
    // failed.
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->parentWidget(), editor);
    picker->searchBox()->setText(text);
    QTRY_VERIFY(picker->resultList()->model());
    // The text is expected to match one city of the sample package, so the first row is the right
    // one. The count is polled because the search result arrives later.
    QTRY_COMPARE_WITH_TIMEOUT(picker->resultList()->model()->count(), 1, 20000);
    QListView* view = picker->resultList()->listView();
    QTRY_VERIFY(view->isVisible());
    // visualRect() is in viewport coordinates, so the click goes to the viewport. The view has to
    // be visible first, or its rows may not be laid out.
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
}

// The editor belongs to `page`, so the caller keeps a plain pointer that is good as long as its
// page, and has to show the page itself.
ToolWeatherItemWidget* weatherEditor(QWidget* page, const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    auto* editor = new ToolWeatherItemWidget(page);
    editor->setData(sn, app);
    return editor;
}

} // namespace

void tst_TikoraToolEditors::weatherPickSaveAndClear()
{
    QWidget page;
    const auto app = std::dynamic_pointer_cast<ToolWeatherData>(storedApp(AppWeather));
    ToolWeatherItemWidget* editor = weatherEditor(&page, kSn, app);
    page.show();
    // Typing into the field is not possible, so a city gets in through the picker and never as
    // free text without coordinates.
    QVERIFY(editor->cityBox()->lineEdit()->isReadOnly());

    // Picked in the picker window: the field shows the city, and the window stays open.
    pickCity(editor, "Guangzhou");
    QCOMPARE(editor->chosenCity().city, QString("广州"));
    QCOMPARE(editor->cityBox()->searchText(), QString("广州"));
    QVERIFY(editor->searchWindow()->isVisible());
    // A copy, because the editor's own choice is cleared further down while these coordinates are
    // compared.
    const CityData picked = editor->chosenCity();
    QVERIFY(!picked.latitude.isEmpty() && !picked.longitude.isEmpty());

    editor->apiKeyInput()->setText("k-1");
    // The key is a secret: it does not show as typed.
    QCOMPARE(editor->apiKeyInput()->echoMode(), QLineEdit::Password);
    // Box 1 is humidity. Temperature is already on, so two of the four readings must reach the
    // clock as true.
    QTest::mouseClick(editor->checkBoxes().at(1), Qt::LeftButton, {}, QPoint(5, 5));
    const int asked = m_cloud.log().size();
    const int sent = m_clock.count("POST /setToolsConfig");
    clickSave(editor->saveButton());

    // The cloud is asked about exactly that city and key, then the clock gets them.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), sent + 1, 15000);
    // Read after the clock's request has arrived: the editor asks the cloud first and sends to the
    // clock once the cloud has accepted.
    QVERIFY(m_cloud.log().size() > asked);
    // Compares the whole object, so an additional field in the request would fail as well.
    QCOMPARE(m_cloud.lastEntry(kWeatherPath).value("plain").toObject(),
             (QJsonObject{{"city", "广州"}, {"lat", picked.latitude}, {"lon", picked.longitude}, {"token", "k-1"}}));
    const QJsonObject entry = toolEntry(m_clock.requests("POST /setToolsConfig").last());
    QCOMPARE(entry.value("city"), QJsonValue("广州"));
    QCOMPARE(entry.value("lat"), QJsonValue(picked.latitude));
    QCOMPARE(entry.value("token"), QJsonValue("k-1"));
    QCOMPARE(entry.value("displayInfo").toObject(),
             (QJsonObject{{"displayTemperature", true}, {"displayHumidity", true}, {"displayPressure", false},
                          {"displayAqi", false}}));
    QTRY_COMPARE_WITH_TIMEOUT(editor->saveButton()->statusLabel()->iconPath(), QString(":/resource/images/success.svg"),
                              10000);
    QVERIFY(editor->isEnabled());
    QCOMPARE(app->cityInfo.city, QString("广州"));
    // Polled, and looked up afresh, because this is about the store's record and not the one the
    // editor was given.
    QTRY_COMPARE(std::dynamic_pointer_cast<ToolWeatherData>(storedApp(AppWeather))->apiKey, QString("k-1"));

    // The field's clear button empties the city and the picker's selection, so the same row can
    // be picked again; an empty key is allowed and then not sent.
    QTest::mouseClick(editor->cityBox()->clearButton(), Qt::LeftButton);
    QCOMPARE(editor->chosenCity().city, QString());
    QCOMPARE(editor->saveButton()->statusLabel()->iconPath(), QString());
    QListView* view = editor->searchWindow()->resultList()->listView();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    QCOMPARE(editor->chosenCity().city, QString("广州"));
    editor->apiKeyInput()->clear();
    clickSave(editor->saveButton());
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), sent + 2, 15000);
    // The field must be missing altogether; an empty string under "token" would fail both this
    // check and the next.
    QVERIFY(!m_cloud.lastEntry(kWeatherPath).value("plain").toObject().contains("token"));
    QVERIFY(!toolEntry(m_clock.requests("POST /setToolsConfig").last()).contains("token"));
}

void tst_TikoraToolEditors::weatherErrors()
{
    QWidget page;
    auto app = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    ToolWeatherItemWidget* editor = weatherEditor(&page, kSn, app);
    page.show();

    // No city: said at once, nothing asked.
    const int asked = m_cloud.log().size();
    // A factory record has no city. The message is there when the click returns, so nothing below
    // needs to wait.
    clickSave(editor->saveButton());
    QCOMPARE(editor->saveButton()->statusLabel()->text(), QString("城市不能为空"));
    QCOMPARE(editor->saveButton()->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"));
    QCOMPARE(m_cloud.log().size(), asked);
    QVERIFY(!editor->isBusy());

    // The cloud refuses: its error shows, nothing is stored or sent, and editing clears it.
    m_cloud.script("POST", kWeatherPath, R"({"code":40001,"message":"bad key"})");
    pickCity(editor, "Guangzhou");
    editor->apiKeyInput()->setText("wrong");
    const int sent = m_clock.count("POST /setToolsConfig");
    QSignalSpy changed(editor, &AppBaseItemWidget::dataChanged);
    clickSave(editor->saveButton());
    // Read before the event loop runs again, so the reply cannot have arrived yet: the editor is
    // disabled from the click on.
    QVERIFY(editor->isBusy());
    QVERIFY(!editor->isEnabled());
    // Waits for the cloud's own words. The check after it takes the opening from the app's
    // translated sentence, cut before its %1, so it holds whichever translation is loaded.
    QTRY_VERIFY_WITH_TIMEOUT(editor->saveButton()->statusLabel()->text().contains("bad key"), 15000);
    // In plain words: no error type or code beside Save.
    QVERIFY2(editor->saveButton()->statusLabel()->text().startsWith(
                 QCoreApplication::translate("ApiError", "Tavelo 云服务拒绝了请求：%1").section("%1", 0, 0)),
             qPrintable(editor->saveButton()->statusLabel()->text()));
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m_clock.count("POST /setToolsConfig"), sent);
    // "wrong" was typed and sent to the cloud, but it is written to the record only after an
    // accepting reply.
    QCOMPARE(app->apiKey, QString());
    editor->apiKeyInput()->setText("right");
    QCOMPARE(editor->saveButton()->statusLabel()->text(), QString());
    m_cloud.script("POST", kWeatherPath, R"({"code":200,"data":{}})");
}

void tst_TikoraToolEditors::weatherRepliesMatchTheirRequest()
{
    // Two clocks' weather editors with the same city and key: each takes only the reply to its
    // own request, even one that comes after its busy indicator gave up.
    QWidget page;
    auto first = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    auto second = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    CityData city;
    city.city = "Berlin";
    city.latitude = "52.52";
    city.longitude = "13.40";
    // Both records lead to identical requests, so nothing but the request number can tell the two
    // replies apart.
    first->cityInfo = city;
    second->cityInfo = city;
    first->apiKey = second->apiKey = "shared";
    ToolWeatherItemWidget* a = weatherEditor(&page, "SN-A", first);
    ToolWeatherItemWidget* b = weatherEditor(&page, "SN-B", second);
    page.show();
    QSignalSpy savedA(a, &AppBaseItemWidget::dataChanged);
    QSignalSpy savedB(b, &AppBaseItemWidget::dataChanged);

    // The delay holds both replies back until both clicks are made, so the two requests are under
    // way together.
    m_cloud.script("POST", kWeatherPath, R"({"code":200,"data":{}})", 200, "application/json",
                   QJsonObject{{"delay", 1}});
    clickSave(a->saveButton());
    clickSave(b->saveButton());
    QVERIFY(a->pendingRequest() != b->pendingRequest());
    QVERIFY(a->isBusy() && b->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(savedA.size(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(savedB.size(), 1, 15000);
    QVERIFY(!a->isBusy() && !b->isBusy());
    // Leaves time for a reply taken by the wrong editor to show up as a second signal.
    QTest::qWait(100);
    QCOMPARE(savedA.size(), 1);
    QCOMPARE(savedB.size(), 1);
    m_cloud.script("POST", kWeatherPath, R"({"code":200,"data":{}})");

    // A reply with the same city and key but another request's number is not taken; the own
    // one is, after the indicator's time-out, and saves what was asked about.
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    // Emptied so that the "asked" found in the record later must come from this Save.
    first->apiKey.clear();
    a->apiKeyInput()->setText("asked");
    clickSave(a->saveButton());
    const int number = a->pendingRequest();
    a->loadingDialog()->stop(); // as the 30 s time-out does
    QVERIFY(!a->isBusy());
    QVERIFY(a->isEnabled());
    // The field now differs from the request under way. The record must end up with "asked",
    // because the key that was checked is saved and not the text on the screen.
    a->apiKeyInput()->setText("typed later");
    WeatherRequest reply;
    reply.city = "Berlin";
    reply.token = "asked";
    // The reply carries the request number in its appType field; one more than the pending number
    // stands for another editor's request. Nothing from here to the final wait runs the event
    // loop, so the server's real reply cannot slip in between.
    reply.appType = number + 1;
    emit api->weatherInfoReceived(reply, WeatherInfo());
    QCOMPARE(savedA.size(), 1);
    reply.appType = AppWeather; // the app type is no request number
    emit api->weatherInfoReceived(reply, WeatherInfo());
    QCOMPARE(savedA.size(), 1);
    // Now city, key and number all match, so this reply is taken although the busy indicator has
    // already gone.
    reply.appType = number;
    emit api->weatherInfoReceived(reply, WeatherInfo());
    QCOMPARE(savedA.size(), 2);
    QCOMPARE(first->apiKey, QString("asked"));
    emit api->weatherInfoReceived(reply, WeatherInfo()); // a repeated reply is not taken twice
    QCOMPARE(savedA.size(), 2);
    // The real reply to that request arrives too, and is no longer waited for.
    QTest::qWait(300);
    QCOMPARE(savedA.size(), 2);
}

void tst_TikoraToolEditors::weatherReadings()
{
    ToolWeatherItemWidget editor;
    const QList<TvCheckBox*> boxes = editor.checkBoxes();
    QCOMPARE(boxes.size(), 4);
    QStringList texts;
    for (TvCheckBox* box : boxes)
        texts << box->text();
    QCOMPARE(texts, (QStringList{"气温", "湿度", "气压", "空气质量指数"}));
    // The one reading on cannot be switched off; a second one frees it.
    QVERIFY(boxes.at(0)->isChecked() && !boxes.at(0)->isEnabled());
    // With temperature and pressure both on, neither is the last one, so both can be switched off.
    boxes.at(2)->setChecked(true);
    QVERIFY(boxes.at(0)->isEnabled());
    // Leaves pressure as the only reading on, so the lock moves from box 0 to box 2.
    boxes.at(0)->setChecked(false);
    QVERIFY(!boxes.at(2)->isEnabled());
    boxes.at(1)->setChecked(true);
    boxes.at(3)->setChecked(true);
    QVERIFY(boxes.at(1)->isEnabled() && boxes.at(2)->isEnabled() && boxes.at(3)->isEnabled());

    // A record with every reading off leaves the boxes; one with some on sets all four.
    auto app = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    // At this point boxes 1, 2 and 3 are on and box 0 is off. With an all-off record box 1 stays
    // on, since otherwise no reading would be left.
    app->temperatureEnable = app->humidityEnable = app->pressureEnable = app->airQualityIndexEnable = false;
    editor.setData("SN-NOT-CONNECTED", app);
    QCOMPARE(boxes.at(1)->isChecked(), true);
    app->airQualityIndexEnable = true;
    editor.setData("SN-NOT-CONNECTED", app);
    // Now the record counts in full: boxes 1 and 2 go off, and air quality, as the only one on, is
    // locked.
    QCOMPARE(boxes.at(1)->isChecked(), false);
    QVERIFY(boxes.at(3)->isChecked() && !boxes.at(3)->isEnabled());
}

void tst_TikoraToolEditors::weatherKeyHiddenInChina()
{
    const QString before = TikoraLocale::instance()->m_locale;
    TikoraLocale::instance()->m_locale = "zh_CN";
    QWidget page;
    auto app = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    app->apiKey = "kept";
    app->cityInfo.city = "Shenzhen";
    ToolWeatherItemWidget* editor = weatherEditor(&page, "SN-NOT-CONNECTED", app);
    // The editor took the locale while it was built and filled, so it can be put back before the
    // first check and no failure leaves it changed.
    TikoraLocale::instance()->m_locale = before;
    page.show();
    // isVisible() says something here because the page is shown: a row that was not hidden itself
    // would be visible.
    QVERIFY(!editor->apiKeyRow()->isVisible());
    QVERIFY(!editor->apiKeyLabel()->isVisible());
    clickSave(editor->saveButton());
    // Hiding the row does not drop the key: the one in the record still goes out with the request.
    QTRY_COMPARE_WITH_TIMEOUT(m_cloud.lastEntry(kWeatherPath).value("plain").toObject().value("token").toString(),
                              QString("kept"), 15000);
    // Lets the request finish before the page and its editor are destroyed.
    QTRY_VERIFY(!editor->isBusy());
}

void tst_TikoraToolEditors::pickerPlacement_data()
{
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("place");
    const QRect full(0, 0, 1920, 1040);
    // Field and result are in screen coordinates. The window starts 4 pixels past the field: 600 +
    // 396 + 4 = 1000, with the tops level.
    QTest::newRow("right of the field") << QRect(600, 300, 396, 40) << full << QRect(1000, 300, 389, 400);
    // 900 + 400 would pass the bottom at 1040, so the top moves up to 1040 - 400 = 640.
    QTest::newRow("low on the screen: right, moved up") << QRect(600, 900, 396, 40) << full
                                                       << QRect(1000, 640, 389, 400);
    // On the right it would need 1900 + 389, past 1920. Below, it keeps the field's left edge and
    // starts at 300 + 40 + 4 = 344.
    QTest::newRow("near the right edge: below") << QRect(1500, 300, 396, 40) << full << QRect(1500, 344, 389, 400);
    // Below would end at 844 + 400 = 1244, past 1040, so it goes above: 800 - 4 - 400 = 396.
    QTest::newRow("near the right edge and low: above") << QRect(1500, 800, 396, 40) << full
                                                       << QRect(1500, 396, 389, 400);
    // 1700 + 389 passes the right edge, so the window is shifted to 1920 - 389 = 1531.
    QTest::newRow("past the right edge: below, moved in") << QRect(1700, 300, 396, 40) << full
                                                         << QRect(1531, 344, 389, 400);
    // Right ends at 1589 of 1280, below at 594 of 500, and above would start at -254. What remains
    // is the left, 800 - 4 - 389 = 407, with the top moved up to 500 - 400 = 100.
    QTest::newRow("low screen, field at its right: to the left") << QRect(800, 150, 396, 40)
                                                                 << QRect(0, 0, 1280, 500) << QRect(407, 100, 389, 400);
    // The screen starts at x 1920, so its right edge is 3200 and 2400 + 389 fits; the top moves up
    // to 1024 - 400 = 624. Limits taken from 0 would be wrong here.
    QTest::newRow("second screen") << QRect(2000, 900, 396, 40) << QRect(1920, 0, 1280, 1024)
                                   << QRect(2400, 624, 389, 400);
    // The size gives way too: 389 by 400 is cut to the 300 by 300 of the screen.
    QTest::newRow("screen smaller than the window") << QRect(10, 10, 200, 40) << QRect(0, 0, 300, 300)
                                                    << QRect(0, 0, 300, 300);
}

void tst_TikoraToolEditors::pickerPlacement()
{
    QFETCH(QRect, field);
    QFETCH(QRect, available);
    QFETCH(QRect, place);
    QCOMPARE(SearchWindow::placeBeside(field, QSize(389, 400), available), place);
}

// Opened by a click on its field, the picker comes beside that field, on the screen; dragged
// away and closed, it opens again where it was left.
void tst_TikoraToolEditors::pickerOpensBesideTheField()
{
    QWidget page;
    page.resize(900, 300);
    ToolWeatherItemWidget* editor = weatherEditor(&page, "SN-NOT-CONNECTED", TikoraAppFactory::instance().createApp(AppWeather));
    editor->setGeometry(20, 20, 860, 260);
    page.move(40, 30);
    page.show();
    // The expected place is worked out from global coordinates, which are dependable only once the
    // window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    SearchWindow* picker = editor->searchWindow();
    QVERIFY(picker && picker->isVisible());
    // placeBeside() works in screen coordinates, so the field's rectangle is mapped from the
    // widget's own.
    const QRect field(editor->cityBox()->mapToGlobal(QPoint(0, 0)), editor->cityBox()->size());
    const QRect available = editor->cityBox()->screen()->availableGeometry();
    QCOMPARE(picker->geometry(), SearchWindow::placeBeside(field, picker->size(), available));
    QVERIFY(available.contains(picker->geometry()));

    // Dragged by its title bar, closed, opened again: where the user put it.
    const QPoint grip(120, 20);
    QTest::mousePress(picker, Qt::LeftButton, {}, grip);
    // Built by hand so that it names the left button as held while no button changes state, as in
    // the middle of a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(-30, -20)), picker->mapToGlobal(QPointF(grip + QPoint(-30, -20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker, &move);
    QTest::mouseRelease(picker, Qt::LeftButton, {}, grip + QPoint(-30, -20));
    const QRect dragged = picker->geometry();
    // Makes sure the drag moved the window; otherwise the last comparison would also hold for a
    // picker that simply opens beside the field.
    QVERIFY(dragged != SearchWindow::placeBeside(field, picker->size(), available));
    QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!picker->isVisible());
    // The same click as the first time, on the same picker object, so the difference in place
    // comes from the drag alone.
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->geometry(), dragged);
}

void tst_TikoraToolEditors::readable()
{
    // Styles the whole application. This function is declared last among the tests, so the others
    // run without the theme.
    AppTheme::apply(*qApp);
    // Each editor as its app card shows it, on the panel background.
    QWidget card;
    card.setObjectName("card");
    card.setAttribute(Qt::WA_StyledBackground);
    // The #card selector keeps the colour to this widget; a bare background rule would be
    // inherited by the editors and change what is measured.
    card.setStyleSheet("#card { background-color: #18191B; }");
    auto* layout = new QVBoxLayout(&card);
    const TikoraAppFactory& factory = TikoraAppFactory::instance();
    auto* clock = new ToolWorldClockItemWidget(&card);
    clock->setData(kSn, factory.createApp(AppWorldClock));
    auto* weather = new ToolWeatherItemWidget(&card);
    auto weatherApp = std::dynamic_pointer_cast<ToolWeatherData>(factory.createApp(AppWeather));
    weatherApp->cityInfo.city = "Shenzhen";
    weatherApp->cityInfo.country = "China";
    weather->setData(kSn, weatherApp);
    auto* tomato = new ToolTomatoClockItemWidget(AppBusyClock, &card);
    tomato->setData(kSn, factory.createApp(AppBusyClock));
    auto* alarms = new ToolAlarmItemWidget(&card);
    auto alarmApp = std::dynamic_pointer_cast<ToolAlarmData>(factory.createApp(AppAlarm));
    // One alarm with the type's own defaults and one custom, so that cards with different repeat
    // texts are measured.
    alarmApp->alarmList = {ToolAlarmItem(), alarmItem("21:30", "custom", {1, 3})};
    alarms->setData(kSn, alarmApp);
    for (QWidget* editor : std::initializer_list<QWidget*>{clock, weather, tomato, alarms})
        layout->addWidget(editor);
    // Brings an error message onto the panel, so its text is examined together with the rest.
    clock->saveButton()->showError("busy now");
    card.resize(720, 900);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QStringList problems = Readability::problems(&card);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    // A custom rule with a day picked keeps the weekday row in view, so its tags are examined too.
    // show() does not enter a modal loop, so the checks can follow directly.
    AlarmEditDialog dialog("添加闹钟", alarmItem("07:00", "custom", {2}));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    problems = Readability::problems(&dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(tst_TikoraToolEditors)
#include "tst_tikoratooleditors.moc"
