/*
 * Drives the app editor widgets through Save clicks against a simulated clock and a simulated
 * cloud, and checks what is sent, stored and shown. A Save goes from the editor's inputs to the
 * cloud check, for editors that have one, then to the store and the clock, and the outcome comes
 * back to the status line beside the button. The tests share one clock, one cloud, one store and
 * one captured log, so scripted answers, request counts and stored records carry over from row to
 * row. Request counts are therefore compared with a number taken before the click. initTestCase()
 * sets up these peers before the first test.
 */
#include "privatehome.h"
#include "clocksimulator.h"
#include "cloudserver.h"

#include <appbaseitemwidget.h>
#include <appitemeditor.h>
#include <applink.h>
#include <appparameterpanel.h>
#include <devicesyncservice.h>
#include <diymqttitemwidget.h>
#include <loadingdialog.h>
#include <scheduleitemwidget.h>
#include <socialitemwidget.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <toolweatheritemwidget.h>
#include <tvcombobox.h>
#include <validatedinput.h>
#include <savebutton.h>

#include <translatorresources.h>

#include <QDir>
#include <QGridLayout>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QTranslator>

namespace {

// The serial number under which the simulated clock is connected. It has upper-case letters on
// purpose of one routing row, which sends "sn-edit" and expects it not to match.
const QString kSn = QStringLiteral("SN-EDIT");

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

QJsonObject body(const ClockSimulator::Request& request)
{
    return QJsonDocument::fromJson(request.body).object();
}

// Log lines since the last clear(). Tests that look for one particular line or for a leaked secret
// clear it right before the action they watch, so older lines cannot count.
QStringList g_log;

// Once initTestCase() installs this handler, messages go into g_log and are not passed on to the
// handler that was there before, so they no longer reach the usual output.
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

// Picks the editor class in makeEditor(). Test tables carry it as a plain int, which needs no
// metatype registration.
enum EditorKind { Mqtt, Social, SocialToken, CalDav, WebCal, Weather };

// The caller owns the new editor, which has no parent. The Mqtt and Weather classes serve one app
// each and ignore type.
AppBaseItemWidget* makeEditor(int kind, int type)
{
    switch (kind) {
    case Mqtt: return new DiyMqttItemWidget;
    case Social: return new SocialItemWidget(TikoraAppType(type));
    case SocialToken: return new SocialTokenItemWidget(TikoraAppType(type));
    case CalDav: return new ScheduleGeneralItemWidget(TikoraAppType(type));
    case Weather: return new ToolWeatherItemWidget;
    // WebCal ends here, and so would a kind added to the enum without a case of its own.
    default: return new ScheduleUrlItemWidget(TikoraAppType(type));
    }
}

// Looks the line edit up by object name and gives null when there is none. fill() and the tests
// use the result unchecked, so the names in the tables must match the object names in the editors.
QLineEdit* input(QWidget* editor, const QString& name)
{
    return editor->findChild<QLineEdit*>(name);
}

// setText() replaces what the stored record put into the field, so call this after setData().
// Fields missing from the map keep their loaded text.
void fill(QWidget* editor, const QVariantMap& texts)
{
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        input(editor, it.key())->setText(it.value().toString());
}

// Finds the row by type and not by name, so it relies on the editor holding a single save row.
// status(), statusIcon() and clickSave() go through it.
ValidatedSaveButton* saveRow(QWidget* editor)
{
    return editor->findChild<ValidatedSaveButton*>();
}

// The click is delivered before this returns, so whatever Save does at once, such as refusing an
// empty input or entering the busy state, can be checked on the next line without waiting.
void clickSave(QWidget* editor)
{
    QTest::mouseClick(saveRow(editor)->m_saveButton, Qt::LeftButton);
}

QString status(QWidget* editor)
{
    return saveRow(editor)->statusLabel()->text();
}

QString statusIcon(QWidget* editor)
{
    return saveRow(editor)->statusLabel()->iconPath();
}

// A successful save shows this icon with an empty text, so the icon is what tells success from a
// status line that was merely cleared.
const QString kSuccessIcon = QStringLiteral(":/resource/images/success.svg");
const QString kErrorIcon = QStringLiteral(":/resource/images/alert.svg");

// Every language the program ships a translation of.
QStringList shippedLanguages()
{
    // The language code is what remains between the prefix "lang_" (5 characters) and the suffix
    // ".qm" (3), hence size minus 8. "lang_de.qm" has 10 characters, so mid(5, 2) gives "de";
    // "lang_zh_CN.qm" has 13, so mid(5, 5) gives "zh_CN".
    QStringList languages;
    const QStringList files =
        QDir(QStringLiteral(":%1").arg(translatorResourceFolder())).entryList({QStringLiteral("lang_*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages << file.mid(5, file.size() - 8);
    return languages;
}

// The editors whose Save asks the cloud first, each filled so that the request leaves, with the
// cloud path it asks.
struct CloudEditor
{
    // Names the test row and, with its spaces turned into dashes, the screenshot file.
    const char* name;
    int kind;
    int type;
    // Text by object name of the line edit, as fill() takes it. It is empty for the weather
    // editor, whose request is made possible by the record from recordFor().
    QVariantMap inputs;
    // Used both to script the cloud's answer and to count the requests that reached it, so it must
    // be the exact path the editor asks.
    QString cloudPath;
};

// Test tables hold an index into this list instead of the row itself. The list is built once and
// never changed, so an index stored by a _data() function still means the same row when the test
// runs, and references to rows stay valid.
const QList<CloudEditor>& cloudEditors()
{
    static const QList<CloudEditor> editors{
        {"follower", Social, AppTiktok, {{"userIdInput", "someone"}}, "/api/tikora/follower/tiktok"},
        {"follower with token", SocialToken, AppYoutube, {{"userIdInput", "UC1"}, {"tokenInput", "t-1"}},
         "/api/tikora/follower/youtube"},
        {"weather", Weather, AppWeather, {}, "/api/tikora/weather/weatherInfo"},
        {"calendar account", CalDav, AppFeishu,
         {{"usernameInput", "me"}, {"passwordInput", "pw"}, {"serverInput", "https://dav.example"}},
         "/api/tikora/caldav/fetchServerEvents"},
        {"calendar subscription", WebCal, AppGoogleCalendar, {{"urlInput", "https://cal.example/me.ics"}},
         "/api/tikora/caldav/fetchWebCalEvents"},
    };
    return editors;
}

// The record an editor of that kind is given: the weather editor's with a city already picked.
std::shared_ptr<TikoraAppData> recordFor(int kind, std::shared_ptr<TikoraAppData> stored)
{
    // Other editors get the very record passed in; what they need for a request comes from their
    // inputs.
    if (kind != Weather)
        return stored;
    // Works on a copy, so the record the caller passed in stays without the city and key set
    // below.
    auto weather = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::copy(*stored));
    weather->cityInfo.city = QStringLiteral("Berlin");
    weather->cityInfo.latitude = QStringLiteral("52.52");
    weather->cityInfo.longitude = QStringLiteral("13.40");
    weather->apiKey = QStringLiteral("k-1");
    return weather;
}

// What keeps a status line's text from showing whole, empty when nothing does. The text is laid
// out as the label lays it out, at the label's own width: every line must fit that width and all
// lines the label's height, and all of the label's text area must be visible, not cut off by the
// editor, its card or the list that scrolls them.
QString lineCut(QLabel* label)
{
    // Both this rectangle and visibleRegion() below are in the label's own coordinates, so they
    // can be subtracted from each other without mapping.
    const QRect box = label->contentsRect();
    if (box.isEmpty())
        return QStringLiteral("the label has no room: %1x%2").arg(box.width()).arg(box.height());
    // QLabel does not say whether its text was cut, so the text is laid out a second time with the
    // label's font, alignment and wrap mode. These must be the label's own, or the measured lines
    // would not be the ones on screen.
    QTextLayout layout(label->text(), label->font());
    QTextOption option(label->alignment());
    option.setWrapMode(label->wordWrap() ? QTextOption::WordWrap : QTextOption::NoWrap);
    layout.setTextOption(option);
    const QFontMetricsF metrics(label->font());
    qreal height = 0;
    qreal widest = 0;
    int lines = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // With word wrap, a line may still come out wider than this when a single word does not
        // fit; without wrap the whole text is one line. naturalTextWidth() reveals both.
        line.setLineWidth(box.width());
        widest = std::max(widest, line.naturalTextWidth());
        // The first line counts its bare height and each further one the line spacing, which
        // includes the leading. With a height of 16 and a spacing of 18, three lines need 16 + 18
        // + 18 = 52 px.
        height += lines > 0 ? metrics.lineSpacing() : metrics.height();
        ++lines;
    }
    layout.endLayout();
    QStringList cuts;
    // Font metrics are fractional while the label's size is in whole pixels, so the need is
    // rounded up: 199.2 px counts as 200 and fits a label 200 px wide, 200.2 px counts as 201 and
    // does not.
    if (std::ceil(widest) > box.width())
        cuts << QStringLiteral("a line needs %1 px, the label is %2 px wide").arg(std::ceil(widest)).arg(box.width());
    if (std::ceil(height) > box.height())
        cuts << QStringLiteral("%1 lines need %2 px, the label is %3 px high").arg(lines).arg(std::ceil(height)).arg(box.height());
    // visibleRegion() leaves out what parent widgets clip, such as a card that is too low or the
    // viewport of the scroll area. A label that is not shown at all has an empty region, so its
    // whole box is reported as hidden.
    const QRegion hidden = QRegion(box) - label->visibleRegion();
    if (!hidden.isEmpty())
        cuts << QStringLiteral("%1x%2 px of it are hidden").arg(hidden.boundingRect().width()).arg(hidden.boundingRect().height());
    // The causes are gathered rather than returned at the first hit, so one failing row reports
    // width, height and clipping together.
    return cuts.join(QStringLiteral("; "));
}

// The base as its editors see it.
class ProbeEditor : public AppBaseItemWidget
{
public:
    using AppBaseItemWidget::AppBaseItemWidget;
    using AppBaseItemWidget::beginCloudRequest;
    using AppBaseItemWidget::finishCloudRequest;
    using AppBaseItemWidget::startModalMovieUI;
    using AppBaseItemWidget::stopModalMovieUI;
    // Entries are added in order of arrival. The size of the list tells whether a signal got past
    // the editor's own filter.
    void onSaveToDeviceResult(bool success, const QString& message) override { results << qMakePair(success, message); }
    QList<QPair<bool, QString>> results;
};

} // namespace

// QTest runs the private slots in the order of declaration, initTestCase() first, and calls a slot
// once for each row of the slot with the same name and the ending _data.
class tst_TikoraEditors : public QObject
{
    Q_OBJECT
public:
    // Every category's debug lines too, so the secret check below sees them all.
    static void initMain() { qputenv("QT_LOGGING_RULES", "*.debug=true"); }

private slots:
    void initTestCase();
    void updateDataKinds_data();
    void updateDataKinds();
    void saveResultRouting_data();
    void saveResultRouting();
    void busyState();
    void socialPlatforms();
    void saveSendsPathAndBody_data();
    void saveSendsPathAndBody();
    void emptyInputsRefused_data();
    void emptyInputsRefused();
    void cloudRefusalShown_data();
    void cloudRefusalShown();
    void errorAnswerWithoutMessageToldByStatus_data();
    void errorAnswerWithoutMessageToldByStatus();
    void atOnceFailureLeavesNoOverlay_data();
    void atOnceFailureLeavesNoOverlay();
    void failureLineShownWhole_data();
    void failureLineShownWhole();
    void newTryClearsTheLastFailure_data();
    void newTryClearsTheLastFailure();
    void answersMatchOwnRequest();
    void lateAnswerSavesWhatItChecked_data();
    void lateAnswerSavesWhatItChecked();
    void mqttStoredRecord();
    void calendarRowOrder();
    void appLinks();

private:
    // Reads the current record from the store at each call. Where a test has a local variable of
    // the same name, that variable hides this function.
    std::shared_ptr<TikoraAppData> stored(int type) { return store()->getAppData(kSn, TikoraAppType(type), false); }
    int cloudCount(const QString& path);

