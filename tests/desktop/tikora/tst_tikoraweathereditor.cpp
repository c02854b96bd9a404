#include "tooleditorfixture.h"
#include "cityfixture.h"

#include <QPointer>
#include <QScopeGuard>
#include <QScreen>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

const char* const kWeatherPath = "/api/tikora/weather/weatherInfo";

// Opens the editor's picker with a click on its city field and picks the first row for text.
void pickCity(ToolWeatherItemWidget* editor, const QString& text)
{
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    SearchWindow* picker = editor->searchWindow();
    QVERIFY(picker);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->parentWidget(), editor);
    picker->searchBox()->setText(text);
    QTRY_VERIFY(picker->resultList()->model());
    QTRY_COMPARE_WITH_TIMEOUT(picker->resultList()->model()->count(), 1, 20000);
    QListView* view = picker->resultList()->listView();
    QTRY_VERIFY(view->isVisible());
    const QRect row = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, row.center());
}

// Where each city picker stood when its window was shown.
class ShownAt : public QObject
{
public:
    QList<QPoint> places;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<SearchWindow*>(watched))
            places << static_cast<QWidget*>(watched)->pos();
        return false;
    }
};

ToolWeatherItemWidget* weatherEditor(QWidget* page, const QString& sn, std::shared_ptr<TikoraAppData> app)
{
    auto* editor = new ToolWeatherItemWidget(page);
    editor->setData(sn, app);
    return editor;
}

// Clicks the editor's city field and waits for its picker to be the active window: the widget
// that has the focus there, to type into; null when the picker does not come or nothing has it.
QWidget* openPickerForTyping(ToolWeatherItemWidget* editor)
{
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    SearchWindow* picker = editor->searchWindow();
    if (!picker || !QTest::qWaitFor([picker] { return QApplication::activeWindow() == picker; }))
        return nullptr;
    return QApplication::focusWidget();
}

// A weather editor not connected to a clock put on the page, the page shown and the editor's
// picker opened for typing: the widget to type into, null when it does not come.
QWidget* showEditorAndOpenPicker(QWidget& page, ToolWeatherItemWidget*& editor)
{
    editor = weatherEditor(&page, "SN-NOT-CONNECTED", TikoraAppFactory::instance().createApp(AppWeather));
    page.show();
    return QTest::qWaitForWindowExposed(&page) ? openPickerForTyping(editor) : nullptr;
}

// What a window manager does to a client's window: the ICCCM state it gives it (WM_STATE:
// 1 normal, 3 iconic), the window mapped or unmapped with it. No window manager runs on the test's
// X server, so the test is one, on a connection of its own.
class StandInWindowManager
{
public:
    StandInWindowManager() : m_display(XOpenDisplay(nullptr)) {}
    ~StandInWindowManager()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    StandInWindowManager(const StandInWindowManager&) = delete;
    StandInWindowManager& operator=(const StandInWindowManager&) = delete;

    bool ok() const { return m_display; }

    void iconify(WId window) { setState(window, 3, false); }
    void restore(WId window) { setState(window, 1, true); }

    // The atoms of the window's _NET_WM_STATE, which a window manager reads when it is mapped.
    QStringList netWmState(WId window) const
    {
        QStringList names;
        for (const long atom : values(window, "_NET_WM_STATE", XA_ATOM)) {
            char* name = XGetAtomName(m_display, Atom(atom));
            names << QString::fromLatin1(name);
            XFree(name);
        }
        return names;
    }

    // The ICCCM state a window has on the server (-1 for none).
    long wmState(WId window) const
    {
        const QList<long> state = values(window, "WM_STATE", AnyPropertyType);
        return state.isEmpty() ? -1 : state.first();
    }

private:
    void setState(WId window, long state, bool map)
    {
        const Atom wmState = XInternAtom(m_display, "WM_STATE", False);
        const long value[2] = {state, long(None)};
        XChangeProperty(m_display, Window(window), wmState, wmState, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(value), 2);
        if (map)
            XMapWindow(m_display, Window(window));
        else
            XUnmapWindow(m_display, Window(window));
        XFlush(m_display);
    }

