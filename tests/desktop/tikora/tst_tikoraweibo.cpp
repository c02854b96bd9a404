#include <windowlanguage.h>
#include "privatehome.h"
#include "clocksimulator.h"
#include "cloudserver.h"

#include <appconfigpanel.h>
#include <appitemeditor.h>
#include <appparameterpanel.h>
#include <configpanel.h>
#include <customtreeview.h>
#include <devicesyncservice.h>
#include <iconlabel.h>
#include <savebutton.h>
#include <socialweiboitemwidget.h>
#include <tikoradatamanagercontroller.h>
#include <tikoralocale.h>
#include <tikoraschemehandler.h>
#include <translatorresources.h>
#include <validatedinput.h>

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QDir>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QTranslator>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlScheme>

namespace {

// The store, the editors and the sync service all find the simulated clock under this one key;
// initTestCase connects it.
const QString kSn = QStringLiteral("SN-WEIBO");

TikoraDataManagerController* store()
{
    return TikoraDataManagerController::instance();
}

// Collects messages from the whole run. Tests clear it right before the step they watch, because
// they expect exact numbers of matching lines.
QStringList g_log;

// Keeps the text alone and does not pass it to an earlier handler. Category and severity are
// dropped, so a prefix such as "[SocialWeiboItemWidget]" can be matched only because it is part of
// the message itself.
void capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_log << message;
}

// Sets the starting point of an editor: an empty token leads to the authorisation button, any
// other token to the account row. "old-uid" is what must survive when a callback brings no uid or
// is refused. The cast result is used unchecked, so the store has to hold a SocialData for Weibo
// under kSn.
std::shared_ptr<SocialData> weiboRecord(const QString& token)
{
    auto record = std::dynamic_pointer_cast<SocialData>(store()->getAppData(kSn, AppWeibo, false));
    record->userId = QStringLiteral("old-uid");
    record->token = token;
    return record;
}

} // namespace

class tst_TikoraWeibo : public QObject
{
    Q_OBJECT
public:
    // QTEST_MAIN calls this before it builds the application object. Shared OpenGL contexts and
    // custom schemes take effect only when set up that early.
    static void initMain()
    {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        // Turns on debug output of all categories, so that the check for tokens in the log covers
        // debug lines too.
        qputenv("QT_LOGGING_RULES", "*.debug=true");
        // As the program registers it at start-up, before the web engine runs.
        QWebEngineUrlScheme scheme("tikora");
        scheme.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        scheme.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::CorsEnabled);
        QWebEngineUrlScheme::registerScheme(scheme);
    }

private slots:
    // Qt Test runs these slots in the order of declaration. A slot ending in _data supplies the
    // rows for its namesake, which then runs once per row.
    void initTestCase();
    void callbackReachesTheAuthorisingEditor_data();
    void callbackReachesTheAuthorisingEditor();
    void defaultProfilePageNeverReachesIt();
    void schemeHandlerTakesOnlyTheCallback_data();
    void schemeHandlerTakesOnlyTheCallback();
    void tokenStates();
    void authorizeFailureIsTold_data();
    void authorizeFailureIsTold();

private:
    QString base() const { return m_cloud.base(); }

    // Both servers are members so that they live through all test functions; the connection and
    // the base URL set in initTestCase keep pointing at them.
    ClockSimulator m_clock;
    CloudServer m_cloud;
};

void tst_TikoraWeibo::initTestCase()
{
    // Comes before the first use of the store and of the API service.
    usePrivateHome();
    qInstallMessageHandler(capture);
    QVERIFY(m_cloud.start());
    QVERIFY(TikoraLocale::instance()->m_apiService.setBaseUrl(m_cloud.apiBase()));
    store()->start();
    // Port 0 lets the system choose a free port, so m_clock.port() has a usable value only after
    // this call. If listening fails, QVERIFY leaves the function before the device is connected.
    QVERIFY(m_clock.listen(QHostAddress("127.0.0.7"), 0));
    m_clock.setAnswer("POST /setSocial", 200, R"({"code":200})");
    m_clock.setAnswer("POST /switchApp", 200, R"({"code":200})");
    DeviceSyncService::instance()->connectDevice(kSn, m_clock.host(), m_clock.port());
    // A page that does not redirect. It holds an authorisation view open for as long as a test
    // needs it.
    m_cloud.script("GET", "/weibo/wait", "<html><body>Sign in</body></html>", 200, "text/html");
}