    // Both servers live as long as the test object. Their request logs grow through the whole run,
    // and a scripted answer stays in force until another one replaces it.
    ClockSimulator m_clock;
    CloudServer m_cloud;
};

// Adds the comparison's result, 1 or 0, for each log entry. The letter case of the path matters.
int tst_TikoraEditors::cloudCount(const QString& path)
{
    int n = 0;
    for (const auto& entry : m_cloud.log())
        n += entry.toObject().value("path").toString() == path;
    return n;
}

// The order counts: private home and log capture come first, then the cloud's address, then the
// store, then the clock. If a check fails here, QTest runs none of the test functions.
void tst_TikoraEditors::initTestCase()
{
    // Has to come before the store starts, so that the run does not work on the files of whoever
    // starts it.
    usePrivateHome();
    qInstallMessageHandler(capture);
    // The server must be running before apiBase() is handed on in the next step.
    QVERIFY(m_cloud.start());
    QVERIFY(TikoraLocale::instance()->m_apiService.setBaseUrl(m_cloud.apiBase()));
    store()->start();
    // Port 0 lets the system choose a free port. The number is therefore known only after
    // listen(), and connectDevice() below asks the clock for it.
    QVERIFY(m_clock.listen(QHostAddress("127.0.0.6"), 0));
    // By default the clock accepts the save requests. A test that wants a refusal replaces the
    // answer for its path and puts this one back afterwards.
    for (const char* path : {"POST /setSocial", "POST /setCalendar", "POST /setToolsConfig", "POST /setMqttConfig",
                             "POST /switchApp", "POST /setDiyImages"})
        m_clock.setAnswer(path, 200, R"({"code":200})");
    DeviceSyncService::instance()->connectDevice(kSn, m_clock.host(), m_clock.port());
}

// The numbers are cast to AppDataMsgType. Between them the rows tell apart three effects of
// updateData(): announcing the change, storing it and sending it to the clock.
void tst_TikoraEditors::updateDataKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("changedSignals");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("pushed");
    QTest::newRow("0 refreshed") << 0 << 1 << true << false;
    QTest::newRow("2 saved") << 2 << 1 << true << true;
    QTest::newRow("6 order") << 6 << 0 << true << true; // the MQTT app always sends its whole set
    QTest::newRow("7 preview only") << 7 << 1 << false << false;
}

