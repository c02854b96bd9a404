/*
 * Drives the editors' Save against a simulated clock and a simulated cloud, and checks which
 * requests go out, what their bodies hold and what the editor shows afterwards. An editor gets a
 * record through setData(); Save then either goes straight to the clock, or first to the cloud,
 * whose answer must match the pending request before the clock is sent anything. The simulators,
 * the store and the captured log are shared by the test functions, so a test notes the request
 * count before it saves and compares the difference. Most outcomes arrive through the event loop
 * and are polled for; checks without a wait demand that the effect is there at once.
 */
#include "editorfixture.h"

namespace {

// The base as its editors see it.
class ProbeEditor : public AppBaseItemWidget
{
public:
    using AppBaseItemWidget::AppBaseItemWidget;
    using AppBaseItemWidget::beginCloudRequest;
    using AppBaseItemWidget::finishCloudRequest;
    using AppBaseItemWidget::startModalMovieUI;
    using AppBaseItemWidget::stopModalMovieUI;
    // Keeps the arguments instead of showing them, so a result that was filtered out leaves the
    // list empty and can be told from one that arrived.
    void onSaveToDeviceResult(bool success, const QString& message) override { results << qMakePair(success, message); }
    QList<QPair<bool, QString>> results;
};

} // namespace

// What an editor's Save sends, to the cloud and to the clock, and which answers it takes.
class tst_TikoraEditorSaves : public QObject
{
    Q_OBJECT
public:
    // Every category's debug lines too, so the secret check below sees them all.
    static void initMain() { qputenv("QT_LOGGING_RULES", "*.debug=true"); }

private slots:
    void initTestCase();
    // Qt Test pairs functions by name: it runs a _data() function first and then calls its partner
    // once for each row added there.
    void updateDataKinds_data();
    void updateDataKinds();
    void saveResultRouting_data();
    void saveResultRouting();
    void busyState();
    void socialPlatforms();
    void saveSendsPathAndBody_data();
    void saveSendsPathAndBody();
    void answersMatchOwnRequest();
    void lateAnswerSavesWhatItChecked_data();
    void lateAnswerSavesWhatItChecked();
    void mqttStoredRecord();
    void calendarRowOrder();
    void appLinks();

private:
    // Asks the store again on each call. QTRY_COMPARE evaluates its arguments repeatedly, so it
    // can use this to wait for a save to land. Callers dereference the result, so kSn needs a
    // record of the type they ask for.
    std::shared_ptr<TikoraAppData> stored(int type) { return store()->getAppData(kSn, TikoraAppType(type), false); }

    // Both simulators live as long as the test object, so their request counts keep growing from
    // one test function to the next. Compare with a count taken beforehand, not with a fixed
    // number.
    ClockSimulator m_clock;
    CloudServer m_cloud;
};

// Qt Test calls this once, before the other test functions, and none of them starts a simulator
// itself.
void tst_TikoraEditorSaves::initTestCase()
{
    startEditorPeers(m_clock, m_cloud);
}

void tst_TikoraEditorSaves::updateDataKinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("changedSignals");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<bool>("pushed");
    // A refresh is stored but not sent back to the clock, while a preview (7) announces the change
    // and leaves both store and clock alone. The order kind (6) is the reverse of the preview:
    // stored and sent, but with no dataChanged.
    QTest::newRow("0 refreshed") << 0 << 1 << true << false;
    QTest::newRow("2 saved") << 2 << 1 << true << true;
    QTest::newRow("6 order") << 6 << 0 << true << true; // the MQTT app always sends its whole set
    QTest::newRow("7 preview only") << 7 << 1 << false << false;
}