// "query" is the tail of the callback address, "pushed" says whether it leads to a push, "uid" is
// what the editor shows afterwards, and "valid" is the token manager's verdict on the token.
void tst_TikoraWeibo::callbackReachesTheAuthorisingEditor_data()
{
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("pushed");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("valid");
    QTest::newRow("an hour") << "token=tok-hour&uid=uid-hour&expireIn=3600" << true << "uid-hour" << "tok-hour" << true;
    // Without expireIn the token is still pushed and stored, but the token manager does not count
    // it as valid.
    QTest::newRow("no lifetime") << "token=tok-zero&uid=uid-zero" << true << "uid-zero" << "tok-zero" << false;
    // Without a uid the new token goes out together with the uid the record already had.
    QTest::newRow("no uid") << "token=tok-only&expireIn=60" << true << "old-uid" << "tok-only" << true;
    // Without a token the whole callback is dropped, its uid included: "uid-none" appears nowhere
    // and the field keeps "old-uid".
    QTest::newRow("no token") << "uid=uid-none&expireIn=60" << false << "old-uid" << "" << false;
}

void tst_TikoraWeibo::callbackReachesTheAuthorisingEditor()
{
    QFETCH(QString, query);
    QFETCH(bool, pushed);
    QFETCH(QString, uid);
    QFETCH(QString, token);
    QFETCH(bool, valid);

    // The cloud's authorisation page answers with the redirect to the module's callback.
    m_cloud.script("GET", "/api/tikora/weibo/authorizeUrl",
                   QString(R"({"code":200,"data":"%1/weibo/authorize"})").arg(base()).toUtf8());
    m_cloud.script("GET", "/weibo/authorize", QByteArray(), 302, "text/html",
                   QJsonObject{{"redirect", "tikora://auth/callback?" + query}});
    g_log.clear();

    SocialWeiboItemWidget editor;
    editor.setData(kSn, weiboRecord(QString()));
    editor.show();
    QVERIFY(editor.isAuthorizationRowShown());
    // The editor takes the height of the row it shows, here the button row.
    QCOMPARE(editor.height(), editor.findChild<AuthorizationButtonWidget*>()->sizeHint().height());
    QSignalSpy pushes(DeviceSyncService::instance(), &DeviceSyncService::dataPushedToDevice);
    // The clock's count grows over all rows and functions, so the check further down looks for
    // this number plus one.
    const int sent = m_clock.count("POST /setSocial");

    QTest::mouseClick(editor.findChild<AuthorizationButtonWidget*>()->m_button, Qt::LeftButton);
    // Can be checked at once: the click is handled synchronously, while the cloud's reply needs
    // the event loop, which first runs in the wait below.
    QVERIFY(!editor.isEnabled()); // waiting for the address
    // The view opens and authorises from the moment the address arrives; the redirect may close
    // it again before the next look.
    QTRY_VERIFY_WITH_TIMEOUT(editor.authorizationView(), 20000);
    QVERIFY(editor.isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!editor.isAuthorizing(), 30000);
    QVERIFY(!editor.authorizationView()->isVisible());
    // Holds for the row "no token" as well: the end of the authorisation brings back the account
    // row even when nothing was pushed.
    QVERIFY(!editor.isAuthorizationRowShown());

    QCOMPARE(pushes.size(), pushed ? 1 : 0); // one push carries uid and token together
    if (pushed) {
        // The signal is emitted inside this process, but the HTTP request reaches the clock later,
        // hence the wait.
        QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setSocial"), sent + 1, 10000);
        const QJsonObject weibo = QJsonDocument::fromJson(m_clock.requests("POST /setSocial").last().body)
                                      .object().value("socialInfos").toObject().value("weibo").toObject();
        QCOMPARE(weibo.value("uid").toString(), uid);
        QCOMPARE(weibo.value("token").toString(), token);
        auto storedRecord = std::dynamic_pointer_cast<SocialData>(store()->getAppData(kSn, AppWeibo, false));
        QTRY_COMPARE(storedRecord->token, token);
        QCOMPARE(std::dynamic_pointer_cast<SocialData>(store()->getAppData(kSn, AppWeibo, false))->userId, uid);
        QCOMPARE(TikoraLocale::instance()->m_tokenManager.isTokenValid(token), valid);
    } else {
        QVERIFY(g_log.filter("Token is empty in auth callback URL").size() == 1);
    }
    QCOMPARE(editor.findChild<QLineEdit*>("userIdInput")->text(), uid);
    // No token may show up in any log line. The empty token of the last row is left out because
    // every string contains the empty string.
    for (const QString& line : std::as_const(g_log)) {
        if (!token.isEmpty())
            QVERIFY2(!line.contains(token), qPrintable(line));
    }
}