// Shows what one message kind does with an edited record. That a kind sends nothing cannot be seen
// by waiting for a request, so a second save follows and the number of requests up to that one
// gives the answer.
void tst_TikoraEditors::updateDataKinds()
{
    QFETCH(int, kind);
    QFETCH(int, changedSignals);
    // This local hides the member function stored(), which is why the records below are read
    // through store() directly.
    QFETCH(bool, stored);
    QFETCH(bool, pushed);

    ProbeEditor editor;
    auto mqtt = std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false));
    QVERIFY(mqtt);
    // Must be read before the assignment below changes the same object. It is what the store
    // should still hold for a kind that stores nothing.
    const QString before = mqtt->addr;
    // Differs for each row, so a record left over from an earlier row, whose last save stored
    // "barrier", cannot pass for this one's.
    const QString edited = QStringLiteral("broker-%1").arg(kind);
    mqtt->addr = edited;
    editor.setData(kSn, mqtt);
    // Created after setData(), so that only what updateData() emits is counted.
    QSignalSpy changed(&editor, &AppBaseItemWidget::dataChanged);
    const int sent = m_clock.count("POST /setMqttConfig");
    editor.updateData(AppDataMsgType(kind));
    QCOMPARE(changed.size(), changedSignals);

    // A save afterwards is the barrier: exactly its own request follows what this kind sent.
    auto barrier = std::dynamic_pointer_cast<DiyMqttData>(TikoraAppFactory::copy(*mqtt));
    barrier->addr = QStringLiteral("barrier");
    if (stored)
        QTRY_COMPARE(std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false))->addr, edited);
    else
        QCOMPARE(std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false))->addr, before);
    editor.setData(kSn, barrier);
    editor.updateData(MsgSaved);
    // Two new requests if the kind sent its own, one if only the barrier went out. With 3 requests
    // before, a pushing kind ends at 5 and the others at 4.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setMqttConfig"), sent + (pushed ? 2 : 1), 10000);
    const auto requests = m_clock.requests("POST /setMqttConfig");
    // The list counts from 0, so index sent is the first request made since the count was taken.
    // With 3 earlier requests that is index 3, and the barrier's is index 4.
    if (pushed)
        QCOMPARE(body(requests.at(sent)).value("ip").toString(), edited);
    QCOMPARE(body(requests.last()).value("ip").toString(), QString("barrier"));
}

// Serial number and app type must both match, the serial with its letter case. The category does
// not matter: the row with another one still reaches the editor.
void tst_TikoraEditors::saveResultRouting_data()
{
    QTest::addColumn<QString>("sn");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("reaches");
    QTest::newRow("own") << kSn << int(CategorySocial) << int(AppYoutube) << true;
    QTest::newRow("other category") << kSn << int(CategoryTools) << int(AppYoutube) << true;
    QTest::newRow("other clock") << QString("SN-OTHER") << int(CategorySocial) << int(AppYoutube) << false;
    QTest::newRow("serial in other case") << kSn.toLower() << int(CategorySocial) << int(AppYoutube) << false;
    QTest::newRow("other type") << kSn << int(CategorySocial) << int(AppInstagram) << false;
}

// Emits the service's signal directly, so no clock is involved and the editor's filter is tested
// alone. The slot runs within the emit, hence the checks without waiting.
void tst_TikoraEditors::saveResultRouting()
{
    QFETCH(QString, sn);
    QFETCH(int, category);
    QFETCH(int, type);
    QFETCH(bool, reaches);
    ProbeEditor editor;
    editor.setData(kSn, TikoraAppFactory::instance().createApp(AppYoutube));
    emit DeviceSyncService::instance()->appSaveResult(sn, TikoraAppCategory(category), TikoraAppType(type), false,
                                                      "refused");
    QCOMPARE(editor.results.size(), reaches ? 1 : 0);
    if (reaches)
        QCOMPARE(editor.results.at(0), qMakePair(false, QString("refused")));

    // Without a record only the type -1 matches.
    ProbeEditor empty;
    empty.setData(kSn, nullptr);
    emit DeviceSyncService::instance()->appSaveResult(kSn, CategorySocial, TikoraAppType(-1), true, QString());
    QCOMPARE(empty.results.size(), 1);
}

// Covers the life of a request number: beginCloudRequest() hands it out and shows the indicator,
// finishCloudRequest() accepts it once and ends the wait. The indicator and the pending number are
// separate states, as the time-out part at the end shows.
void tst_TikoraEditors::busyState()
{
    QWidget window;
    // The window owns both editors and deletes them when it goes out of scope.
    auto* editor = new ProbeEditor(&window);
    auto* other = new ProbeEditor(&window);
    window.show();

    // The busy state starts without a loop of its own: this call returns with the indicator up.
    const int first = editor->beginCloudRequest();
    QVERIFY(editor->isBusy());
    QVERIFY(!editor->isEnabled());
    LoadingDialog* dialog = editor->loadingDialog();
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->isRunning());
    editor->startModalMovieUI(); // one indicator at a time
    QCOMPARE(editor->loadingDialog(), dialog);

    // Another editor's answer ends neither its own nor this editor's wait.
    const int second = other->beginCloudRequest();
    QVERIFY(second != first);
    QVERIFY(!editor->finishCloudRequest(second));
    QVERIFY(editor->isBusy());
    QVERIFY(other->finishCloudRequest(second));
    QVERIFY(!other->isBusy());
    QVERIFY(other->isEnabled());

    // Turns null when the dialog is destroyed. The test waits for that below, because the dialog
    // may outlive finishCloudRequest() until the event loop runs again.
    QPointer<LoadingDialog> watched(dialog);
    QVERIFY(editor->finishCloudRequest(first));
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QVERIFY(!editor->finishCloudRequest(first)); // a second answer to the same request is not taken
    QTRY_VERIFY(watched.isNull());

    // Without an indicator, stopping only enables the editor.
    editor->setEnabled(false);
    editor->stopModalMovieUI();
    QVERIFY(editor->isEnabled());
    QVERIFY(!editor->isBusy());

    // The time-out releases the editor; the request stays pending, so a late answer is taken.
    const int late = editor->beginCloudRequest();
    // Shortens the wait to 50 ms and starts it afresh, so the test need not sit through the
    // indicator's normal time.
    editor->loadingDialog()->timer()->setInterval(50);
    editor->loadingDialog()->timer()->start();
    QTRY_VERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    // Giving up the indicator does not give up the request: the number is still the one handed
    // out, and the next line can finish it.
    QCOMPARE(editor->pendingRequest(), late);
    QVERIFY(editor->finishCloudRequest(late));
}