void tst_TikoraEditorSaves::updateDataKinds()
{
    QFETCH(int, kind);
    QFETCH(int, changedSignals);
    QFETCH(bool, stored);
    QFETCH(bool, pushed);

    ProbeEditor editor;
    auto mqtt = std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false));
    QVERIFY(mqtt);
    // Kept as a string before the edit. The preview row depends on the store handing out a
    // separate object: if mqtt were the stored record itself, the edit below would already change
    // what the store returns.
    const QString before = mqtt->addr;
    // The kind is part of the address, so a value left by another row cannot satisfy this one:
    // kind 2 looks for broker-2, and each row ends with "barrier" in the store.
    const QString edited = QStringLiteral("broker-%1").arg(kind);
    mqtt->addr = edited;
    editor.setData(kSn, mqtt);
    // Attached after setData(), so signals from loading the record are not counted.
    QSignalSpy changed(&editor, &AppBaseItemWidget::dataChanged);
    const int sent = m_clock.count("POST /setMqttConfig");
    editor.updateData(AppDataMsgType(kind));
    // Compared without a wait, so dataChanged must be emitted inside updateData() itself.
    QCOMPARE(changed.size(), changedSignals);

    // A save afterwards is the barrier: exactly its own request follows what this kind sent.
    auto barrier = std::dynamic_pointer_cast<DiyMqttData>(TikoraAppFactory::copy(*mqtt));
    // The barrier address goes on a copy, so the edited record keeps its own address while its
    // save may still be under way.
    barrier->addr = QStringLiteral("barrier");
    if (stored)
        QTRY_COMPARE(std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false))->addr, edited);
    else
        QCOMPARE(std::dynamic_pointer_cast<DiyMqttData>(store()->getAppData(kSn, AppDiyMqtt, false))->addr, before);
    editor.setData(kSn, barrier);
    editor.updateData(MsgSaved);
    // A request that must not be sent cannot be waited for, so the total is checked once the
    // barrier has arrived. With 3 earlier requests, kind 0 has to end at 4, the barrier alone, and
    // kind 2 at 5.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setMqttConfig"), sent + (pushed ? 2 : 1), 10000);
    const auto requests = m_clock.requests("POST /setMqttConfig");
    // The list counts from 0, so index sent is the first request after the baseline: with 3
    // earlier ones, requests.at(3) is the fourth. It must carry the edit, and the barrier must
    // come last.
    if (pushed)
        QCOMPARE(body(requests.at(sent)).value("ip").toString(), edited);
    QCOMPARE(body(requests.last()).value("ip").toString(), QString("barrier"));
}

// A result reaches an editor when serial and type both match its record. The category is not
// compared, and the serial is compared with its letter case.
void tst_TikoraEditorSaves::saveResultRouting_data()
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

