#include <windowlanguage.h>
#include "editorfixture.h"

#include <devicegeneralsettingswidget.h>
#include <devicesettinspanel.h>

namespace {

// Every language the program ships a translation of.
QStringList shippedLanguages()
{
    QStringList languages;
    const QStringList files =
        QDir(QStringLiteral(":%1").arg(translatorResourceFolder())).entryList({QStringLiteral("lang_*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages << file.mid(5, file.size() - 8);
    return languages;
}

// The editors whose Save can fail, each filled so that the request leaves: those that ask the
// cloud first, with the cloud path they ask, and the clock's general settings, which only the
// clock answers.
struct FailingEditor
{
    const char* name;
    int kind;
    int type;
    QVariantMap inputs;
    QString cloudPath;
};

constexpr int kGeneralSettings = -1;
const QString kWeiboToken = QStringLiteral("tok-editors");

const QList<FailingEditor>& failingEditors()
{
    static const QList<FailingEditor> editors{
        {"follower", Social, AppTiktok, {{"userIdInput", "someone"}}, "/api/tikora/follower/tiktok"},
        {"follower with token", SocialToken, AppYoutube, {{"userIdInput", "UC1"}, {"tokenInput", "t-1"}},
         "/api/tikora/follower/youtube"},
        {"weibo", Weibo, AppWeibo, {{"userIdInput", "someone"}}, "/api/tikora/follower/weibo"},
        {"weather", Weather, AppWeather, {}, "/api/tikora/weather/weatherInfo"},
        {"calendar account", CalDav, AppFeishu,
         {{"usernameInput", "me"}, {"passwordInput", "pw"}, {"serverInput", "https://dav.example"}},
         "/api/tikora/caldav/fetchServerEvents"},
        {"calendar subscription", WebCal, AppGoogleCalendar, {{"urlInput", "https://cal.example/me.ics"}},
         "/api/tikora/caldav/fetchWebCalEvents"},
        {"general settings", kGeneralSettings, -1, {}, QString()},
    };
    return editors;
}

// The record an editor of that kind is given: the weather editor's with a city already picked,
// the Weibo editor's with a token the cloud has found valid, so that it offers the user id.
std::shared_ptr<TikoraAppData> recordFor(int kind, std::shared_ptr<TikoraAppData> stored)
{
    if (kind == Weibo) {
        auto weibo = std::dynamic_pointer_cast<SocialData>(TikoraAppFactory::copy(*stored));
        weibo->token = kWeiboToken;
        TikoraLocale::instance()->m_tokenManager.checkToken(kWeiboToken, 3600);
        return weibo;
    }
    if (kind != Weather)
        return stored;
    auto weather = std::dynamic_pointer_cast<ToolWeatherData>(TikoraAppFactory::copy(*stored));
    weather->cityInfo.city = QStringLiteral("Berlin");
    weather->cityInfo.latitude = QStringLiteral("52.52");
    weather->cityInfo.longitude = QStringLiteral("13.40");
    weather->apiKey = QStringLiteral("k-1");
    return weather;
}

// The clock's settings page with its general settings as the program shows them, for the clock
// the tests connect, once the stored settings have reached it; none if they do not.
std::unique_ptr<DeviceSettinsPanel> generalSettingsPanel()
{
    auto panel = std::make_unique<DeviceSettinsPanel>();
    panel->setDevice(kSn);
    panel->setType(SettingsGeneral);
    panel->refreshData(kSn);
    if (!QTest::qWaitFor([&panel] { return panel->generalPage()->deviceSn() == kSn; }, 10000))
        return nullptr;
    return panel;
}

// Waits until the editor has its answer: the app editors are no longer busy, the general
// settings show one beside Save.
bool answered(QWidget* editor)
{
    if (auto* app = qobject_cast<AppBaseItemWidget*>(editor))
        return QTest::qWaitFor([app] { return !app->isBusy(); }, 10000);
    return QTest::qWaitFor([editor] { return !statusIcon(editor).isEmpty(); }, 10000);
}

// The texts of the labels on view in the editor.
QStringList shownTexts(QWidget* editor)
{
    QStringList texts;
    for (QLabel* label : editor->findChildren<QLabel*>())
        if (label->isVisible() && !label->text().isEmpty())
            texts << label->text();
    return texts;
}

// What keeps a status line's text from showing whole, empty when nothing does. The text is laid
// out as the label lays it out, at the label's own width: every line must fit that width and all
// lines the label's height, and all of the label's text area must be visible, not cut off by the
// editor, its card or the list that scrolls them.
QString lineCut(QLabel* label)
{
    const QRect box = label->contentsRect();
    if (box.isEmpty())
        return QStringLiteral("the label has no room: %1x%2").arg(box.width()).arg(box.height());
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
        line.setLineWidth(box.width());
        widest = std::max(widest, line.naturalTextWidth());
        height += lines > 0 ? metrics.lineSpacing() : metrics.height();
        ++lines;
    }
    layout.endLayout();
    QStringList cuts;
    if (std::ceil(widest) > box.width())
        cuts << QStringLiteral("a line needs %1 px, the label is %2 px wide").arg(std::ceil(widest)).arg(box.width());
    if (std::ceil(height) > box.height())
        cuts << QStringLiteral("%1 lines need %2 px, the label is %3 px high").arg(lines).arg(std::ceil(height)).arg(box.height());
    const QRegion hidden = QRegion(box) - label->visibleRegion();
    if (!hidden.isEmpty())
        cuts << QStringLiteral("%1x%2 px of it are hidden").arg(hidden.boundingRect().width()).arg(hidden.boundingRect().height());
    return cuts.join(QStringLiteral("; "));
}

} // namespace

// How an editor tells a failed Save: beside its button, whole, in each language, and only until
// the next try.
class tst_TikoraEditorFailures : public QObject
{
    Q_OBJECT
public:
    // Every category's debug lines too, so the secret check below sees them all.
    static void initMain() { qputenv("QT_LOGGING_RULES", "*.debug=true"); }

private slots:
    void initTestCase();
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

private:
    std::shared_ptr<TikoraAppData> stored(int type) { return store()->getAppData(kSn, TikoraAppType(type), false); }
    // The editor of kind for type, shown with the stored record, its inputs filled.
    std::unique_ptr<AppBaseItemWidget> filledEditor(int kind, int type, const QVariantMap& inputs)
    {
        std::unique_ptr<AppBaseItemWidget> editor(makeEditor(kind, type));
        editor->setData(kSn, stored(type));
        editor->show();
        fill(editor.get(), inputs);
        return editor;
    }
    int cloudCount(const QString& path);
    // Every Save of that editor fails with HTTP 500 from here on; then every one is taken.
    void failNextSaves(const FailingEditor& row);
    void answerSaves(const FailingEditor& row);

    ClockSimulator m_clock;
    CloudServer m_cloud;
};

void tst_TikoraEditorFailures::initTestCase()
{
    startEditorPeers(m_clock, m_cloud);
}

int tst_TikoraEditorFailures::cloudCount(const QString& path)
{
    int n = 0;
    for (const auto& entry : m_cloud.log())
        n += entry.toObject().value("path").toString() == path;
    return n;
}

void tst_TikoraEditorFailures::emptyInputsRefused_data()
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

void tst_TikoraEditorFailures::emptyInputsRefused()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, message);
    const std::unique_ptr<AppBaseItemWidget> editor = filledEditor(kind, type, inputs);
    const int before = m_cloud.log().size();
    clickSave(editor.get());
    QCOMPARE(status(editor.get()), message);
    QCOMPARE(statusIcon(editor.get()), kErrorIcon);
    QVERIFY(!editor->isBusy());
    QCOMPARE(editor->pendingRequest(), -1);
    QCOMPARE(m_cloud.log().size(), before);
    // Typing clears the message.
    input(editor.get(), inputs.firstKey())->setText("x");
    QCOMPARE(status(editor.get()), QString());
    QCOMPARE(statusIcon(editor.get()), QString());
}