// The position in the list is the app type and the value its platform number: type 0 gives 6, type
// 2 gives 0, type 8 gives 1. The nine values are 0 to 8, each once.
void tst_TikoraEditors::socialPlatforms()
{
    const QList<int> expected{6, 7, 0, 8, 5, 4, 2, 3, 1};
    for (int type = 0; type < expected.size(); ++type)
        QCOMPARE(AppBaseItemWidget::toSocialPlatform(TikoraAppType(type)), expected.at(type));
    // Types that are not social apps give -1, including -1 itself and the first number past the
    // list.
    for (int type : {9, -1, 100, 200})
        QCOMPARE(AppBaseItemWidget::toSocialPlatform(TikoraAppType(type)), -1);
}

// An empty cloudPath means that the editor goes straight to the clock, an empty secretInput that
// it has no password field to check, and an empty shown that success is expected. clockBody is
// compared as a whole, so an extra or missing field fails the row too.
void tst_TikoraEditors::saveSendsPathAndBody_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("secretInput");
    QTest::addColumn<QString>("cloudPath");
    QTest::addColumn<QJsonObject>("cloudPlain");
    QTest::addColumn<QByteArray>("clockPath");
    QTest::addColumn<QJsonObject>("clockBody");
    QTest::addColumn<QByteArray>("clockAnswer");
    QTest::addColumn<QString>("shown");

    const QByteArray ok = R"({"code":200})";
    // The blank after the port is deliberate: the text is expected at the clock exactly as typed,
    // without trimming.
    QTest::newRow("mqtt") << int(Mqtt) << int(AppDiyMqtt)
        << QVariantMap{{"mqttAddress", "broker.lan"}, {"mqttPort", "1883 "}, {"mqttUser", "u"},
                       {"mqttPassword", "mqtt-secret"}, {"mqttPrefix", "home"}}
        << "mqttPassword" << QString() << QJsonObject() << QByteArray("POST /setMqttConfig")
        << QJsonObject{{"isMqtt", false}, {"ip", "broker.lan"}, {"port", "1883 "}, {"mqtt_name", "u"},
                       {"mqtt_pwd", "mqtt-secret"}, {"mqtt_prefix", "home"}, {"isHADiscoveryEnabled", false}}
        << ok << QString();
    QTest::newRow("token account") << int(SocialToken) << int(AppYoutube)
        << QVariantMap{{"userIdInput", "UC123"}, {"tokenInput", "yt-secret"}} << "tokenInput"
        << "/api/tikora/follower/youtube" << QJsonObject{{"uid", "UC123"}, {"token", "yt-secret"}}
        << QByteArray("POST /setSocial")
        << QJsonObject{{"socialInfos", QJsonObject{{"youtube", QJsonObject{{"uid", "UC123"}, {"token", "yt-secret"},
                                                                           {"enable", false}}}}}}
        << ok << QString();
    // The cloud accepts the account and the clock then refuses it with a code inside an HTTP 200
    // answer. The clock's message is expected in the status line unchanged.
    QTest::newRow("user id refused by the clock") << int(Social) << int(AppBilibili)
        << QVariantMap{{"userIdInput", "42"}} << QString() << "/api/tikora/follower/bilibili"
        << QJsonObject{{"uid", "42"}} << QByteArray("POST /setSocial")
        << QJsonObject{{"socialInfos", QJsonObject{{"bilibili", QJsonObject{{"uid", "42"}, {"token", ""},
                                                                            {"enable", false}}}}}}
        << QByteArray(R"({"code":507,"message":"storage full"})") << "storage full";
    // The two bodies differ in more than their nesting: the cloud is sent serverUrl and a period,
    // while the clock gets server and enable.
    QTest::newRow("caldav after the cloud check") << int(CalDav) << int(AppWeCom)
        << QVariantMap{{"usernameInput", "me"}, {"passwordInput", "dav-secret"}, {"serverInput", "https://dav.example"}}
        << "passwordInput" << "/api/tikora/caldav/fetchServerEvents"
        << QJsonObject{{"username", "me"}, {"password", "dav-secret"}, {"serverUrl", "https://dav.example"},
                       {"period", "1"}}
        << QByteArray("POST /setCalendar")
        << QJsonObject{{"calendarInfos", QJsonObject{{"wecom", QJsonObject{{"username", "me"}, {"password", "dav-secret"},
                                                                          {"server", "https://dav.example"},
                                                                          {"enable", false}}}}}}
        << ok << QString();
    QTest::newRow("subscription after the cloud check") << int(WebCal) << int(AppGoogleCalendar)
        << QVariantMap{{"urlInput", "https://cal.example/me.ics"}} << QString()
        << "/api/tikora/caldav/fetchWebCalEvents" << QJsonObject{{"url", "https://cal.example/me.ics"}, {"period", "1"}}
        << QByteArray("POST /setCalendar")
        << QJsonObject{{"calendarInfos", QJsonObject{{"google", QJsonObject{{"url", "https://cal.example/me.ics"},
                                                                           {"enable", false}}}}}}
        << ok << QString();
}