void tst_TikoraEditorSaves::saveResultRouting()
{
    QFETCH(QString, sn);
    QFETCH(int, category);
    QFETCH(int, type);
    QFETCH(bool, reaches);
    ProbeEditor editor;
    editor.setData(kSn, TikoraAppFactory::instance().createApp(AppYoutube));
    // The signal is emitted directly, without a save before it, so only the editor's own filter
    // decides. The check that follows does not wait, so the slot has to run during the emit.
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

void tst_TikoraEditorSaves::busyState()
{
    // Two editors share one window, so that one can be answered while the other still waits. The
    // window is their parent and deletes them.
    QWidget window;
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
    // The same pointer proves that the second start kept the running dialog instead of replacing
    // it.
    QCOMPARE(editor->loadingDialog(), dialog);

    // Another editor's answer ends neither its own nor this editor's wait.
    const int second = other->beginCloudRequest();
    // Numbers differ between editors too, not just between the requests of one editor. That is
    // what lets an editor turn down an answer meant for its neighbour.
    QVERIFY(second != first);
    QVERIFY(!editor->finishCloudRequest(second));
    QVERIFY(editor->isBusy());
    QVERIFY(other->finishCloudRequest(second));
    QVERIFY(!other->isBusy());
    QVERIFY(other->isEnabled());

    // A QPointer turns null when its object is destroyed. The check below polls, because the
    // dialog may be deleted only after control returns to the event loop.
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
    // The dialog is fetched anew, since the one from the first request is gone. Calling start() on
    // a running timer restarts it, so the shorter 50 ms interval counts from here.
    editor->loadingDialog()->timer()->setInterval(50);
    editor->loadingDialog()->timer()->start();
    QTRY_VERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    // The time-out ends only the visible wait. The number must survive it, or finishCloudRequest()
    // would turn the late answer down.
    QCOMPARE(editor->pendingRequest(), late);
    QVERIFY(editor->finishCloudRequest(late));
}

void tst_TikoraEditorSaves::socialPlatforms()
{
    // The position is the app type and the value its platform number: type 0 gives 6, type 4 gives
    // 5, type 8 gives 1. The nine values are 0 to 8 without a repeat, so no two types share a
    // platform.
    const QList<int> expected{6, 7, 0, 8, 5, 4, 2, 3, 1};
    for (int type = 0; type < expected.size(); ++type)
        QCOMPARE(AppBaseItemWidget::toSocialPlatform(TikoraAppType(type)), expected.at(type));
    // 9 is the first type past the table. Unknown types give -1 and not 0, because 0 is a real
    // platform number, the one for type 2.
    for (int type : {9, -1, 100, 200})
        QCOMPARE(AppBaseItemWidget::toSocialPlatform(TikoraAppType(type)), -1);
}

// Empty cells carry meaning: no secretInput skips the echo mode check, no cloudPath means that no
// cloud request is compared, and an empty shown text means success.
void tst_TikoraEditorSaves::saveSendsPathAndBody_data()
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
    // The port keeps its trailing space all the way to the clock: it is sent as typed, as a
    // string. This row has no cloud path, as the MQTT settings go to the clock alone.
    QTest::newRow("mqtt") << int(Mqtt) << int(AppDiyMqtt)
        << QVariantMap{{"mqttAddress", "broker.lan"}, {"mqttPort", "1883 "}, {"mqttUser", "u"},
                       {"mqttPassword", "mqtt-secret"}, {"mqttPrefix", "home"}}
        << "mqttPassword" << QString() << QJsonObject() << QByteArray("POST /setMqttConfig")
        << QJsonObject{{"isMqtt", false}, {"ip", "broker.lan"}, {"port", "1883 "}, {"mqtt_name", "u"},
                       {"mqtt_pwd", "mqtt-secret"}, {"mqtt_prefix", "home"}, {"isHADiscoveryEnabled", false}}
        << ok << QString();
    // The cloud gets uid and token side by side, while the clock expects them nested under
    // socialInfos and the platform's key. No input of this row sets enable; it is part of the
    // clock's body only.
    QTest::newRow("token account") << int(SocialToken) << int(AppYoutube)
        << QVariantMap{{"userIdInput", "UC123"}, {"tokenInput", "yt-secret"}} << "tokenInput"
        << "/api/tikora/follower/youtube" << QJsonObject{{"uid", "UC123"}, {"token", "yt-secret"}}
        << QByteArray("POST /setSocial")
        << QJsonObject{{"socialInfos", QJsonObject{{"youtube", QJsonObject{{"uid", "UC123"}, {"token", "yt-secret"},
                                                                           {"enable", false}}}}}}
        << ok << QString();
    // The cloud accepts the user id and the clock then refuses it, so the clock's code and message
    // must reach the status text. A platform without a token input still sends token to the clock,
    // as an empty string.
    QTest::newRow("user id refused by the clock") << int(Social) << int(AppBilibili)
        << QVariantMap{{"userIdInput", "42"}} << QString() << "/api/tikora/follower/bilibili"
        << QJsonObject{{"uid", "42"}} << QByteArray("POST /setSocial")
        << QJsonObject{{"socialInfos", QJsonObject{{"bilibili", QJsonObject{{"uid", "42"}, {"token", ""},
                                                                            {"enable", false}}}}}}
        << QByteArray(R"({"code":507,"message":"storage full"})") << "时钟拒绝了请求(代码 507):storage full";
    // The same server address is called serverUrl towards the cloud and server towards the clock.
    // The period is sent to the cloud only, as the string "1".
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

void tst_TikoraEditorSaves::saveSendsPathAndBody()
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

    m_cloud.script("POST", "/api/tikora/follower/youtube", R"({"code":200,"data":{"uid":"UC123","followerCount":7}})");
    m_cloud.script("POST", "/api/tikora/follower/bilibili", R"({"code":200,"data":{"uid":"42","followerCount":7}})");
    m_cloud.script("POST", "/api/tikora/caldav/fetchServerEvents", R"({"code":200,"data":[]})");
    m_cloud.script("POST", "/api/tikora/caldav/fetchWebCalEvents", R"({"code":200,"data":[]})");
    m_clock.setAnswer(clockPath, 200, clockAnswer);
    // Cleared for each row, so the later check that the log is not empty proves that logging
    // worked during this row, and the search for secrets is not an empty one.
    g_log.clear();

    std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
    editor->setData(kSn, stored(type));
    editor->show();
    if (!secretInput.isEmpty())
        QCOMPARE(input(editor.get(), secretInput)->echoMode(), QLineEdit::Password);
    fill(editor.get(), inputs);
    const int sent = m_clock.count(clockPath);
    clickSave(editor.get());
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count(clockPath), sent + 1, 10000);
    // The whole object is compared, so an extra key in the body fails the test just like a missing
    // or changed one.
    QCOMPARE(body(m_clock.requests(clockPath).last()), clockBody);
    if (!cloudPath.isEmpty())
        QCOMPARE(m_cloud.lastEntry(cloudPath).value("plain").toObject(), cloudPlain);
    // The request count rises before the editor has handled the clock's answer, so the icon is
    // waited for first. Once it is there, the status text and the busy state are compared without
    // a wait.
    QTRY_COMPARE_WITH_TIMEOUT(statusIcon(editor.get()), shown.isEmpty() ? kSuccessIcon : kErrorIcon, 10000);
    QCOMPARE(status(editor.get()), shown);
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    // The store holds what was pushed, whether or not the clock took it.
    QTRY_COMPARE(stored(type)->toJson(), editor->data()->toJson());
    QVERIFY(!g_log.isEmpty()); // the capture sees the traffic
    for (const QString& secret : {QString("mqtt-secret"), QString("yt-secret"), QString("dav-secret")}) {
        for (const QString& line : std::as_const(g_log))
            QVERIFY2(!line.contains(secret), qPrintable(line));
    }
    // The clock's answer is set per path, and the refusing row uses POST /setSocial, which later
    // tests use as well and expect to be accepted.
    m_clock.setAnswer(clockPath, 200, R"({"code":200})");
}