void tst_TikoraEditorFailures::cloudRefusalShown_data()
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

void tst_TikoraEditorFailures::cloudRefusalShown()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, cloudPath);
    m_cloud.script("POST", cloudPath, R"({"code":40401,"message":"no such account"})");
    const auto before = stored(type);
    const std::unique_ptr<AppBaseItemWidget> editor = filledEditor(kind, type, inputs);
    const QByteArray clockPath = kind == Social ? "POST /setSocial" : "POST /setCalendar";
    const int sent = m_clock.count(clockPath);
    clickSave(editor.get());
    QVERIFY(editor->isBusy());
    QTRY_COMPARE_WITH_TIMEOUT(status(editor.get()),
                              QCoreApplication::translate("ApiError", "Tavelo 云服务拒绝了请求：%1").arg("no such account"),
                              10000);
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QCOMPARE(stored(type)->toJson(), before->toJson());
    QCOMPARE(m_clock.count(clockPath), sent);
}

void tst_TikoraEditorFailures::errorAnswerWithoutMessageToldByStatus_data()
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
void tst_TikoraEditorFailures::errorAnswerWithoutMessageToldByStatus()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    QFETCH(QString, cloudPath);
    QFETCH(QString, language);
    QFETCH(QString, told);
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    m_cloud.script("POST", cloudPath, R"({"succ":false,"code":500,"error":"internal","token":"hush-7731"})", 500);
    const auto before = stored(type);
    const std::unique_ptr<AppBaseItemWidget> editor = filledEditor(kind, type, inputs);
    g_log.clear();
    clickSave(editor.get());
    QTRY_VERIFY_WITH_TIMEOUT(!editor->isBusy(), 10000);
    QCOMPARE(status(editor.get()), told);
    QCOMPARE(statusIcon(editor.get()), kErrorIcon);
    QCOMPARE(stored(type)->toJson(), before->toJson());
    const QStringList logged = g_log.filter(QStringLiteral("Error answer without a message, HTTP 500"));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().contains(QLatin1String("\"error\":\"internal\"")), qPrintable(logged.first()));
    QVERIFY2(!g_log.join(QLatin1Char('\n')).contains(QLatin1String("hush-7731")), qPrintable(g_log.join('\n')));
}