// Follows one Save through all its stations: the request to the cloud, the one to the clock, the
// status line, the stored record and the log.
void tst_TikoraEditors::saveSendsPathAndBody()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, secretInput);
    QFETCH(QString, cloudPath);
    QFETCH(QJsonObject, cloudPlain);
    QFETCH(QByteArray, clockPath);
    QFETCH(QJsonObject, clockBody);
    QFETCH(QByteArray, clockAnswer);
    QFETCH(QString, shown);

    // Scripted for each row, because other tests leave refusals or delays on some of these paths.
    m_cloud.script("POST", "/api/tikora/follower/youtube", R"({"code":200,"data":{"uid":"UC123","followerCount":7}})");
    m_cloud.script("POST", "/api/tikora/follower/bilibili", R"({"code":200,"data":{"uid":"42","followerCount":7}})");
    m_cloud.script("POST", "/api/tikora/caldav/fetchServerEvents", R"({"code":200,"data":[]})");
    m_cloud.script("POST", "/api/tikora/caldav/fetchWebCalEvents", R"({"code":200,"data":[]})");
    m_clock.setAnswer(clockPath, 200, clockAnswer);
    g_log.clear();

    std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
    editor->setData(kSn, stored(type));
    editor->show();
    if (!secretInput.isEmpty())
        QCOMPARE(input(editor.get(), secretInput)->echoMode(), QLineEdit::Password);
    fill(editor.get(), inputs);
    const int sent = m_clock.count(clockPath);
    clickSave(editor.get());
    // The request to the clock comes after the cloud's answer, so once it has arrived, the cloud's
    // log entry read below must be there as well.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count(clockPath), sent + 1, 10000);
    QCOMPARE(body(m_clock.requests(clockPath).last()), clockBody);
    if (!cloudPath.isEmpty())
        QCOMPARE(m_cloud.lastEntry(cloudPath).value("plain").toObject(), cloudPlain);
    // The clock has the request before the editor has its answer, so the icon needs a wait of its
    // own. The checks after it can then be made at once.
    QTRY_COMPARE_WITH_TIMEOUT(statusIcon(editor.get()), shown.isEmpty() ? kSuccessIcon : kErrorIcon, 10000);
    QCOMPARE(status(editor.get()), shown);
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    // The store holds what was pushed, whether or not the clock took it.
    QTRY_COMPARE(stored(type)->toJson(), editor->data()->toJson());
    // Without this check an empty log would let the search for secrets pass without having
    // searched anything.
    QVERIFY(!g_log.isEmpty()); // the capture sees the traffic
    for (const QString& secret : {QString("mqtt-secret"), QString("yt-secret"), QString("dav-secret")}) {
        for (const QString& line : std::as_const(g_log))
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
    // The answer stays with the clock, so a refusal from this row would otherwise hit the next
    // save on the same path.
    m_clock.setAnswer(clockPath, 200, R"({"code":200})");
}

// Pins the order of the checks as well as the texts. Where several fields are empty, the first one
// is named: user id before token, and user name before password before server. The messages are
// the source texts, since no translator is installed here.
void tst_TikoraEditors::emptyInputsRefused_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("message");
    QTest::newRow("user id") << int(Social) << int(AppX) << QVariantMap{{"userIdInput", ""}} << "用户ID不能为空";
    QTest::newRow("user id before token") << int(SocialToken) << int(AppInstagram)
                                          << QVariantMap{{"userIdInput", ""}, {"tokenInput", ""}} << "用户ID不能为空";
    QTest::newRow("token") << int(SocialToken) << int(AppInstagram)
                           << QVariantMap{{"userIdInput", "u"}, {"tokenInput", ""}} << "Token不能为空";
    QTest::newRow("all caldav fields") << int(CalDav) << int(AppFeishu)
        << QVariantMap{{"usernameInput", ""}, {"passwordInput", ""}, {"serverInput", ""}} << "用户名不能为空";
    QTest::newRow("password") << int(CalDav) << int(AppDingTalk)
        << QVariantMap{{"usernameInput", "me"}, {"passwordInput", ""}, {"serverInput", ""}} << "密码不能为空";
    QTest::newRow("server") << int(CalDav) << int(AppICloudCalendar)
        << QVariantMap{{"usernameInput", "me"}, {"passwordInput", "p"}, {"serverInput", ""}} << "服务器地址不能为空";
    QTest::newRow("url") << int(WebCal) << int(AppOutlook) << QVariantMap{{"urlInput", ""}} << "URL不能为空";
}

// The refusal happens within the click: no busy state, no request number and nothing new in the
// cloud's log.
void tst_TikoraEditors::emptyInputsRefused()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, message);
    std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
    editor->setData(kSn, stored(type));
    editor->show();
    fill(editor.get(), inputs);
    const int before = m_cloud.log().size();
    clickSave(editor.get());
    QCOMPARE(status(editor.get()), message);
    QCOMPARE(statusIcon(editor.get()), kErrorIcon);
    QVERIFY(!editor->isBusy());
    // -1 stands for no request waiting.
    QCOMPARE(editor->pendingRequest(), -1);
    QCOMPARE(m_cloud.log().size(), before);
    // Typing clears the message.
    input(editor.get(), inputs.firstKey())->setText("x");
    // The map is sorted by key, so the field typed into is not always the one complained about. In
    // the row with all three calendar fields empty, the message is about the user name, but the
    // text goes into passwordInput. Typing in either has to clear it.
    QCOMPARE(status(editor.get()), QString());
    QCOMPARE(statusIcon(editor.get()), QString());
}

void tst_TikoraEditors::cloudRefusalShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("cloudPath");
    QTest::newRow("account unknown") << int(Social) << int(AppTiktok) << QVariantMap{{"userIdInput", "nobody"}}
                                     << "/api/tikora/follower/tiktok";
    QTest::newRow("calendar login refused") << int(CalDav) << int(AppFeishu)
        << QVariantMap{{"usernameInput", "me"}, {"passwordInput", "wrong"}, {"serverInput", "https://dav.example"}}
        << "/api/tikora/caldav/fetchServerEvents";
}

// A save the cloud refuses must end there: its message is shown, the stored record stays as it
// was, and the clock is sent nothing.
void tst_TikoraEditors::cloudRefusalShown()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, cloudPath);
    m_cloud.script("POST", cloudPath, R"({"code":40401,"message":"no such account"})");
    std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
    // Taken before the click as a separate read of the store, to be compared as JSON with a fresh
    // read afterwards.
    const auto before = stored(type);
    editor->setData(kSn, stored(type));
    editor->show();
    fill(editor.get(), inputs);
    const QByteArray clockPath = kind == Social ? "POST /setSocial" : "POST /setCalendar";
    const int sent = m_clock.count(clockPath);
    clickSave(editor.get());
    // The answer can only arrive through the event loop, which has not run since the click, so the
    // editor must still be waiting.
    QVERIFY(editor->isBusy());
    // The expected text passes through the same translation context as the shown one, so the
    // comparison does not depend on a language.
    QTRY_COMPARE_WITH_TIMEOUT(status(editor.get()),
                              QCoreApplication::translate("ApiError", "Tavelo 云服务拒绝了请求：%1").arg("no such account"),
                              10000);
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QCOMPARE(stored(type)->toJson(), before->toJson());
    QCOMPARE(m_clock.count(clockPath), sent);
}