void tst_TikoraEditorSaves::answersMatchOwnRequest()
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
    // The slow editor is saved first and answered last, so the answers come back in the opposite
    // order to the clicks. Matching them by order would mix the two up.
    clickSave(slow);
    clickSave(fast);
    QVERIFY(slow->isBusy());
    // Read now, because the number is needed further down, after the fast editor has taken its
    // answer.
    const int fastRequest = fast->pendingRequest();
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setSocial"), sent + 1, 10000);
    QVERIFY(body(m_clock.requests("POST /setSocial").last()).value("socialInfos").toObject().contains("xhs"));
    // The other editor's answer left this one waiting.
    QVERIFY(slow->isBusy());
    QVERIFY(!slow->isEnabled());

    // Answers that are not its own: another request's number, or its uid in another letter case.
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    // The uid is the slow editor's, but the number belongs to the fast one. In these requests
    // appType carries the request number, not an app type.
    FollowerRequest foreign;
    foreign.uid = "slow";
    foreign.appType = fastRequest;
    emit api->followerInfoReceived(foreign, FollowerInfo());
    // The other half of the match: the right number with a uid that differs only in letter case.
    // Number and uid must both fit exactly.
    FollowerRequest otherCase;
    otherCase.uid = "SLOW";
    otherCase.appType = slow->pendingRequest();
    emit api->followerInfoFetchFailed(otherCase, ApiError{1, "gone", ApiErrorType::Network});
    QVERIFY(slow->isBusy());
    // Each strange answer would leave its own trace if it were taken: the failure would put text
    // in the status, and the success would send a further request to the clock.
    QCOMPARE(status(slow), QString());
    QCOMPARE(m_clock.count("POST /setSocial"), sent + 1);

    // The true answer is still accepted after the two strange ones, which brings the total to one
    // request for each editor.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setSocial"), sent + 2, 10000);
    QVERIFY(body(m_clock.requests("POST /setSocial").last()).value("socialInfos").toObject().contains("douyin"));
    QVERIFY(!slow->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(statusIcon(slow), kSuccessIcon, 10000);
}