void tst_TikoraEditorFailures::atOnceFailureLeavesNoOverlay_data()
{
    // A text too long to seal fails before the request leaves, within the click.
    const QString huge(40000, QLatin1Char('u'));
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<QVariantMap>("inputs");
    QTest::newRow("follower") << int(Social) << int(AppDouyin) << QVariantMap{{"userIdInput", huge}};
    QTest::newRow("subscription") << int(WebCal) << int(AppOutlook) << QVariantMap{{"urlInput", huge}};
}

void tst_TikoraEditorFailures::atOnceFailureLeavesNoOverlay()
{
    QFETCH(int, kind);
    QFETCH(int, type);
    QFETCH(QVariantMap, inputs);
    const std::unique_ptr<AppBaseItemWidget> editor = filledEditor(kind, type, inputs);
    clickSave(editor.get());
    QCOMPARE(statusIcon(editor.get()), kErrorIcon);
    QCOMPARE(status(editor.get()), ApiError({-1, QString(), ApiErrorType::Parse}).userText());
    QVERIFY(!editor->isBusy());
    QVERIFY(editor->isEnabled());
    QCOMPARE(editor->pendingRequest(), -1);
    QTRY_VERIFY(editor->findChildren<LoadingDialog*>().isEmpty());
}

void tst_TikoraEditorFailures::failureLineShownWhole_data()
{
    QTest::addColumn<int>("editor");
    QTest::addColumn<QString>("language");
    const QStringList languages = shippedLanguages();
    QVERIFY(languages.size() > 1);
    for (int i = 0; i < failingEditors().size(); ++i) {
        for (const QString& language : languages)
            QTest::addRow("%s, %s", failingEditors().at(i).name, qPrintable(language)) << i << language;
    }
}