// The expected sentences are written out rather than looked up through the translation. A missing
// entry, which would fall back to the source text, therefore fails the row.
void tst_TikoraEditors::errorAnswerWithoutMessageToldByStatus_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QString>("cloudPath");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("told");
    const QString english = QStringLiteral("The request to the Tavelo cloud service failed: The server answered with an "
                                           "error (HTTP 500). Try again later.");
    const QString german = QStringLiteral("Die Anfrage an den Tavelo-Clouddienst ist fehlgeschlagen: Der Server "
                                          "antwortete mit einem Fehler (HTTP 500). Versuchen Sie es später erneut.");
    const QVariantMap follower{{"userIdInput", "someone"}};
    const QVariantMap calendar{{"usernameInput", "me"}, {"passwordInput", "pw"}, {"serverInput", "https://dav.example"}};
    QTest::newRow("follower, en") << int(Social) << int(AppTiktok) << follower << "/api/tikora/follower/tiktok" << "en"
                                  << english;
    QTest::newRow("follower, de") << int(Social) << int(AppTiktok) << follower << "/api/tikora/follower/tiktok" << "de"
                                  << german;
    QTest::newRow("calendar, en") << int(CalDav) << int(AppFeishu) << calendar
                                  << "/api/tikora/caldav/fetchServerEvents" << "en" << english;
    QTest::newRow("calendar, de") << int(CalDav) << int(AppFeishu) << calendar
                                  << "/api/tikora/caldav/fetchServerEvents" << "de" << german;
}

// An error status whose document has a code but no message for people: the window tells the
// status in words, never the document; the log keeps a bounded prefix of it without its secrets.
void tst_TikoraEditors::errorAnswerWithoutMessageToldByStatus()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, cloudPath);
    QFETCH(QString, language);
    QFETCH(QString, told);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
    // Installed before the editor is created, so that texts set in its constructor are already in
    // this language.
    QCoreApplication::installTranslator(&translator);
    // Runs on an early return from a failed check too, so the language does not leak into later
    // tests, which expect source texts. Declared after the translator, it runs before that is
    // destroyed.
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    m_cloud.script("POST", cloudPath, R"({"succ":false,"code":500,"error":"internal","token":"hush-7731"})", 500);
    std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
    const auto before = stored(type);
    editor->setData(kSn, stored(type));
    editor->show();
    fill(editor.get(), inputs);
    // Cleared right before the click, so that the single line expected below can only come from
    // this request.
    g_log.clear();
    clickSave(editor.get());
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isBusy(), 10000);
    QCOMPARE(status(editor.get()), told);
    QCOMPARE(statusIcon(editor.get()), kErrorIcon);
    QCOMPARE(stored(type)->toJson(), before->toJson());
    // filter() keeps the entries that contain the text. Exactly one is expected, so logging the
    // same answer twice fails as well.
    const QStringList logged = g_log.filter(QStringLiteral("Error answer without a message, HTTP 500"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(QLatin1String("\"error\":\"internal\"")), qPrintable(logged.first()));
    // Searches the whole log and not just the line found above, since the token could also have
    // been written by another message about the same answer.
    QVERIFY2(!g_log.join(QLatin1Char('\n')).contains(QLatin1String("hush-7731")), qPrintable(g_log.join('\n')));
}

void tst_TikoraEditors::atOnceFailureLeavesNoOverlay_data()
{
    // A text too long to seal fails before the request leaves, within the click.
    const QString huge(40000, QLatin1Char('u'));
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::newRow("follower") << int(Social) << int(AppDouyin) << QVariantMap{{"userIdInput", huge}};
    QTest::newRow("subscription") << int(WebCal) << int(AppOutlook) << QVariantMap{{"urlInput", huge}};
}

// The failure arrives while Save is still being handled, so the editor has to leave the busy state
// within the same click. The checks come without waiting for that reason.
void tst_TikoraEditors::atOnceFailureLeavesNoOverlay()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
    editor->setData(kSn, stored(type));
    editor->show();
    fill(editor.get(), inputs);
    clickSave(editor.get());
    QCOMPARE(statusIcon(editor.get()), kErrorIcon);
    QCOMPARE(status(editor.get()), ApiError({-1, QString(), ApiErrorType::Parse}).userText());
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QCOMPARE(editor->pendingRequest(), -1);
    // A closed indicator may be deleted only when the event loop runs, so this check alone is
    // allowed to wait.
    QTRY_VERIFY(editor->findChildren<LoadingDialog*>().isEmpty());
}

void tst_TikoraEditors::failureLineShownWhole_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("language");
    const QStringList languages = shippedLanguages();
    // Without translations the loop below would add no rows, and the check for them would be lost
    // unnoticed.
    QVERIFY(languages.size() > 1);
    // Makes one row for each pair of editor and language. With three languages, the five editors
    // give 15 rows.
    for (int i = 0; i < cloudEditors().size(); ++i) {
        for (const QString& language : languages)
            QTest::addRow("%s, %s", cloudEditors().at(i).name, qPrintable(language)) << i << language;
    }
}

// The failure the cloud service causes, in each language the program ships: shown beside Save
// in the editor's card as the app list holds it, its whole text inside the label and on view.
void tst_TikoraEditors::failureLineShownWhole()
{
    QFETCH(int, editor);
    QFETCH(QString, language);
    const CloudEditor& row = cloudEditors().at(editor);
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral(":%1/lang_%2.qm").arg(translatorResourceFolder(), language)));
    QCoreApplication::installTranslator(&translator);
    const auto restore = qScopeGuard([&] { QCoreApplication::removeTranslator(&translator); });
    m_cloud.script("POST", row.cloudPath, R"({"succ":false,"code":500,"error":"internal"})", 500);

    AppParameterPanel list;
    // The list is built for a whole category, so the category is first read from a new record of
    // this type. Only then is there a card for the type to find.
    list.createItemList(TikoraAppFactory::instance().createApp(TikoraAppType(row.type))->category);
    AppItemEditor* card = list.card(TikoraAppType(row.type));
    QVERIFY(card && card->itemWidget());
    card->setData(kSn, recordFor(row.kind, stored(row.type)));
    // The editor sits inside the card and has to be expanded before its Save button can be clicked
    // and its label measured.
    card->onExpanded(true);
    list.resize(1000, 700);
    list.show();
    // Visible regions and final label sizes exist only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    AppBaseItemWidget* shown = card->itemWidget();
    fill(shown, row.inputs);
    clickSave(shown);
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 10000);
    QCOMPARE(statusIcon(shown), kErrorIcon);
    // The status number stands in the text in each language, so it shows that this is the expected
    // failure without knowing the translation.
    QVERIFY2(status(shown).contains(QLatin1String("500")), qPrintable(status(shown)));

    QLabel* line = saveRow(shown)->statusLabel()->textLabel();
    // Scrolls the line into view first, so that lineCut() reports text that is really cut off and
    // not text that merely lies further down the list.
    list.scrollArea()->ensureWidgetVisible(line);
    // The label may get its new height only after the text has changed and the layout has run, so
    // the measurement is repeated until it finds nothing or time runs out.
    QTRY_VERIFY2(lineCut(line).isEmpty(), qPrintable(status(shown) + QStringLiteral(": ") + lineCut(line)));
    if (language == QLatin1String("en") || language == QLatin1String("de")) {
        // Two languages are also saved as pictures for looking at. The row "follower with token"
        // in German becomes editorfailure-follower-with-token-de.png.
        const QString name = QStringLiteral("%1/editorfailure-%2-%3.png")
                                 .arg(QStringLiteral(TAVELO_TEST_OUTPUT_DIR), QString::fromLatin1(row.name).replace(' ', '-'), language);
        QVERIFY(list.grab().save(name));
    }
}