    // A 32-bit property's values (Xlib hands them as longs).
    QList<long> values(WId window, const char* name, Atom type) const
    {
        Atom actual = None;
        int format = 0;
        unsigned long count = 0;
        unsigned long after = 0;
        unsigned char* data = nullptr;
        QList<long> out;
        const Atom property = XInternAtom(m_display, name, False);
        if (XGetWindowProperty(m_display, Window(window), property, 0, 64, False, type, &actual, &format, &count,
                               &after, &data) == Success && data) {
            if (format == 32) {
                const auto* longs = reinterpret_cast<const long*>(data);
                out = QList<long>(longs, longs + count);
            }
            XFree(data);
        }
        return out;
    }

    Display* m_display = nullptr;
};

} // namespace

// The weather editor and its city picker: the cloud's check of city and key before the clock gets
// them, and where the picker opens.
class tst_TikoraWeatherEditor : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void weatherPickSaveAndClear();
    void weatherErrors();
    void weatherRepliesMatchTheirRequest();
    void weatherReadings();
    void weatherKeyHiddenInChina();
    void pickerPlacement_data();
    void pickerPlacement();
    void pickerOpensBesideTheField();
    void pickerOpensAboveLowAtTheRight();
    void pickerTakesTyping();
    void pickerReopensWithItsSearchSelected();
    void pickerLeavesSaveAndItsAnswerInView();
    void pickerGoesWithItsEditor_data();
    void pickerGoesWithItsEditor();
    void pickerClosesOnEscape();
    void pickerComesBackAfterAMinimize();
    void cleanupTestCase();

private:
    ClockSimulator m_clock;
    CloudServer m_cloud;
    QTemporaryDir m_cityDir;
    std::unique_ptr<CityDataManager> m_cities;
};

void tst_TikoraWeatherEditor::initTestCase()
{
    startToolPeers(m_clock, m_cloud);
    // The city picker searches the sample package, installed into a test folder.
    QVERIFY(CityFixture::makePackage(m_cityDir.filePath("Resources/citydata"), "1.0.0"));
    m_cities = std::make_unique<CityDataManager>(m_cityDir.filePath("Tavelo/Tikora/citydata"),
                                                 m_cityDir.filePath("Resources/citydata"));
    CityDataManager::setInstance(m_cities.get());
}

