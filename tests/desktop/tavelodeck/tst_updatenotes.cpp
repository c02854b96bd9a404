// The release notes page an update answer names, in the update dialog as the program shows it:
// the silent check of the start-up offers the page without loading it, the user opens it, and a
// page off the rule of service addresses is never loaded.
#include "../iconmanager/loopbackhttpserver.h"
#include "bundlehome.h"
#include "ownrun.h"
#include "recordinghttpserver.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <devicemanager.h>
#include <settingsstore.h>
#include <updatedlg.h>

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <algorithm>
#include <memory>

namespace {

QStringList g_log;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_log << message;
    if (g_previous)
        g_previous(type, context, message);
}

QByteArray offer(const QString& notesPage)
{
    const QJsonObject data{{QStringLiteral("needUpdate"), true},
                           {QStringLiteral("version"), QStringLiteral("3.5.1")},
                           {QStringLiteral("versionUrl"), notesPage},
                           {QStringLiteral("downloadUrl"), QStringLiteral("https://127.0.0.1:1/Tavelo-3.5.1.dmg")}};
    return QJsonDocument(QJsonObject{{QStringLiteral("succ"), true}, {QStringLiteral("code"), 200},
                                     {QStringLiteral("data"), data}})
        .toJson(QJsonDocument::Compact);
}

QByteArray upToDate()
{
    return QJsonDocument(QJsonObject{{QStringLiteral("succ"), true}, {QStringLiteral("code"), 200},
                                     {QStringLiteral("data"), QJsonObject{{QStringLiteral("needUpdate"), false}}}})
        .toJson(QJsonDocument::Compact);
}

QString describe(const QList<QPair<QUrl, bool>>& loads)
{
    QStringList lines;
    for (const auto& [url, ok] : loads)
        lines << url.toString() + (ok ? QStringLiteral(" loaded") : QStringLiteral(" failed"));
    return QStringLiteral("the view loaded unasked: ") + lines.join(QStringLiteral(", "));
}

void saveGrab(QWidget* widget, const QString& name)
{
    widget->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("tst_updatenotes-%1.png").arg(name)));
}

} // namespace

class tst_UpdateNotes : public QObject
{
    Q_OBJECT

public:
    static void initMain() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    // The start-up's check runs once per run: this has a run of its own.
    void startUpOffersThePageWithoutLoadingIt();
    void notesPage_data();
    void notesPage();

private:
    // The window as the application starts it, in the language, its update dialogs' views watched.
    void openWindow(const QString& language);
    // True once the window has no update check under way.
    bool noCheckUnderWay() const;
    updatedlg* dialogOnShow();
    // Opens the dialog's release notes as the user does; true once they have loaded.
    static bool openNotes(updatedlg* dialog);
    // A page of the page server loaded in a page of its own, after the dialog was made: by the
    // time it has loaded, the web engine has sent what the dialog asked of it before.
    bool engineCaughtUp();
    // Every load the update dialogs' views finished: address and success.
    QList<QPair<QUrl, bool>> m_loads;

    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
    RecordingHttpServer m_service;
    LoopbackHttpServer m_pages;
    std::unique_ptr<TaveloDeck> m_window;
};

void tst_UpdateNotes::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
    QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).remove(updatedlg::skipVersionsKey());
    QVERIFY(m_service.listen());
    QVERIFY(m_pages.listen());
    m_pages.set("/notes.html", {200, "text/html", "<html><body><h1>3.5.1</h1><p>What is new.</p></body></html>", {}, false});
    m_pages.set("/far.html", {200, "text/html", "<html><body>far</body></html>", {}, false});
    m_pages.set("/probe.html", {200, "text/html", "<html><body>probe</body></html>", {}, false});
    // The update service of this installation is the loopback one, as its setting can name it.
    const auto settings = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    settings->setValue(QStringLiteral("UpdateServiceOrigin"), m_service.origin().toString());
    settings->sync();
    g_previous = qInstallMessageHandler(capture);
}