void tst_TikoraEditors::newTryClearsTheLastFailure_data()
{
    QTest::addColumn<int>("editor");
    for (int i = 0; i < cloudEditors().size(); ++i)
        QTest::newRow(cloudEditors().at(i).name) << i;
}

// While a new request waits for the cloud, the failure of the one before is no longer shown as
// if it were the new one's; the new answer then shows.
void tst_TikoraEditors::newTryClearsTheLastFailure()
{
    QFETCH(int, editor);
    const CloudEditor& row = cloudEditors().at(editor);
    // Later tests use the same paths, and the delayed refusal scripted below would stay in force.
    // The guard puts back a prompt success even when a check returns early.
    const auto answerAtOnce = qScopeGuard([&] { m_cloud.script("POST", row.cloudPath, R"({"code":200,"data":{}})"); });
    m_cloud.script("POST", row.cloudPath, R"({"succ":false,"code":500,"error":"internal"})", 500);
    std::unique_ptr<AppBaseItemWidget> shown(makeEditor(row.kind, row.type));
    shown->setData(kSn, recordFor(row.kind, stored(row.type)));
    shown->show();
    fill(shown.get(), row.inputs);
    clickSave(shown.get());
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 10000);
    QCOMPARE(statusIcon(shown.get()), kErrorIcon);
    // Makes sure that there is a failure on view to be cleared; otherwise the empty status checked
    // after the second click would prove nothing.
    const QString first = status(shown.get());
    QVERIFY(first.contains(QLatin1String("500")));

    // Asked again, the cloud takes its time and then refuses in other words.
    m_cloud.script("POST", row.cloudPath, R"({"code":40401,"message":"still no"})", 200, "application/json",
                   QJsonObject{{"delay", 1}});
    // Taken before the second click, so that the wait below notices this very request and not the
    // first one.
    const int asked = cloudCount(row.cloudPath);
    clickSave(shown.get());
    QVERIFY(shown->isBusy());
    // Checked straight after the click: the old text has to go when the new request starts, not
    // when its answer comes.
    QCOMPARE(status(shown.get()), QString());
    QCOMPARE(statusIcon(shown.get()), QString());
    // Once the cloud has logged the request, the scripted delay still holds back the answer. The
    // checks that follow look at the editor in that gap, where it must be busy and show nothing.
    QTRY_VERIFY_WITH_TIMEOUT(cloudCount(row.cloudPath) > asked, 10000);
    QVERIFY(shown->isBusy());
    QCOMPARE(status(shown.get()), QString());
    QTRY_VERIFY_WITH_TIMEOUT(!shown->isBusy(), 10000);
    QCOMPARE(statusIcon(shown.get()), kErrorIcon);
    QVERIFY2(status(shown.get()).contains(QLatin1String("still no")), qPrintable(status(shown.get())));
}

// Two editors of the same class wait at the same time and hear the same signals of the shared
// service. Each may take only the answer that matches both its request number and its user id.
void tst_TikoraEditors::answersMatchOwnRequest()
{
    m_cloud.script("POST", "/api/tikora/follower/xiaohongshu", R"({"code":200,"data":{"uid":"fast"}})");
    m_cloud.script("POST", "/api/tikora/follower/douyin", R"({"code":200,"data":{"uid":"slow"}})", 200,
                   "application/json", QJsonObject{{"delay", 2}});
    QWidget page;
    auto* fast = new SocialItemWidget(AppXiaohongshu, &page);
    auto* slow = new SocialItemWidget(AppDouyin, &page);
    fast->setData(kSn, stored(AppXiaohongshu));
    slow->setData(kSn, stored(AppDouyin));
    page.show();
    input(fast, "userIdInput")->setText("fast");
    input(slow, "userIdInput")->setText("slow");
    const int sent = m_clock.count("POST /setSocial");
    // The slow one is clicked first, so its request is the older one, yet the fast one's answer
    // comes first. Matching answers by order would mix them up.
    clickSave(slow);
    clickSave(fast);
    QVERIFY(slow->isBusy());
    // Has to be read now, while the request is pending. It serves below as a number that exists
    // but belongs to the other editor.
    const int fastRequest = fast->pendingRequest();
    // One new request, and the key checked next shows that it is the fast editor's.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setSocial"), sent + 1, 10000);
    QVERIFY(body(m_clock.requests("POST /setSocial").last()).value("socialInfos").toObject().contains("xhs"));
    // The other editor's answer left this one waiting.
    QVERIFY(slow->isBusy());
    QVERIFY(!slow->isEnabled());

    // Answers that are not its own: another request's number, or its uid in another letter case.
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    // The field appType carries the request number here, not an app type. The first forged answer
    // has the right uid with a foreign number, the second the right number with the uid in
    // capitals.
    FollowerRequest foreign;
    foreign.uid = "slow";
    foreign.appType = fastRequest;
    emit api->followerInfoReceived(foreign, FollowerInfo());
    FollowerRequest otherCase;
    otherCase.uid = "SLOW";
    otherCase.appType = slow->pendingRequest();
    emit api->followerInfoFetchFailed(otherCase, ApiError{1, "gone", ApiErrorType::Network});
    // Both signals have been handled within the emit, so a wrongly accepted answer would already
    // show as an ended wait, an error text or another request to the clock.
    QVERIFY(slow->isBusy());
    QCOMPARE(status(slow), QString());
    QCOMPARE(m_clock.count("POST /setSocial"), sent + 1);

    // The real answer still counts after the two foreign ones, which shows that they did not use
    // up the pending request.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setSocial"), sent + 2, 10000);
    QVERIFY(body(m_clock.requests("POST /setSocial").last()).value("socialInfos").toObject().contains("douyin"));
    QVERIFY(!slow->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(statusIcon(slow), kSuccessIcon, 10000);
}

// field names the input that holds "checked" when Save is clicked and is overwritten while the
// answer is on its way.
void tst_TikoraEditors::lateAnswerSavesWhatItChecked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cloudPath");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QByteArray>("clockPath");
    QTest::newRow("caldav") << int(CalDav) << int(AppFeishu) << "/api/tikora/caldav/fetchServerEvents"
        << "usernameInput"
        << QVariantMap{{"usernameInput", "checked"}, {"passwordInput", "p"}, {"serverInput", "https://dav.example"}}
        << QByteArray("POST /setCalendar");
    QTest::newRow("token account") << int(SocialToken) << int(AppInstagram) << "/api/tikora/follower/instagram"
        << "tokenInput" << QVariantMap{{"userIdInput", "insta"}, {"tokenInput", "checked"}}
        << QByteArray("POST /setSocial");
}