// Keeps the editor waiting on the page that does not redirect, while a page outside its profile
// follows a redirect to a complete, valid-looking callback. The editor must stay as it is until
// its own view follows the same redirect.
void tst_TikoraWeibo::defaultProfilePageNeverReachesIt()
{
    m_cloud.script("GET", "/api/tikora/weibo/authorizeUrl",
                   QString(R"({"code":200,"data":"%1/weibo/wait"})").arg(base()).toUtf8());
    m_cloud.script("GET", "/weibo/authorize", QByteArray(), 302, "text/html",
                   QJsonObject{{"redirect", "tikora://auth/callback?token=tok-foreign&uid=intruder&expireIn=60"}});
    SocialWeiboItemWidget editor;
    editor.setData(kSn, weiboRecord(QString()));
    editor.show();
    QTest::mouseClick(editor.findChild<AuthorizationButtonWidget*>()->m_button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor.authorizationView() && editor.authorizationView()->isVisible(), 20000);
    QVERIFY(editor.isAuthorizing());
    QSignalSpy pushes(DeviceSyncService::instance(), &DeviceSyncService::dataPushedToDevice);

    // Any other page of the program (the default profile) following the same redirect.
    QWebEnginePage other(QWebEngineProfile::defaultProfile());
    QSignalSpy otherLoaded(&other, &QWebEnginePage::loadFinished);
    other.load(QUrl(base() + "/weibo/authorize"));
    QTRY_VERIFY_WITH_TIMEOUT(!otherLoaded.isEmpty(), 20000);
    // Scheme handlers are installed per profile. The redirect gives this page nothing to load, so
    // it finishes with false, and that also marks the moment from which the editor's unchanged
    // state means something.
    QVERIFY(!otherLoaded.first().first().toBool());
    QVERIFY(editor.isAuthorizing());
    QCOMPARE(pushes.size(), 0);
    QVERIFY(editor.isAuthorizationRowShown());

    // Clicking again while the view is open raises it without reloading.
    QSignalSpy viewLoads(editor.authorizationView()->page(), &QWebEnginePage::loadStarted);
    QTest::mouseClick(editor.findChild<AuthorizationButtonWidget*>()->m_button, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(editor.isEnabled(), 10000);
    QVERIFY(editor.authorizationView()->isVisible());
    QCOMPARE(viewLoads.size(), 0);

    // The editor's own view following it is taken.
    editor.authorizationView()->load(QUrl(base() + "/weibo/authorize"));
    QTRY_VERIFY_WITH_TIMEOUT(!editor.authorizationView()->isVisible(), 20000);
    QCOMPARE(pushes.size(), 1);
    QVERIFY(!editor.isAuthorizationRowShown());

    // A callback after the authorisation ended counts no more.
    editor.onAuthCallbackReceived(QUrl("tikora://auth/callback?token=tok-late&uid=late&expireIn=60"));
    QCOMPARE(pushes.size(), 1);
    QCOMPARE(editor.findChild<QLineEdit*>("userIdInput")->text(), QString("intruder"));
}

void tst_TikoraWeibo::schemeHandlerTakesOnlyTheCallback_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("taken");
    // Host and path must both match, and the path with its letter case. QUrl lowers the case of
    // hosts but leaves paths alone, so the case row varies the path.
    QTest::newRow("callback") << "tikora://auth/callback?token=t" << true;
    QTest::newRow("path in other case") << "tikora://auth/Callback?token=t" << false;
    QTest::newRow("other path") << "tikora://auth/other?token=t" << false;
    QTest::newRow("other host") << "tikora://login/callback?token=t" << false;
}

