#include "clocksimulator.h"
#include "windowreadability.h"

#include <apptheme.h>

#include <devicesyncservice.h>
#include <iconlabel.h>
#include <savebutton.h>
#include <switchbutton.h>
#include <tikoradatamanagercontroller.h>
#include <toolalarmdialog.h>
#include <toolalarmitemwidget.h>
#include <tooltomatoclockitemwidget.h>
#include <toolweatheritemwidget.h>
#include <toolworldclockitemwidget.h>
#include <tvcombobox.h>
#include <validatedinput.h>

#include <QApplication>
#include <QCheckBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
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
    void initTestCase();
    void saveSendsTheEdit_data();
    void saveSendsTheEdit();
    void worldClockKeepsAnUnofferedFormat();
    void alarmLimitAndDialog();
    void readable();

private:
    ClockSimulator m_clock;
};

namespace {

const QString kSn = QStringLiteral("SN-TOOLS");

// The one tool entry of a partial tools configuration.
QJsonObject toolEntry(const ClockSimulator::Request& request)
{
    const QJsonObject infos = QJsonDocument::fromJson(request.body).object().value("toolsInfos").toObject();
    return infos.size() == 1 ? infos.begin()->toObject() : QJsonObject();
}

std::shared_ptr<TikoraAppData> storedApp(TikoraAppType type)
{
    return TikoraDataManagerController::instance()->getAppData(kSn, type, false);
}

void clickSave(ValidatedSaveButton* button)
{
    QTest::mouseClick(button->m_saveButton, Qt::LeftButton);
}

} // namespace

void tst_TikoraToolEditors::initTestCase()
{
    // The store writes its data file; keep it out of the user's folders.
    QStandardPaths::setTestModeEnabled(true);
    TikoraDataManagerController::instance()->start();
    QVERIFY(m_clock.listen(QHostAddress("127.0.0.7"), 0));
    m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":200})");
    m_clock.setAnswer("POST /switchApp", 200, R"({"code":200})");
    DeviceSyncService::instance()->connectDevice(kSn, m_clock.host(), m_clock.port());
}

void tst_TikoraToolEditors::saveSendsTheEdit_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QJsonObject>("expected");
    QTest::newRow("world clock 12-hour") << int(AppWorldClock) << QJsonObject{{"timeFormat", "HH:MM AP"}};
    QTest::newRow("weather key and readings")
        << int(AppWeather)
        << QJsonObject{{"token", "k-123"},
                       {"displayInfo", QJsonObject{{"displayTemperature", true}, {"displayHumidity", true},
                                                   {"displayPressure", false}, {"displayAqi", false}}}};
    QTest::newRow("pomodoro") << int(AppTomatoClock) << QJsonObject{{"focusTime", "25"}, {"relaxTime", "7"}};
    QTest::newRow("busy clock") << int(AppBusyClock) << QJsonObject{{"focusTime", "50"}, {"relaxTime", "7"}};
    QTest::newRow("alarm") << int(AppAlarm) << QJsonObject{{"alarmList", QJsonArray{QJsonObject{
                                                   {"time", "06:05"}, {"enable", false}, {"repeatMode", "weekend"},
                                                   {"repeatDays", QJsonArray{6, 7}}}}}};
}

void tst_TikoraToolEditors::saveSendsTheEdit()
{
    QFETCH(int, type);
    QFETCH(QJsonObject, expected);
    const auto app = storedApp(TikoraAppType(type));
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
    case AppWeather: {
        auto* weather = new ToolWeatherItemWidget;
        weather->setData(kSn, app);
        QCOMPARE(weather->apiKeyInput()->echoMode(), QLineEdit::Password);
        weather->apiKeyInput()->setText(" k-123 ");
        QTest::mouseClick(weather->readingSwitches().at(1), Qt::LeftButton);
        editor = weather;
        save = weather->saveButton();
        break;
    }
    case AppTomatoClock:
    case AppBusyClock: {
        auto* tomato = new ToolTomatoClockItemWidget(TikoraAppType(type));
        tomato->setData(kSn, app);
        QCOMPARE(tomato->busyInput()->value(), type == AppBusyClock ? 45 : 15);
        tomato->busyInput()->setValue(type == AppBusyClock ? 50 : 25);
        tomato->restInput()->setValue(7);
        editor = tomato;
        save = tomato->saveButton();
        break;
    }
    case AppAlarm: {
        auto* alarm = new ToolAlarmItemWidget;
        alarm->setData(kSn, app);
        ToolAlarmItem item;
        item.time = "06:05";
        item.repeatMode = "weekend";
        QVERIFY(alarm->addAlarm(item));
        alarm->setAlarmEnabled(0, false);
        editor = alarm;
        save = alarm->saveButton();
        break;
    }
    }
    QScopedPointer<AppBaseItemWidget> owner(editor);
    editor->show();

    // Saved: the record changes, the clock gets the whole tool entry, the button shows the answer.
    const int before = m_clock.count("POST /setToolsConfig");
    clickSave(save);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), before + 1, 10000);
    const QJsonObject entry = toolEntry(m_clock.requests("POST /setToolsConfig").last());
    for (auto it = expected.begin(); it != expected.end(); ++it)
        QCOMPARE(entry.value(it.key()), it.value());
    QVERIFY(entry.contains("enable"));
    QTRY_COMPARE_WITH_TIMEOUT(save->statusLabel()->iconPath(), QString(":/resource/images/success.svg"), 10000);
    QCOMPARE(save->statusLabel()->text(), QString());

    // The store has the edit too.
    const QJsonObject stored = storedApp(TikoraAppType(type))->toJson();
    QCOMPARE(stored, app->toJson());

    // Refused: the clock's message is shown as an error.
    m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":500,"message":"busy now"})");
    clickSave(save);
    QTRY_COMPARE_WITH_TIMEOUT(save->statusLabel()->iconPath(), QString(":/resource/images/alert.svg"), 10000);
    QCOMPARE(save->statusLabel()->text(), QString("busy now"));
    m_clock.setAnswer("POST /setToolsConfig", 200, R"({"code":200})");
}