// What goes to the clock has to be what the cloud has checked, even when the inputs have changed
// since. The record for the save must therefore be fixed at the click and not read from the fields
// when the answer arrives.
void tst_TikoraEditors::lateAnswerSavesWhatItChecked()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, cloudPath);
    QFETCH(QString, field);
    QFETCH(QVariantMap, inputs);
    QFETCH(QByteArray, clockPath);
    // The answers differ in shape: the calendar path returns its data as a list, the follower path
    // as an object. The delay leaves time for the indicator to give up and for typing.
    m_cloud.script("POST", cloudPath, kind == CalDav ? R"({"code":200,"data":[]})" : R"({"code":200,"data":{}})", 200,
                   "application/json", QJsonObject{{"delay", 2}});
    std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
    editor->setData(kSn, stored(type));
    editor->show();
    fill(editor.get(), inputs);
    const int sent = m_clock.count(clockPath);
    clickSave(editor.get());
    QVERIFY(editor->isBusy());
    // The indicator gives up before the answer comes; the user goes on typing.
    editor->loadingDialog()->timer()->start(10);
    // From here on the editor can be used again although its request is still pending.
    QTRY_VERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    input(editor.get(), field)->setText("typed later");
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count(clockPath), sent + 1, 10000);
    const QByteArray sentBody = m_clock.requests(clockPath).last().body;
    // The quotes make this match the whole JSON string and not part of a longer one.
    QVERIFY(sentBody.contains("\"checked\""));
    QVERIFY(!sentBody.contains("typed later"));
    const QJsonObject record = stored(type)->toJson();
    QVERIFY(!QJsonDocument(record).toJson().contains("typed later"));
    // The editor's own record must agree with the store too, so the later text exists only in the
    // input field until the next Save.
    QVERIFY(editor->data()->toJson() == record);
}

// Index 0 of the combo box means on and index 1 off. The test follows this setting from the record
// to the box, and from the box to the request.
void tst_TikoraEditors::mqttStoredRecord()
{
    // Only this record is changed, to have values that differ from the empty form. It gets to the
    // store through the clicks on Save below.
    auto record = std::dynamic_pointer_cast<DiyMqttData>(stored(AppDiyMqtt));
    record->enableHaDiscover = true;
    record->password = "pw";
    DiyMqttItemWidget editor;
    auto* ha = editor.findChild<TvComboBox*>("mqttHaDiscovery");
    QCOMPARE(ha->getCurrentIndex(), 1); // off until a record is loaded
    editor.setData(kSn, record);
    editor.show();
    QCOMPARE(ha->getCurrentIndex(), 0);
    QCOMPARE(ha->getCurrentText(), QString("开"));
    QCOMPARE(input(&editor, "mqttPassword")->text(), QString("pw"));

    m_clock.setAnswer("POST /setMqttConfig", 200, R"({"code":500,"message":"broker unreachable"})");
    const int sent = m_clock.count("POST /setMqttConfig");
    clickSave(&editor);
    // This editor asks no cloud and so does not lock itself after the first click, which is why
    // both clicks lead to a request.
    clickSave(&editor); // twice, sent twice
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setMqttConfig"), sent + 2, 10000);
    QVERIFY(body(m_clock.requests("POST /setMqttConfig").last()).value("isHADiscoveryEnabled").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(status(&editor), QString("broker unreachable"), 10000);
    // Also switches the setting off, which the last request below must carry.
    ha->setCurrentIndex(1); // any edit clears the result
    QCOMPARE(status(&editor), QString());
    QCOMPARE(statusIcon(&editor), QString());
    // Back to success before the last save, and for whichever test saves this app next.
    m_clock.setAnswer("POST /setMqttConfig", 200, R"({"code":200})");
    clickSave(&editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setMqttConfig"), sent + 3, 10000);
    QVERIFY(!body(m_clock.requests("POST /setMqttConfig").last()).value("isHADiscoveryEnabled").toBool());
}

// One of the calendar editors asks for the server before the password, the others after it. Tested
// by position in the grid, since the object names are the same in each.
void tst_TikoraEditors::calendarRowOrder()
{
    const QList<int> types{AppFeishu, AppDingTalk, AppWeCom, AppICloudCalendar};
    for (int type : types) {
        ScheduleGeneralItemWidget editor{TikoraAppType(type)};
        auto* grid = qobject_cast<QGridLayout*>(editor.layout());
        auto rowOf = [&](const QString& name) {
            // Starts at -1 because getItemPosition() leaves it alone when the widget is not in the
            // grid. The comparison then fails with -1 instead of an undefined number.
            int row = -1, column, rowSpan, columnSpan;
            // The grid holds the widget around the line edit and not the line edit itself, hence
            // the parent.
            grid->getItemPosition(grid->indexOf(input(&editor, name)->parentWidget()), &row, &column, &rowSpan, &columnSpan);
            return row;
        };
        QCOMPARE(rowOf("usernameInput"), 0);
        QCOMPARE(rowOf("passwordInput"), type == AppWeCom ? 2 : 1);
        QCOMPARE(rowOf("serverInput"), type == AppWeCom ? 1 : 2);
    }
}

// Covers the kinds of result: a page of the app's own, the general page of its category, a shared
// guide for tools, and an empty string for apps without a page. An empty language turns into
// en_US.
void tst_TikoraEditors::appLinks()
{
    const QString link = TikoraNameSpace::getAppLink(AppBilibili, "zh_CN");
    QVERIFY2(link.endsWith("/wm415/social-media/bilibili.html?lang=zh_CN"), qPrintable(link));
    QVERIFY(TikoraNameSpace::getAppLink(AppXiaohongshu, QString()).endsWith("/wm415/social-media/?lang=en_US"));
    QVERIFY(TikoraNameSpace::getAppLink(AppWeather, "en_US").contains("/wm415/tools/guide.html"));
    QCOMPARE(TikoraNameSpace::getAppLink(AppWorldClock, "en_US"), QString());
    QCOMPARE(TikoraNameSpace::getAppLink(AppAlarm, "en_US"), QString());
}

// Supplies main(), which calls initMain() before the application object is created. The moc file
// included after it is needed because the Q_OBJECT class is declared in this source file and not
// in a header.
QTEST_MAIN(tst_TikoraEditors)
#include "tst_tikoraeditors.moc"