void tst_UpdateNotes::cleanupTestCase()
{
    m_window.reset();
    qInstallMessageHandler(g_previous);
    qApp->setProperty("AppContext", QVariant());
}

void tst_UpdateNotes::cleanup()
{
    if (m_window && m_window->updateChecks().updateDialog())
        m_window->updateChecks().updateDialog()->close();
    m_window.reset();
    m_loads.clear();
    m_service.bodies.remove(QStringLiteral("/deck/software"));
}

void tst_UpdateNotes::openWindow(const QString& language)
{
    // As the application starts it: built, started, shown.
    m_window = std::make_unique<TaveloDeck>();
    // Each dialog's view is watched from the moment the window has made it.
    m_window->updateChecks().setUpdateDialogSetup([this](updatedlg* dialog) {
        auto* view = dialog->findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
        connect(view, &QWebEngineView::loadFinished, this, [this, view](bool ok) { m_loads << qMakePair(view->url(), ok); });
    });
    m_window->language().switchToLanguage(language);
    m_window->startUp();
    m_window->show();
}

bool tst_UpdateNotes::noCheckUnderWay() const
{
    const QList<QNetworkReply*> replies = m_window->findChildren<QNetworkReply*>();
    return std::none_of(replies.cbegin(), replies.cend(),
                        [](const QNetworkReply* reply) { return reply->url().path() == QLatin1String("/deck/software"); });
}

updatedlg* tst_UpdateNotes::dialogOnShow()
{
    QPointer<QWidget> shown;
    if (!QTest::qWaitFor([&] { return (shown = m_window->updateChecks().updateDialog()) && shown->isVisible(); }, 20000))
        return nullptr;
    return qobject_cast<updatedlg*>(shown.data());
}

bool tst_UpdateNotes::engineCaughtUp()
{
    QWebEnginePage probe(QWebEngineProfile::defaultProfile());
    QSignalSpy loaded(&probe, &QWebEnginePage::loadFinished);
    const int before = m_pages.hits("/probe.html");
    probe.load(m_pages.url(QStringLiteral("/probe.html")));
    return QTest::qWaitFor([&] { return !loaded.isEmpty(); }, 30000) && loaded.first().first().toBool()
           && m_pages.hits("/probe.html") == before + 1;
}

bool tst_UpdateNotes::openNotes(updatedlg* dialog)
{
    auto* open = dialog->findChild<QPushButton*>(QStringLiteral("pbtn_notes"));
    auto* view = dialog->findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
    if (!open || !view || !open->isVisible())
        return false;
    QSignalSpy loaded(view, &QWebEngineView::loadFinished);
    QTest::mouseClick(open, Qt::LeftButton);
    return QTest::qWaitFor([&] { return !loaded.isEmpty() && loaded.last().first().toBool(); }, 30000)
           && view->isVisible() && view->url() == dialog->notesUrl();
}

void tst_UpdateNotes::startUpOffersThePageWithoutLoadingIt()
{
    if (!ownrun::isOwnRun()) {
        QVERIFY(ownrun::passesInOwnRun(120000));
        return;
    }
    const QUrl notes = m_pages.url(QStringLiteral("/notes.html"));
    m_service.bodies.insert(QStringLiteral("/deck/software"), offer(notes.toString()));
    openWindow(QStringLiteral("en_US"));
    updatedlg* dialog = dialogOnShow();
    QVERIFY(dialog);
    QVERIFY(std::any_of(m_service.requests.cbegin(), m_service.requests.cend(),
                        [](const RecordingHttpServer::Request& r) { return r.target.startsWith(QLatin1String("/deck/software")); }));
    auto* open = dialog->findChild<QPushButton*>(QStringLiteral("pbtn_notes"));
    auto* view = dialog->findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
    QVERIFY(open);
    QVERIFY(view);
    QVERIFY(open->isVisible());
    QCOMPARE(open->text(), QStringLiteral("Show what's new"));
    QCOMPARE(dialog->notesUrl(), notes);
    // Nothing of the page is asked for before the user opens it.
    QVERIFY(engineCaughtUp());
    QVERIFY2(m_loads.isEmpty(), qPrintable(describe(m_loads)));
    QVERIFY(!view->isVisible());
    QVERIFY(view->url() != notes);
    QCOMPARE(m_pages.hits("/notes.html"), 0);
    saveGrab(dialog, QStringLiteral("offered-en"));

    QVERIFY(openNotes(dialog));
    // The one load of the view is the one the user asked for.
    QCOMPARE(m_loads, (QList<QPair<QUrl, bool>>{{notes, true}}));
    QCOMPARE(m_pages.hits("/notes.html"), 1);
    saveGrab(dialog, QStringLiteral("opened-en"));
}