void tst_TikoraToolEditors::worldClockKeepsAnUnofferedFormat()
{
    auto clock = std::dynamic_pointer_cast<ToolWorldClockData>(TikoraAppFactory::instance().createApp(AppWorldClock));
    clock->format = "hh-mm";
    ToolWorldClockItemWidget editor;
    editor.setData("SN-NOT-CONNECTED", clock);
    QCOMPARE(editor.formatBox()->getCurrentIndex(), -1);
    QSignalSpy changed(&editor, &AppBaseItemWidget::dataChanged);
    clickSave(editor.saveButton());
    QCOMPARE(changed.size(), 1);
    QCOMPARE(clock->format, QString("hh-mm"));
}

void tst_TikoraToolEditors::alarmLimitAndDialog()
{
    ToolAlarmItemWidget editor;
    auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(TikoraAppFactory::instance().createApp(AppAlarm));
    alarm->alarmList = {ToolAlarmItem(), ToolAlarmItem()};
    editor.setData("SN-NOT-CONNECTED", alarm);
    QSignalSpy resized(&editor, &AppBaseItemWidget::sizeChanged);
    QVERIFY(editor.addAlarm(ToolAlarmItem()));
    QCOMPARE(resized.size(), 1);

    // A fourth is refused with the notice.
    QVERIFY(!editor.addAlarm(ToolAlarmItem()));
    QCOMPARE(editor.alarms().size(), 3);
    QWidget* toast = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (w->objectName() == QLatin1String("alarmLimitToast") && w->isVisible())
            toast = w;
    }
    QVERIFY(toast);
    bool limitText = false;
    for (QLabel* label : toast->findChildren<QLabel*>())
        limitText |= label->text().contains(QStringLiteral("最多添加 3 个闹钟"));
    QVERIFY(limitText);
    toast->close();

    // Removing a row lets the next one in; the record changes only with Save.
    editor.removeAlarm(0);
    QCOMPARE(editor.alarms().size(), 2);
    QCOMPARE(alarm->alarmList.size(), 2);

    // The dialog: 24-hour two-digit time, preset days, custom weekdays 1 (Monday) to 7.
    ToolAlarmItem start;
    start.time = "21:30";
    start.repeatMode = "workday";
    ToolAlarmDialog dialog(start);
    QCOMPARE(dialog.item().time, QString("21:30"));
    QCOMPARE(dialog.item().repeatDays, QList<int>({1, 2, 3, 4, 5}));
    QVERIFY(!dialog.dayBoxes().at(0)->isEnabled());
    dialog.timeInput()->setTime(QTime(7, 5));
    dialog.modeBox()->setCurrentIndex(3);
    QVERIFY(dialog.dayBoxes().at(0)->isEnabled());
    for (QCheckBox* box : dialog.dayBoxes())
        box->setChecked(false);
    dialog.dayBoxes().at(2)->setChecked(true);
    dialog.dayBoxes().at(6)->setChecked(true);
    const ToolAlarmItem item = dialog.item();
    QCOMPARE(item.time, QString("07:05"));
    QCOMPARE(item.repeatMode, QString("custom"));
    QCOMPARE(item.repeatDays, QList<int>({3, 7}));
    dialog.modeBox()->setCurrentIndex(0);
    QCOMPARE(dialog.item().repeatDays, QList<int>({1, 2, 3, 4, 5, 6, 7}));
}

void tst_TikoraToolEditors::readable()
{
    AppTheme::apply(*qApp);
    // Each editor as its app card shows it, on the panel background.
    QWidget card;
    card.setObjectName("card");
    card.setAttribute(Qt::WA_StyledBackground);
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
    alarmApp->alarmList = {ToolAlarmItem()};
    alarms->setData(kSn, alarmApp);
    for (QWidget* editor : std::initializer_list<QWidget*>{clock, weather, tomato, alarms})
        layout->addWidget(editor);
    clock->saveButton()->showError("busy now");
    card.resize(720, 900);
    card.show();
    QVERIFY(QTest::qWaitForWindowExposed(&card));
    QStringList problems = Readability::problems(&card);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

    ToolAlarmDialog dialog(ToolAlarmItem{});
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    problems = Readability::problems(&dialog);
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
}

QTEST_MAIN(tst_TikoraToolEditors)
#include "tst_tikoratooleditors.moc"