void tst_TikoraWeibo::schemeHandlerTakesOnlyTheCallback()
{
    QFETCH(QString, url);
    QFETCH(bool, taken);
    QWebEngineProfile profile;
    TikoraSchemeHandler handler;
    profile.installUrlSchemeHandler("tikora", &handler);
    QSignalSpy callbacks(&handler, &TikoraSchemeHandler::authCallbackReceived);
    {
        // The inner block destroys the page before its profile, as the web engine requires.
        QWebEnginePage page(&profile);
        QSignalSpy loaded(&page, &QWebEnginePage::loadFinished);
        page.load(QUrl(url));
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        QVERIFY(!loaded.first().first().toBool()); // the page never loads the address
    }
    // The signal and the static check must give the same verdict on an address. The spy is read
    // after loadFinished, when the request has been dealt with.
    QCOMPARE(callbacks.size(), taken ? 1 : 0);
    QCOMPARE(TikoraSchemeHandler::isAuthCallbackUrl(QUrl(url)), taken);
}

// Follows the switch between account row and button row as verdicts on a token come in. Most of
// them are produced by emitting the services' signals here, so their effect can be checked on the
// next line without waiting.
void tst_TikoraWeibo::tokenStates()
{
    TikoraLocale* hub = TikoraLocale::instance();
    ApiService* api = &hub->m_apiService;
    // The token manager outlives the function: each run's tokens are its own.
    static int runs = 0;
    ++runs;
    // Mixed case on purpose: in the first run "Tok-Unknown-1" differs from both "tok-unknown-1"
    // and "TOK-UNKNOWN-1", which the signals below use.
    const QString unknown = QStringLiteral("Tok-Unknown-%1").arg(runs);
    const QString held = QStringLiteral("tok-known-%1").arg(runs);
    m_cloud.script("POST", "/api/tikora/weibo/tokenInfo", R"({"code":200,"data":{"isValid":false,"errorCode":21327}})");
    // Counts the token queries logged so far, each match adding one. The same count after setData
    // must be exactly one higher.
    const int checks = [this] {
        int n = 0;
        for (const auto& e : m_cloud.log())
            n += e.toObject().value("path").toString() == "/api/tikora/weibo/tokenInfo";
        return n;
    }();

    // A token the manager does not know: the account row at once, the cloud decides.
    SocialWeiboItemWidget editor;
    // Connected before setData, so size changes made by setData itself count along with those of
    // the later switch to the button row.
    QSignalSpy resized(&editor, &AppBaseItemWidget::sizeChanged);
    editor.setData(kSn, weiboRecord(unknown));
    QVERIFY(!editor.isAuthorizationRowShown());
    QTRY_VERIFY_WITH_TIMEOUT(editor.isAuthorizationRowShown(), 10000);
    QVERIFY(resized.size() >= 2);
    int after = 0;
    for (const auto& e : m_cloud.log())
        after += e.toObject().value("path").toString() == "/api/tikora/weibo/tokenInfo";
    QCOMPARE(after, checks + 1);

    // Answers match the token ignoring letter case; another token's answers change nothing.
    TokenRemoteInfo valid;
    valid.isValid = true;
    emit api->weiboTokenInfoReceived("another", valid);
    QVERIFY(editor.isAuthorizationRowShown());
    emit api->weiboTokenInfoReceived(unknown.toLower(), valid);
    QVERIFY(!editor.isAuthorizationRowShown());
    emit hub->m_tokenManager.tokenExpired(unknown.toUpper());
    QVERIFY(editor.isAuthorizationRowShown());
    // Brings the account row back first. Without this the button row would still be there from the
    // expiry, and the check after the failed fetch would prove nothing.
    emit api->weiboTokenInfoReceived(unknown, valid);
    g_log.clear();
    emit api->weiboTokenInfoFetchFailed(unknown.toLower(), "[Network|99] down");
    QVERIFY(editor.isAuthorizationRowShown());
    QCOMPARE(g_log.filter("[SocialWeiboItemWidget] Token info fetch failed: [Network|99] down").size(), 1);

    // A token the manager holds as valid: the account row without asking the cloud.
    hub->m_tokenManager.checkToken(held, 3600);
    SocialWeiboItemWidget known;
    known.setData(kSn, weiboRecord(held));
    QVERIFY(!known.isAuthorizationRowShown());

    // Saving the user id: the follower check carries the token, then one push.
    m_cloud.script("POST", "/api/tikora/follower/weibo", R"({"code":200,"data":{"uid":"new-id"}})");
    known.show();
    known.findChild<QLineEdit*>("userIdInput")->setText("new-id");
    const int sent = m_clock.count("POST /setSocial");
    QTest::mouseClick(known.findChild<ValidatedSaveButton*>()->m_saveButton, Qt::LeftButton);
    // The push follows the cloud's reply to the follower check, so it arrives some time after the
    // click.
    QTRY_COMPARE_WITH_TIMEOUT(m_clock.count("POST /setSocial"), sent + 1, 10000);
    // Compares the whole object, so an additional field in the request would fail too.
    QCOMPARE(m_cloud.lastEntry("/api/tikora/follower/weibo").value("plain").toObject(),
             QJsonObject({{"uid", "new-id"}, {"token", held}}));
    const QJsonObject weibo = QJsonDocument::fromJson(m_clock.requests("POST /setSocial").last().body)
                                  .object().value("socialInfos").toObject().value("weibo").toObject();
    QCOMPARE(weibo.value("uid").toString(), QString("new-id"));
    QCOMPARE(weibo.value("token").toString(), held);
}