// The failure the cloud service (for the general settings, the clock) causes, in each language
// the program ships: shown beside Save in the editor's card as the app list holds it (on the
// clock's settings page), its whole text inside the label and on view.
void tst_TikoraEditorFailures::failureLineShownWhole()
{
    QFETCH(int, editor);
    QFETCH(QString, language);
    const FailingEditor& row = failingEditors().at(editor);
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    failNextSaves(row);
    const auto answerAgain = qScopeGuard([&] { answerSaves(row); });

    std::unique_ptr<QWidget> window;
    QWidget* shown = nullptr;
    QScrollArea* scroll = nullptr;
    if (row.kind == kGeneralSettings) {
        auto panel = generalSettingsPanel();
        QVERIFY(panel);
        shown = panel->generalPage();
        window = std::move(panel);
    } else {
        auto list = std::make_unique<AppParameterPanel>();
        list->createItemList(TikoraAppFactory::instance().createApp(TikoraAppType(row.type))->category);
        AppItemEditor* card = list->card(TikoraAppType(row.type));
        QVERIFY(card && card->itemWidget());
        card->setData(kSn, recordFor(row.kind, stored(row.type)));
        card->onExpanded(true);
        shown = card->itemWidget();
        scroll = list->scrollArea();
        window = std::move(list);
    }
    window->resize(1000, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    fill(shown, row.inputs);
    clickSave(shown);
    QVERIFY(answered(shown));
    QCOMPARE(statusIcon(shown), kErrorIcon);
    QVERIFY2(status(shown).contains(QLatin1String("500")), qPrintable(status(shown)));

    QLabel* line = saveRow(shown)->statusLabel()->textLabel();
    if (scroll)
        scroll->ensureWidgetVisible(line);
    QTRY_VERIFY2(lineCut(line).isEmpty(), qPrintable(status(shown) + QStringLiteral(": ") + lineCut(line)));
    if (language == QLatin1String("en") || language == QLatin1String("de")) {
        const QString name = QStringLiteral("%1/editorfailure-%2-%3.png")
                                 .arg(QStringLiteral(TAVELO_TEST_OUTPUT_DIR), QString::fromLatin1(row.name).replace(' ', '-'), language);
        QVERIFY(window->grab().save(name));
    }
}

void tst_TikoraEditorFailures::newTryClearsTheLastFailure_data()
{
    QTest::addColumn<int>("editor");
    for (int i = 0; i < failingEditors().size(); ++i)
        QTest::newRow(failingEditors().at(i).name) << i;
}

// While a new request waits for its answer, the failure of the one before is no longer shown as
// if it were the new one's; the new answer then shows.
void tst_TikoraEditorFailures::newTryClearsTheLastFailure()
{
    QFETCH(int, editor);
    const FailingEditor& row = failingEditors().at(editor);
    const auto answerAgain = qScopeGuard([&] { answerSaves(row); });
    failNextSaves(row);
    std::unique_ptr<QWidget> window;
    QWidget* shown = nullptr;
    if (row.kind == kGeneralSettings) {
        auto panel = generalSettingsPanel();
        QVERIFY(panel);
        shown = panel->generalPage();
        window = std::move(panel);
    } else {
        auto app = std::unique_ptr<AppBaseItemWidget>(makeEditor(row.kind, row.type));
        app->setData(kSn, recordFor(row.kind, stored(row.type)));
        shown = app.get();
        window = std::move(app);
    }
    window->show();
    fill(shown, row.inputs);
    clickSave(shown);
    QVERIFY(answered(shown));
    QCOMPARE(statusIcon(shown), kErrorIcon);
    const QString first = status(shown);
    QVERIFY2(first.contains(QLatin1String("500")), qPrintable(first));

    // Asked again, the cloud takes its time and then refuses in other words; the clock refuses
    // in other words at once, which still comes only after the click has returned.
    auto* app = qobject_cast<AppBaseItemWidget*>(shown);
    int asked = 0;
    if (app) {
        m_cloud.script("POST", row.cloudPath, R"({"code":40401,"message":"still no"})", 200, "application/json",
                       QJsonObject{{"delay", 1}});
        asked = cloudCount(row.cloudPath);
    } else {
        m_clock.setAnswer("POST /setConfig", 200, R"({"code":500,"message":"still no"})");
    }
    clickSave(shown);
    QCOMPARE(status(shown), QString());
    QCOMPARE(statusIcon(shown), QString());
    QVERIFY2(!shownTexts(shown).contains(first), qPrintable(shownTexts(shown).join(QLatin1Char('\n'))));
    if (app) {
        QVERIFY(app->isBusy());
        QTRY_VERIFY_WITH_TIMEOUT(cloudCount(row.cloudPath) > asked, 10000);
        QVERIFY(app->isBusy());
        QCOMPARE(status(shown), QString());
    }
    QVERIFY(answered(shown));
    QCOMPARE(statusIcon(shown), kErrorIcon);
    QVERIFY2(status(shown).contains(QLatin1String("still no")), qPrintable(status(shown)));
}

void tst_TikoraEditorFailures::failNextSaves(const FailingEditor& row)
{
    if (row.kind == kGeneralSettings)
        m_clock.setAnswer("POST /setConfig", 500, R"({"error":"internal"})");
    else
        m_cloud.script("POST", row.cloudPath, R"({"succ":false,"code":500,"error":"internal"})", 500);
}

void tst_TikoraEditorFailures::answerSaves(const FailingEditor& row)
{
    if (row.kind == kGeneralSettings)
        m_clock.setAnswer("POST /setConfig", 200, R"({"code":200})");
    else
        m_cloud.script("POST", row.cloudPath, R"({"code":200,"data":{}})");
}

QTEST_MAIN(tst_TikoraEditorFailures)
#include "tst_tikoraeditorfailures.moc"