void tst_TikoraWeatherEditor::weatherPickSaveAndClear()
{
    // From the factory's settings: an earlier run saved the humidity shown, which the click below
    // would switch off again.
    QWidget page;
    const auto app = std::dynamic_pointer_cast<ToolWeatherData>(storeFactorySettings(AppWeather));
    ToolWeatherItemWidget* editor = weatherEditor(&page, kSn, app);
    page.show();
    QVERIFY(editor->cityBox()->lineEdit()->isReadOnly());

    // Picked in the picker window: the field shows the city, and the window stays open.
    pickCity(editor, "Guangzhou");
    QCOMPARE(editor->chosenCity().city, QString("广州"));
    QCOMPARE(editor->cityBox()->searchText(), QString("广州"));
    QVERIFY(editor->searchWindow()->isVisible());
    const CityData picked = editor->chosenCity();
    QVERIFY(!picked.latitude.isEmpty() && !picked.longitude.isEmpty());

    editor->apiKeyInput()->setText("k-1");
    // The key is a secret: it does not show as typed.
    QCOMPARE(editor->apiKeyInput()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(editor->checkBoxes().at(1), Qt::LeftButton, {}, QPoint(5, 5));
    const int asked = m_cloud.log().size();
    const int sent = m_clock.count("POST /setToolsConfig");
    clickSave(editor->saveButton());

    // The cloud is asked about exactly that city and key, then the clock gets them.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setToolsConfig"), sent + 1, 15000);
    QVERIFY(m_cloud.log().size() > asked);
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
    QVERIFY(!m_cloud.lastEntry(kWeatherPath).value("plain").toObject().contains("token"));
    QVERIFY(!toolEntry(m_clock.requests("POST /setToolsConfig").last()).contains("token"));
}

void tst_TikoraWeatherEditor::weatherErrors()
{
    QWidget page;
    auto app = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    ToolWeatherItemWidget* editor = weatherEditor(&page, kSn, app);
    page.show();

    // No city: said at once, nothing asked.
    const int asked = m_cloud.log().size();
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
    QVERIFY(editor->isBusy());
    QVERIFY(!editor->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(editor->saveButton()->statusLabel()->text().contains("bad key"), 15000);
    // In plain words: no error type or code beside Save.
    QVERIFY2(editor->saveButton()->statusLabel()->text().startsWith(
                 QCoreApplication::translate("ApiError", "Tavelo 云服务拒绝了请求：%1").section("%1", 0, 0)),
             qPrintable(editor->saveButton()->statusLabel()->text()));
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QCOMPARE(changed.size(), 0);
    QCOMPARE(m_clock.count("POST /setToolsConfig"), sent);
    QCOMPARE(app->apiKey, QString());
    editor->apiKeyInput()->setText("right");
    QCOMPARE(editor->saveButton()->statusLabel()->text(), QString());
    m_cloud.script("POST", kWeatherPath, R"({"code":200,"data":{}})");
}

void tst_TikoraWeatherEditor::weatherRepliesMatchTheirRequest()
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
    first->cityInfo = city;
    second->cityInfo = city;
    first->apiKey = second->apiKey = "shared";
    ToolWeatherItemWidget* a = weatherEditor(&page, "SN-A", first);
    ToolWeatherItemWidget* b = weatherEditor(&page, "SN-B", second);
    page.show();
    QSignalSpy savedA(a, &AppBaseItemWidget::dataChanged);
    QSignalSpy savedB(b, &AppBaseItemWidget::dataChanged);
    // Every reply reaches both editors as it comes; this spy hears of it after them.
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    QSignalSpy replies(api, &ApiService::weatherInfoReceived);

    m_cloud.script("POST", kWeatherPath, R"({"code":200,"data":{}})", 200, "application/json",
                   QJsonObject{{"delay", 1}});
    clickSave(a->saveButton());
    clickSave(b->saveButton());
    QVERIFY(a->pendingRequest() != b->pendingRequest());
    QVERIFY(a->isBusy() && b->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(savedA.size(), 1, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(savedB.size(), 1, 15000);
    QVERIFY(!a->isBusy() && !b->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(replies.size(), 2, 15000);
    QCOMPARE(savedA.size(), 1);
    QCOMPARE(savedB.size(), 1);
    m_cloud.script("POST", kWeatherPath, R"({"code":200,"data":{}})");

    // A reply with the same city and key but another request's number is not taken; the own
    // one is, after the indicator's time-out, and saves what was asked about.
    first->apiKey.clear();
    a->apiKeyInput()->setText("asked");
    clickSave(a->saveButton());
    const int number = a->pendingRequest();
    a->loadingDialog()->stop(); // as the 30 s time-out does
    QVERIFY(!a->isBusy());
    QVERIFY(a->isEnabled());
    a->apiKeyInput()->setText("typed later");
    WeatherRequest reply;
    reply.city = "Berlin";
    reply.token = "asked";
    reply.appType = number + 1;
    emit api->weatherInfoReceived(reply, WeatherInfo());
    QCOMPARE(savedA.size(), 1);
    reply.appType = AppWeather; // the app type is no request number
    emit api->weatherInfoReceived(reply, WeatherInfo());
    QCOMPARE(savedA.size(), 1);
    reply.appType = number;
    emit api->weatherInfoReceived(reply, WeatherInfo());
    QCOMPARE(savedA.size(), 2);
    QCOMPARE(first->apiKey, QString("asked"));
    emit api->weatherInfoReceived(reply, WeatherInfo()); // a repeated reply is not taken twice
    QCOMPARE(savedA.size(), 2);
    // The real reply to that request arrives too, and is no longer waited for.
    const qsizetype told = replies.size();
    QTRY_COMPARE_WITH_TIMEOUT(replies.size(), told + 1, 15000);
    QCOMPARE(savedA.size(), 2);
}

void tst_TikoraWeatherEditor::weatherReadings()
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
    boxes.at(2)->setChecked(true);
    QVERIFY(boxes.at(0)->isEnabled());
    boxes.at(0)->setChecked(false);
    QVERIFY(!boxes.at(2)->isEnabled());
    boxes.at(1)->setChecked(true);
    boxes.at(3)->setChecked(true);
    QVERIFY(boxes.at(1)->isEnabled() && boxes.at(2)->isEnabled() && boxes.at(3)->isEnabled());

    // A record with every reading off leaves the boxes; one with some on sets all four.
    auto app = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    app->temperatureEnable = app->humidityEnable = app->pressureEnable = app->airQualityIndexEnable = false;
    editor.setData("SN-NOT-CONNECTED", app);
    QCOMPARE(boxes.at(1)->isChecked(), true);
    app->airQualityIndexEnable = true;
    editor.setData("SN-NOT-CONNECTED", app);
    QCOMPARE(boxes.at(1)->isChecked(), false);
    QVERIFY(boxes.at(3)->isChecked() && !boxes.at(3)->isEnabled());
}

void tst_TikoraWeatherEditor::weatherKeyHiddenInChina()
{
    const QString before = TikoraLocale::instance()->m_locale;
    TikoraLocale::instance()->m_locale = "zh_CN";
    QWidget page;
    auto app = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    app->apiKey = "kept";
    app->cityInfo.city = "Shenzhen";
    ToolWeatherItemWidget* editor = weatherEditor(&page, "SN-NOT-CONNECTED", app);
    TikoraLocale::instance()->m_locale = before;
    page.show();
    QVERIFY(!editor->apiKeyRow()->isVisible());
    QVERIFY(!editor->apiKeyLabel()->isVisible());
    clickSave(editor->saveButton());
    QTRY_COMPARE_WITH_TIMEOUT(m_cloud.lastEntry(kWeatherPath).value("plain").toObject().value("token").toString(),
                              QString("kept"), 15000);
    QTRY_VERIFY(!editor->isBusy());
}

void tst_TikoraWeatherEditor::pickerPlacement_data()
{
    QTest::addColumn<QRect>("field");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QList<QRect>>("keepClear");
    QTest::addColumn<QRect>("place");
    const QRect full(0, 0, 1920, 1040);
    QTest::newRow("right of the field") << QRect(600, 300, 396, 40) << full << QList<QRect>() << QRect(1000, 300, 389, 400);
    QTest::newRow("low on the screen: right, moved up") << QRect(600, 900, 396, 40) << full << QList<QRect>()
                                                       << QRect(1000, 640, 389, 400);
    QTest::newRow("near the right edge: below") << QRect(1500, 300, 396, 40) << full << QList<QRect>()
                                                << QRect(1500, 344, 389, 400);
    QTest::newRow("near the right edge and low: above") << QRect(1500, 800, 396, 40) << full << QList<QRect>()
                                                       << QRect(1500, 396, 389, 400);
    QTest::newRow("past the right edge: below, moved in") << QRect(1700, 300, 396, 40) << full << QList<QRect>()
                                                         << QRect(1531, 344, 389, 400);
    QTest::newRow("low screen, field at its right: to the left") << QRect(800, 150, 396, 40)
                                                                 << QRect(0, 0, 1280, 500) << QList<QRect>()
                                                                 << QRect(407, 100, 389, 400);
    QTest::newRow("second screen") << QRect(2000, 900, 396, 40) << QRect(1920, 0, 1280, 1024) << QList<QRect>()
                                   << QRect(2400, 624, 389, 400);
    QTest::newRow("screen smaller than the window") << QRect(10, 10, 200, 40) << QRect(0, 0, 300, 300) << QList<QRect>()
                                                    << QRect(0, 0, 300, 300);
    // Save's row under the field, running to the editor's right edge.
    QTest::newRow("Save below: right, raised above it") << QRect(600, 300, 396, 40) << full
                                                       << QList<QRect>{QRect(600, 440, 800, 70)} << QRect(1000, 36, 389, 400);
    QTest::newRow("Save below, no room above it: below Save") << QRect(600, 100, 396, 40) << full
                                                             << QList<QRect>{QRect(600, 240, 800, 70)} << QRect(600, 314, 389, 400);
    QTest::newRow("Save below, near the right edge: above") << QRect(1500, 600, 396, 40) << full
                                                           << QList<QRect>{QRect(1500, 740, 420, 70)} << QRect(1500, 196, 389, 400);
    QTest::newRow("Save below, beside it no room: to the left") << QRect(900, 100, 396, 40) << QRect(0, 0, 1300, 600)
                                                               << QList<QRect>{QRect(900, 240, 400, 70)} << QRect(507, 100, 389, 400);
    QTest::newRow("low screen: the least of Save's row covered") << QRect(100, 250, 396, 40) << QRect(0, 0, 1280, 600)
                                                                << QList<QRect>{QRect(100, 390, 1100, 70)} << QRect(500, 0, 389, 400);
    // Save's row and, between it and the field, inputs reaching further right than the field.
    QTest::newRow("inputs below: right, raised above them") << QRect(600, 500, 396, 40) << full
                                                           << QList<QRect>{QRect(600, 700, 800, 70), QRect(600, 560, 560, 100)}
                                                           << QRect(1000, 156, 389, 400);
}

void tst_TikoraWeatherEditor::pickerPlacement()
{
    QFETCH(QRect, field);
    QFETCH(QRect, available);
    QFETCH(QList<QRect>, keepClear);
    QFETCH(QRect, place);
    QCOMPARE(SearchWindow::placeBeside(field, QSize(389, 400), available, keepClear), place);
}

// Opened by a click on its field, the picker comes beside that field, on the screen; dragged
// away and closed, it opens again where it was left.
void tst_TikoraWeatherEditor::pickerOpensBesideTheField()
{
    QWidget page;
    page.resize(900, 300);
    ToolWeatherItemWidget* editor = weatherEditor(&page, "SN-NOT-CONNECTED", TikoraAppFactory::instance().createApp(AppWeather));
    editor->setGeometry(20, 20, 860, 260);
    page.move(40, 30);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    SearchWindow* picker = editor->searchWindow();
    QVERIFY(picker && picker->isVisible());
    const QRect field(editor->cityBox()->mapToGlobal(QPoint(0, 0)), editor->cityBox()->size());
    const QRect available = editor->cityBox()->screen()->availableGeometry();
    QCOMPARE(picker->geometry(), SearchWindow::placeBeside(field, picker->size(), available, editor->keptInView()));
    QVERIFY(available.contains(picker->geometry()));

    // Dragged by its title bar, closed, opened again: where the user put it.
    const QPoint grip(120, 20);
    QTest::mousePress(picker, Qt::LeftButton, {}, grip);
    QMouseEvent move(QEvent::MouseMove, QPointF(grip + QPoint(-30, -20)), picker->mapToGlobal(QPointF(grip + QPoint(-30, -20))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(picker, &move);
    QTest::mouseRelease(picker, Qt::LeftButton, {}, grip + QPoint(-30, -20));
    const QRect dragged = picker->geometry();
    QVERIFY(dragged != SearchWindow::placeBeside(field, picker->size(), available, editor->keptInView()));
    QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!picker->isVisible());
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->geometry(), dragged);
}

void tst_TikoraWeatherEditor::cleanupTestCase()
{
    CityDataManager::setInstance(nullptr);
}

// A field low at the screen's right, with no room beside it nor below: the picker opens above
// it, and is there already on its first frame, not moved after it showed.
void tst_TikoraWeatherEditor::pickerOpensAboveLowAtTheRight()
{
    QWidget page;
    page.resize(900, 300);
    ToolWeatherItemWidget* editor = weatherEditor(&page, "SN-NOT-CONNECTED", TikoraAppFactory::instance().createApp(AppWeather));
    editor->setGeometry(20, 20, 860, 260);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    const QRect available = page.screen()->availableGeometry();
    const QPoint inPage = editor->cityBox()->mapTo(&page, QPoint(0, 0));
    const QPoint to(available.right() - 10 - editor->cityBox()->width() - inPage.x(),
                    available.bottom() - 60 - editor->cityBox()->height() - inPage.y());
    page.move(to);
    QTRY_COMPARE(page.pos(), to);
    const QRect field(editor->cityBox()->mapToGlobal(QPoint(0, 0)), editor->cityBox()->size());
    QVERIFY2(field.bottom() + 4 + 400 > available.bottom() && field.right() + 4 + 389 > available.right(),
             qPrintable(QStringLiteral("the field at %1,%2 leaves room").arg(field.x()).arg(field.y())));

    ShownAt shown;
    qApp->installEventFilter(&shown);
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    qApp->removeEventFilter(&shown);
    SearchWindow* picker = editor->searchWindow();
    QVERIFY(picker && picker->isVisible());
    QVERIFY2(picker->geometry().bottom() < field.top(),
             qPrintable(QStringLiteral("opens at %1,%2").arg(picker->x()).arg(picker->y())));
    QCOMPARE(picker->geometry(), SearchWindow::placeBeside(field, picker->size(), available, editor->keptInView()));
    QVERIFY(available.contains(picker->geometry()));
    QCOMPARE(shown.places, QList<QPoint>{picker->pos()});
}

// Opened, the picker takes what the user types without a click into its box: the search runs.
void tst_TikoraWeatherEditor::pickerTakesTyping()
{
    QWidget page;
    ToolWeatherItemWidget* editor = nullptr;
    QWidget* typedInto = showEditorAndOpenPicker(page, editor);
    QVERIFY2(typedInto, "the picker did not come with a widget in focus");
    SearchWindow* picker = editor->searchWindow();
    QTest::keyClicks(typedInto, "Guangzhou");
    QCOMPARE(picker->searchBox()->text(), QString("Guangzhou"));
    QTRY_VERIFY(picker->resultList()->model());
    QTRY_COMPARE_WITH_TIMEOUT(picker->resultList()->model()->count(), 1, 20000);

    // Closed and opened again: the box has the focus again.
    QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!picker->isVisible());
    picker->searchBox()->setText(QString());
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QTRY_COMPARE(QApplication::activeWindow(), picker);
    QVERIFY2(QApplication::focusWidget(), "no widget has the focus");
    QTest::keyClicks(QApplication::focusWidget(), "Shen");
    QCOMPARE(picker->searchBox()->text(), QString("Shen"));
}

// Closed with its button and opened again, the picker shows the earlier search with its results,
// selected: what the user types then is a new search, not appended to the old one.
void tst_TikoraWeatherEditor::pickerReopensWithItsSearchSelected()
{
    QWidget page;
    ToolWeatherItemWidget* editor = nullptr;
    QWidget* typedInto = showEditorAndOpenPicker(page, editor);
    QVERIFY2(typedInto, "the picker did not come with a widget in focus");
    SearchWindow* picker = editor->searchWindow();
    QTest::keyClicks(typedInto, "Berlin");
    QCOMPARE(picker->searchBox()->text(), QString("Berlin"));
    QTRY_VERIFY(picker->resultList()->model());
    WidgetCitySearchModel* model = picker->resultList()->model();
    QTRY_COMPARE_WITH_TIMEOUT(model->count(), 1, 20000);
    QCOMPARE(model->getCityData(0).city, QString("Berlin"));

    QTest::mouseClick(picker->closeButton(), Qt::LeftButton);
    QTRY_VERIFY(!picker->isVisible());
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QTRY_COMPARE(QApplication::activeWindow(), picker);
    // The earlier search, once, with its result.
    QCOMPARE(picker->searchBox()->text(), QString("Berlin"));
    QCOMPARE(model->count(), 1);
    typedInto = QApplication::focusWidget();
    QVERIFY2(typedInto, "no widget has the focus");
    QTest::keyClicks(typedInto, "Munich");
    QCOMPARE(picker->searchBox()->text(), QString("Munich"));
    QTRY_COMPARE_WITH_TIMEOUT(model->count() == 1 ? model->getCityData(0).city : QString(), QString("München"), 20000);
    QVERIFY(picker->resultList()->listView()->isVisible());
}

// The picker stays open after a pick; opened where the screen has room beside the field, it
// leaves Save and the answer beside it in view, so a refusal after Save is seen.
void tst_TikoraWeatherEditor::pickerLeavesSaveAndItsAnswerInView()
{
    QWidget page;
    page.resize(780, 320);
    auto app = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::instance().createApp(AppWeather));
    ToolWeatherItemWidget* editor = weatherEditor(&page, kSn, app);
    editor->setGeometry(20, 20, 740, 280);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The field near the screen's left edge, well down: the screen has room to its right, where
    // a picker level with it would reach down over Save.
    const QRect available = page.screen()->availableGeometry();
    const QPoint inPage = editor->cityBox()->mapTo(&page, QPoint(0, 0));
    const QPoint to(available.left() + 4 - inPage.x(), available.top() + 300 - inPage.y());
    page.move(to);
    QTRY_COMPARE(page.pos(), to);
    const QRect field(editor->cityBox()->mapToGlobal(QPoint(0, 0)), editor->cityBox()->size());
    const QRect save(editor->saveButton()->m_saveButton->mapToGlobal(QPoint(0, 0)), editor->saveButton()->m_saveButton->size());
    const QSize size(389, 400);
    const QString where = QStringLiteral("field %1,%2 %3x%4, Save %5,%6 %7x%8, screen %9,%10 %11x%12")
                              .arg(field.x()).arg(field.y()).arg(field.width()).arg(field.height())
                              .arg(save.x()).arg(save.y()).arg(save.width()).arg(save.height())
                              .arg(available.x()).arg(available.y()).arg(available.width()).arg(available.height());
    QVERIFY2(field.right() + 4 + size.width() <= available.right() && save.top() - 4 - size.height() >= available.top()
                 && save.top() < field.top() + size.height() && save.bottom() + 60 <= available.bottom(),
             qPrintable(where));

    pickCity(editor, "Guangzhou");
    SearchWindow* picker = editor->searchWindow();
    QVERIFY(picker->isVisible());
    const QRect shownAt = picker->geometry();
    QVERIFY2(available.contains(shownAt), qPrintable(where));
    // Beside the field.
    QVERIFY2(shownAt.left() > field.right() && shownAt.top() <= field.bottom() && shownAt.bottom() >= field.top(),
             qPrintable(where));

    // A cause long enough to run past the field's right edge, as many do in plain words.
    m_cloud.script("POST", kWeatherPath,
                   R"({"code":40001,"message":"bad key: the weather service knows no key of this name, copy it again from the account page"})");
    const auto answerAgain = qScopeGuard([this] { m_cloud.script("POST", kWeatherPath, R"({"code":200,"data":{}})"); });
    clickSave(editor->saveButton());
    ValidatedLabel* status = editor->saveButton()->statusLabel();
    QTRY_VERIFY_WITH_TIMEOUT(status->text().contains("bad key"), 15000);
    QVERIFY(picker->isVisible());
    QCOMPARE(picker->geometry(), shownAt);
    const QRect line(status->mapToGlobal(QPoint(0, 0)), status->size());
    const QRect button(editor->saveButton()->m_saveButton->mapToGlobal(QPoint(0, 0)), editor->saveButton()->m_saveButton->size());
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    const QString found = QStringLiteral("picker %1, Save %2, its answer %3").arg(text(shownAt), text(button), text(line));
    QVERIFY2(status->isVisible() && line.right() > field.right() + 4, qPrintable(found));
    QVERIFY2(!shownAt.intersects(button), qPrintable(found));
    QVERIFY2(!shownAt.intersects(line), qPrintable(found));
}

void tst_TikoraWeatherEditor::pickerGoesWithItsEditor_data()
{
    QTest::addColumn<QString>("leave");
    // The module shows another page (General, About Device): the editor's page is hidden.
    QTest::newRow("another page shown") << QStringLiteral("page");
    // The card is folded: the editor itself is hidden.
    QTest::newRow("card folded") << QStringLiteral("card");
    // The module's window goes.
    QTest::newRow("window closed") << QStringLiteral("window");
}

// The picker is a window of its own beside its editor: when the editor leaves the screen the
// picker goes too, and does not stay over the page shown next; back on the page, a click on the
// field opens it again.
void tst_TikoraWeatherEditor::pickerGoesWithItsEditor()
{
    QFETCH(QString, leave);
    // The module's content area: the apps' page holding the editor, and the settings' page.
    QWidget window;
    window.resize(900, 400);
    auto* layout = new QVBoxLayout(&window);
    auto* appsPage = new QWidget(&window);
    auto* settingsPage = new QLineEdit(&window);
    settingsPage->hide();
    layout->addWidget(appsPage);
    layout->addWidget(settingsPage);
    auto* pageLayout = new QVBoxLayout(appsPage);
    ToolWeatherItemWidget* editor = weatherEditor(appsPage, "SN-NOT-CONNECTED", TikoraAppFactory::instance().createApp(AppWeather));
    pageLayout->addWidget(editor);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QPointer<SearchWindow> picker = editor->searchWindow();
    QVERIFY(picker && picker->isVisible());

    if (leave == QLatin1String("page")) {
        appsPage->hide();
        settingsPage->show();
    } else if (leave == QLatin1String("card")) {
        editor->hide();
    } else {
        window.close();
    }
    QVERIFY(picker);
    QVERIFY(!picker->isVisible());
    if (leave == QLatin1String("window"))
        return;
    // The page shown again and its field clicked: the picker opens as before.
    appsPage->show();
    editor->show();
    settingsPage->hide();
    QTRY_VERIFY(editor->cityBox()->isVisible());
    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(editor->searchWindow(), picker.data());
    QVERIFY(picker->isVisible());
}

// Escape closes the picker as its close button does, from the search box and from the results.
void tst_TikoraWeatherEditor::pickerClosesOnEscape()
{
    QWidget page;
    ToolWeatherItemWidget* editor = nullptr;
    QWidget* typedInto = showEditorAndOpenPicker(page, editor);
    QVERIFY2(typedInto, "the picker did not come with a widget in focus");
    SearchWindow* picker = editor->searchWindow();
    QTest::keyClicks(typedInto, "Guangzhou");
    QTest::keyClick(typedInto, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());

    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QTRY_COMPARE(QApplication::activeWindow(), picker);
    QTRY_VERIFY(picker->resultList()->model());
    QTRY_COMPARE_WITH_TIMEOUT(picker->resultList()->model()->count(), 1, 20000);
    QListView* view = picker->resultList()->listView();
    QTRY_VERIFY(view->isVisible());
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!picker->isVisible());
    // Nothing was picked.
    QVERIFY(editor->chosenCity().city.isEmpty());
}