void tst_TikoraEditorSaves::lateAnswerSavesWhatItChecked_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("cloudPath");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::addColumn<QByteArray>("clockPath");
    // The field named here starts as "checked" and is overwritten while the answer is under way,
    // so the two texts tell which state was saved.
    QTest::newRow("caldav") << int(CalDav) << int(AppFeishu) << "/api/tikora/caldav/fetchServerEvents"
        << "usernameInput"
        << QVariantMap{{"usernameInput", "checked"}, {"passwordInput", "p"}, {"serverInput", "https://dav.example"}}
        << QByteArray("POST /setCalendar");
    QTest::newRow("token account") << int(SocialToken) << int(AppInstagram) << "/api/tikora/follower/instagram"
        << "tokenInput" << QVariantMap{{"userIdInput", "insta"}, {"tokenInput", "checked"}}
        << QByteArray("POST /setSocial");
}

void tst_TikoraEditorSaves::lateAnswerSavesWhatItChecked()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QString, cloudPath);
    QFETCH(QString, field);
    QFETCH(QVariantMap, inputs);
    QFETCH(QByteArray, clockPath);
    // Both answers are successful but empty, a list for the calendar and an object for the
    // follower. The follower answer has no uid, yet the save must go ahead. The delay leaves time
    // for the time-out and the typing below.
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
    // This has to happen before the delayed answer arrives; otherwise the text below would be
    // typed after the save and the test would prove nothing.
    QTRY_VERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    input(editor.get(), field)->setText("typed later");
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count(clockPath), sent + 1, 10000);
    // The raw bytes are searched because the two rows nest the field differently. The quotes
    // around "checked" make it match a whole JSON string.
    const QByteArray sentBody = m_clock.requests(clockPath).last().body;
    QVERIFY(sentBody.contains("\"checked\""));
    QVERIFY(!sentBody.contains("typed later"));
    const QJsonObject record = stored(type)->toJson();
    QVERIFY(!QJsonDocument(record).toJson().contains("typed later"));
    // The editor's own record must agree with the store as well, so the later text has not slipped
    // into the data that its next user would read.
    QVERIFY(editor->data()->toJson() == record);
}