void tst_UpdateNotes::notesPage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("page");  // the path on the page server
    QTest::addColumn<QString>("host");
    QTest::addColumn<bool>("offered");
    QTest::newRow("on this machine, German") << "de_DE" << "/notes.html" << "127.0.0.1" << true;
    // No loopback address by the rule, yet Linux takes a connection to it to this machine: it
    // stands for a host of the local network, and the page server would see the request.
    QTest::newRow("plain http to another host") << "en_US" << "/far.html" << "0.0.0.0" << false;
    QTest::newRow("plain http to another host, German") << "de_DE" << "/far.html" << "0.0.0.0" << false;
}

// A check the user asks for later offers the page as the start-up's does.
void tst_UpdateNotes::notesPage()
{
    QFETCH(QString, language);
    QFETCH(QString, page);
    QFETCH(QString, host);
    QFETCH(bool, offered);
    QUrl named = m_pages.url(page);
    named.setHost(host);
    // The start-up's check, where this is the run's first show, finds nothing new.
    m_service.bodies.insert(QStringLiteral("/deck/software"), upToDate());
    openWindow(language);
    QTRY_VERIFY_WITH_TIMEOUT(noCheckUnderWay(), 20000);
    QVERIFY(!m_window->updateChecks().updateDialog() || !m_window->updateChecks().updateDialog()->isVisible());
    const int namedHits = m_pages.hits(page.toLatin1());
    g_log.clear();
    m_loads.clear();
    m_service.bodies.insert(QStringLiteral("/deck/software"), offer(named.toString()));
    m_window->updateChecks().checkForUpdates(QString::fromLatin1(AppContext::kAppVersion), false);
    updatedlg* dialog = dialogOnShow();
    QVERIFY(dialog);
    auto* open = dialog->findChild<QPushButton*>(QStringLiteral("pbtn_notes"));
    auto* view = dialog->findChild<QWebEngineView*>(QStringLiteral("webEngineView"));
    QVERIFY(open && view);
    QVERIFY(engineCaughtUp());
    QVERIFY2(m_loads.isEmpty(), qPrintable(describe(m_loads)));
    QVERIFY(view->url() != named);
    QCOMPARE(m_pages.hits(page.toLatin1()), namedHits);
    saveGrab(dialog, QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')).remove(QLatin1Char(',')));
    if (offered) {
        QCOMPARE(open->text(), QCoreApplication::translate("updatedlg", "查看更新内容"));
        QVERIFY(openNotes(dialog));
        QCOMPARE(m_loads, (QList<QPair<QUrl, bool>>{{named, true}}));
        QCOMPARE(m_pages.hits(page.toLatin1()), namedHits + 1);
        return;
    }
    // Refused, and told in the log; there is nothing to open.
    QVERIFY(!open->isVisible());
    QVERIFY(dialog->notesUrl().isEmpty());
    QCOMPARE(g_log.filter(QStringLiteral("Release notes page refused")).size(), 1);
    QVERIFY2(g_log.filter(QStringLiteral("Release notes page refused")).first().contains(named.toString()),
             qPrintable(g_log.join(QLatin1Char('\n'))));
    QCOMPARE(m_pages.hits(page.toLatin1()), namedHits);
}

QTEST_MAIN(tst_UpdateNotes)
#include "tst_updatenotes.moc"