// The window is minimized while its picker is open: the window manager iconifies the picker, a
// window of the main window's, with it, and the picker goes with its editor. Restored, a click on
// the City field shows the picker again, as a window of its own in view: not one that keeps the
// iconified state it was closed in, which a window manager reads when the picker is mapped and
// iconifies it with the main window again, so that every click minimized the main window.
// On an X server of its own (CTest's tst_tikoraweathereditor_x11).
void tst_TikoraWeatherEditor::pickerComesBackAfterAMinimize()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server: CTest runs this function on one (tst_tikoraweathereditor_x11)");
    StandInWindowManager manager;
    QVERIFY(manager.ok());
    QWidget window;
    window.resize(900, 500);
    ToolWeatherItemWidget* editor = nullptr;
    QVERIFY2(showEditorAndOpenPicker(window, editor), "the picker did not come with a widget in focus");
    SearchWindow* picker = editor->searchWindow();
    QVERIFY(picker->isVisible());

    // The title bar's minimize button: the manager iconifies the window and its picker. The
    // picker is told first and its state waited for, so that it is iconified before the window's
    // own minimize closes it: told together, a busy machine once left the picker never iconified.
    manager.iconify(picker->winId());
    QVERIFY2(QTest::qWaitFor([picker] { return bool(picker->windowState() & Qt::WindowMinimized); }),
             qPrintable(QStringLiteral("the picker's state %1, its WM_STATE %2")
                            .arg(int(picker->windowState()))
                            .arg(manager.wmState(picker->winId()))));
    manager.iconify(window.winId());
    QTRY_VERIFY(window.isMinimized());
    QTRY_VERIFY(!picker->isVisible());
    QVERIFY(picker->windowState() & Qt::WindowMinimized);

    // Restored from the task bar: the window only; the picker had gone with its editor.
    manager.restore(window.winId());
    QTRY_VERIFY(!window.isMinimized());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(editor->cityBox()->isVisible());

    QTest::mouseClick(editor->cityBox(), Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(editor->searchWindow(), picker);
    QVERIFY(picker->isVisible());
    QVERIFY2(!(picker->windowState() & Qt::WindowMinimized), "the picker is shown iconified");
    QVERIFY(QTest::qWaitForWindowExposed(picker));
    QVERIFY2(!manager.netWmState(picker->winId()).contains(QLatin1String("_NET_WM_STATE_HIDDEN")),
             qPrintable(manager.netWmState(picker->winId()).join(QLatin1Char(' '))));
    QVERIFY(!window.isMinimized());
    QTRY_COMPARE(QApplication::activeWindow(), picker);
    const QString grab = QDir(QCoreApplication::applicationDirPath())
                             .filePath(QStringLiteral("tst_tikoraweathereditor-picker-after-minimize.png"));
    QVERIFY(window.screen()->grabWindow(0).save(grab));
    qInfo().noquote() << "Screen grab:" << grab;
}

QTEST_MAIN(tst_TikoraWeatherEditor)
#include "tst_tikoraweathereditor.moc"