void tst_TikoraEditorSaves::mqttStoredRecord()
{
    auto record = std::dynamic_pointer_cast<DiyMqttData>(stored(AppDiyMqtt));
    // Set to differ from the editor's initial state, so the checks after setData() show that the
    // record was loaded and not just the defaults left in place.
    record->enableHaDiscover = true;
    record->password = "pw";
    DiyMqttItemWidget editor;
    auto* ha = editor.findChild<TvComboBox*>("mqttHaDiscovery");
    QCOMPARE(ha->getCurrentIndex(), 1); // off until a record is loaded
    editor.setData(kSn, record);
    editor.show();
    // Index 0 is on and 1 is off, the reverse of the boolean: true selects 0 here, and selecting 1
    // further down sends false.
    QCOMPARE(ha->getCurrentIndex(), 0);
    QCOMPARE(ha->getCurrentText(), QString("开"));
    QCOMPARE(input(&editor, "mqttPassword")->text(), QString("pw"));

    // The HTTP status stays 200 and the refusal is in the body's code, so the editor has to read
    // the body to notice it.
    m_clock.setAnswer("POST /setMqttConfig", 200, R"({"code":500,"message":"broker unreachable"})");
    const int sent = m_clock.count("POST /setMqttConfig");
    clickSave(&editor);
    clickSave(&editor); // twice, sent twice
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setMqttConfig"), sent + 2, 10000);
    QVERIFY(body(m_clock.requests("POST /setMqttConfig").last()).value("isHADiscoveryEnabled").toBool());
    QTRY_COMPARE_WITH_TIMEOUT(status(&editor), QString("时钟拒绝了请求(代码 500):broker unreachable"), 10000);
    ha->setCurrentIndex(1); // any edit clears the result
    QCOMPARE(status(&editor), QString());
    QCOMPARE(statusIcon(&editor), QString());
    // Set before the third save, so that this save is accepted and later tests do not meet the
    // refusal.
    m_clock.setAnswer("POST /setMqttConfig", 200, R"({"code":200})");
    clickSave(&editor);
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setMqttConfig"), sent + 3, 10000);
    QVERIFY(!body(m_clock.requests("POST /setMqttConfig").last()).value("isHADiscoveryEnabled").toBool());
}

void tst_TikoraEditorSaves::calendarRowOrder()
{
    const QList<int> types{AppFeishu, AppDingTalk, AppWeCom, AppICloudCalendar};
    for (int type : types) {
        ScheduleGeneralItemWidget editor{TikoraAppType(type)};
        auto* grid = qobject_cast<QGridLayout*>(editor.layout());
        // Each input sits inside a wrapper widget and it is the wrapper that the grid holds, hence
        // parentWidget(). For a widget outside the grid, indexOf() gives -1 and getItemPosition()
        // leaves row alone, so the result stays -1 and matches no expected row.
        auto rowOf = [&](const QString& name) {
            int row = -1, column, rowSpan, columnSpan;
            grid->getItemPosition(grid->indexOf(input(&editor, name)->parentWidget()), &row, &column, &rowSpan, &columnSpan);
            return row;
        };
        QCOMPARE(rowOf("usernameInput"), 0);
        // WeCom asks for the server before the password, so its rows are 0, 2, 1 for user name,
        // password and server; the other three types use 0, 1, 2.
        QCOMPARE(rowOf("passwordInput"), type == AppWeCom ? 2 : 1);
        QCOMPARE(rowOf("serverInput"), type == AppWeCom ? 1 : 2);
    }
}

void tst_TikoraEditorSaves::appLinks()
{
    const QString link = TikoraNameSpace::getAppLink(AppBilibili, "zh_CN");
    QVERIFY2(link.endsWith("/wm415/social-media/bilibili.html?lang=zh_CN"), qPrintable(link));
    // Two fallbacks in one call: a platform without a page of its own gets the section's folder,
    // and an empty language becomes en_US.
    QVERIFY(TikoraNameSpace::getAppLink(AppXiaohongshu, QString()).endsWith("/wm415/social-media/?lang=en_US"));
    QVERIFY(TikoraNameSpace::getAppLink(AppWeather, "en_US").contains("/wm415/tools/guide.html"));
    // A type without a guide gives an empty string, so a caller can tell that there is nothing to
    // link to.
    QCOMPARE(TikoraNameSpace::getAppLink(AppWorldClock, "en_US"), QString());
    QCOMPARE(TikoraNameSpace::getAppLink(AppAlarm, "en_US"), QString());
}

// The generated main() calls initMain() before it creates the application, so the logging rules
// are in the environment by then. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp and not in a header.
QTEST_MAIN(tst_TikoraEditorSaves)
#include "tst_tikoraeditorsaves.moc"