void tst_TikoraWeibo::authorizeFailureIsTold_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("language");
    // Four failures in two languages give eight rows, named like "refused, de".
    for (const char* failure : {"no answer", "HTTP 500", "HTTP 500 with a code", "refused"}) {
        for (const char* language : {"en", "de"})
            QTest::addRow("%s, %s", failure, language) << QString::fromLatin1(failure) << QString::fromLatin1(language);
    }
}

// The cloud cannot give the authorisation address: the Weibo editor the module's app page opens
// says beside its button what failed, and the button can be clicked again.
void tst_TikoraWeibo::authorizeFailureIsTold()
{
    QFETCH(QString, failure);
    QFETCH(QString, language);
    // Made before any text is built and kept until the function ends. The expected sentences and
    // the panel's own both go through translate() under the same language, so one comparison
    // serves both.
    const WindowLanguage windowLanguage(language);
    QVERIFY(windowLanguage.isLoaded());
    ApiService* api = &TikoraLocale::instance()->m_apiService;
    // A stall is told after a second and a half, not the quarter of a minute users wait.
    api->setTransferTimes(HttpDoor::Times().withStall(1500).withDeadline(10000));
    // The API service is shared with the other tests, and the row "refused" moves its base URL.
    // The guard puts times and URL back on every way out, including the early return of a failed
    // QVERIFY.
    const auto restore = qScopeGuard([&] {
        api->setTransferTimes(ApiService::kTransferTimes);
        api->setBaseUrl(m_cloud.apiBase());
    });
    QString told;
    // Each branch arranges one failure and leaves in "told" just the reason; the full sentence is
    // put around it afterwards.
    if (failure == QLatin1String("no answer")) {
        // The answer is held back past the shortened stall limit, so the request ends on the
        // client's side.
        m_cloud.script("GET", "/api/tikora/weibo/authorizeUrl", QByteArray(), 200, "application/json",
                       QJsonObject{{"hang", 20}});
        told = QCoreApplication::translate("ReplyFailure", "没有及时应答");
    } else if (failure == QLatin1String("HTTP 500")) {
        m_cloud.script("GET", "/api/tikora/weibo/authorizeUrl", "<html><body>Internal Server Error</body></html>", 500,
                       "text/html");
        told = QCoreApplication::translate("ReplyFailure", "服务器应答出错(HTTP %1)").arg(500);
    } else if (failure == QLatin1String("HTTP 500 with a code")) {
        // A document with a code and no message for people is told by its status, not shown.
        m_cloud.script("GET", "/api/tikora/weibo/authorizeUrl", R"({"succ":false,"code":500,"error":"internal"})", 500);
        told = QCoreApplication::translate("ReplyFailure", "服务器应答出错(HTTP %1)").arg(500);
    } else {
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        QVERIFY(api->setBaseUrl(QStringLiteral("http://127.0.0.1:%1/api").arg(port)));
        told = QCoreApplication::translate("ReplyFailure", "连接被拒绝(%1)").arg(QStringLiteral("127.0.0.1:%1").arg(port));
    }

    // What failed, as every failed reply is told, in the cloud's sentence.
    told = QCoreApplication::translate("ApiError", "Tavelo 云服务请求失败：%1。请稍后再试。").arg(told);

    // The editor as the module's app page makes it, opened from its card.
    ConfigPanel panel;
    // The panel chooses its page from the selected node, so a "Social" node below an "Apps" node
    // is built by hand. The Weibo card is then looked up on that page.
    auto where = std::make_shared<NodeData>();
    where->name = QStringLiteral("Social");
    where->uuid = QStringLiteral("com.tavelo.clock.applicationmanagement.social_media");
    where->parent = std::make_shared<NodeData>();
    where->parent->name = QStringLiteral("Apps");
    where->parent->uuid = QStringLiteral("com.tavelo.clock.applicationmanagement");
    panel.selectNode(where);
    AppItemEditor* card = panel.appConfigPanel()->parameterPanel()->card(AppWeibo);
    QVERIFY(card);
    panel.resize(900, 700);
    panel.show();
    // The clicks and size checks below need a window that is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    card->show();
    // The empty token makes the editor start with the authorisation button once the card is open.
    card->setData(kSn, weiboRecord(QString()));
    QTest::mouseClick(card->header(), Qt::LeftButton, {}, card->header()->arrow()->geometry().center());
    auto* editor = qobject_cast<SocialWeiboItemWidget*>(card->itemWidget());
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QVERIFY(editor->isAuthorizationRowShown());
    auto* row = editor->findChild<AuthorizationButtonWidget*>();
    QVERIFY(row);

    // Limits the count of failure messages below to the one click that follows.
    g_log.clear();
    QTest::mouseClick(row->m_button, Qt::LeftButton);
    QVERIFY(!editor->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEnabled(), 20000);
    QCOMPARE(row->statusLabel()->text(), told);
    QCOMPARE(row->statusLabel()->iconPath(), QStringLiteral(":/resource/images/alert.svg"));
    QVERIFY(row->statusLabel()->isVisible());
    // The web view is created only after an address has arrived, so a failed request leaves none
    // behind.
    QVERIFY(!editor->authorizationView());
    QCOMPARE(g_log.filter("[SocialWeiboItemWidget] Authorisation address fetch failed:").size(), 1);
    // All of the text shows beside the button: its lines fit the height the editor gave them,
    // once the editor's layout has followed the new line.
    QLabel* words = nullptr;
    // The status label holds its text in a child QLabel. That child is found by its text, because
    // its own size is what has to be measured.
    for (QLabel* label : row->statusLabel()->findChildren<QLabel*>()) {
        if (label->text() == told)
            words = label;
    }
    QVERIFY(words);
    // heightForWidth() gives the height the wrapped text needs at the present width; a smaller
    // label would cut lines off. The check is repeated because the layout settles through the
    // event loop.
    QTRY_VERIFY(words->height() >= words->heightForWidth(words->width()) && editor->height() == row->height());
    // One picture per row beside the test program, for instance
    // "tst_tikoraweibo-failure-HTTP-500-with-a-code-de.png". Spaces become hyphens, and a later
    // run writes to the same name.
    const QString name = QStringLiteral("tst_tikoraweibo-failure-%1-%2.png")
                             .arg(QString(failure).replace(QLatin1Char(' '), QLatin1Char('-')), language);
    QVERIFY(panel.grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(name)));
    // On failure prints, in this order, the label's height, the height it needs, its width and the
    // editor's height.
    QVERIFY2(words->height() >= words->heightForWidth(words->width()), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(words->height()).arg(words->heightForWidth(words->width())).arg(words->width()).arg(editor->height())));
    QVERIFY(row->statusLabel()->geometry().right() <= row->width());
    QCOMPARE(editor->height(), row->height());

    // A second click asks again: the old words go while it runs.
    m_cloud.script("GET", "/api/tikora/weibo/authorizeUrl", QByteArray(), 200, "application/json",
                   QJsonObject{{"hang", 20}});
    QTest::mouseClick(row->m_button, Qt::LeftButton);
    QVERIFY(!editor->isEnabled());
    // Read before the event loop runs again, so the old text was cleared by the click itself and
    // not by a new answer.
    QCOMPARE(row->statusLabel()->text(), QString());
    // Waits for the second request to end as well, so that it is not still running when the panel
    // is destroyed and the guard restores the service.
    QTRY_VERIFY_WITH_TIMEOUT(editor->isEnabled(), 20000);
}

// Builds the application object after initMain() and runs the slots. The moc file is included
// below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_TikoraWeibo)
#include "tst_tikoraweibo.moc"
