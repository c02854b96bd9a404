#include <taveloapplication.h>

#include <analytics.h>
#include <apptheme.h>
#include <common.h>
#include <settingsstore.h>
#include <userwheel.h>

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QDataStream>
#include <QFile>
#include <QLocalSocket>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QTemporaryDir>

#include <QTest>

// Runs inside a real application object (built in main below).
class tst_TaveloApplication : public QObject
{
    Q_OBJECT
private slots:
    void accessorsReachTheRunningObject();
    void wheelOverAChoiceScrollsItsPage();
    void copyRecursivelyKeepsExistingFiles();
    void pendingCrashReportIsForwardedOnce();
    void backgroundStartKeepsAWindowShownMeanwhile();
    void messageBeforeTheWindowListensIsHeldForIt_data();
    void messageBeforeTheWindowListensIsHeldForIt();

private:
    static void write(const QString &path, const QByteArray &bytes);
    static QByteArray read(const QString &path);
};

void tst_TaveloApplication::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray tst_TaveloApplication::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_TaveloApplication::accessorsReachTheRunningObject()
{
    auto *app = dynamic_cast<TaveloApplication *>(QCoreApplication::instance());
    QVERIFY(app);
    QCOMPARE(TaveloApplicationAccessor::cliManager(), TaveloApplication::currentCliManager());
    QVERIFY(TaveloApplicationAccessor::cliManager());
    QVERIFY(!app->context().m_appId.isEmpty()); // the constructor initialised the context
    QVERIFY(!Common::getAppContext());           // published only by exec
    QCOMPARE(TaveloApplication::styleSheet(), AppTheme::styleSheet());
}

// The application object puts the wheel's rule on itself: a choice box made later, in any
// window, on a page that scrolls, leaves an unfocused wheel to the page.
void tst_TaveloApplication::wheelOverAChoiceScrollsItsPage()
{
    QScrollArea area;
    area.resize(300, 100);
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    auto *choice = new QComboBox;
    choice->addItems({QStringLiteral("first"), QStringLiteral("second"), QStringLiteral("third")});
    rows->addWidget(choice);
    rows->addSpacing(400);
    area.setWidget(page);
    area.show();
    QVERIFY(QTest::qWaitForWindowExposed(&area));
    QVERIFY(area.verticalScrollBar()->maximum() > 0);
    // The window's first focus went to the choice, the one control in it: the user is elsewhere.
    area.setFocus();
    QVERIFY(!choice->hasFocus());

    userwheel::turn(choice, -1);
    QCOMPARE(choice->currentIndex(), 0);
    QVERIFY(!choice->hasFocus());
    QVERIFY(area.verticalScrollBar()->value() > 0);
}

void tst_TaveloApplication::copyRecursivelyKeepsExistingFiles()
{
    auto *app = dynamic_cast<TaveloApplication *>(QCoreApplication::instance());
    QTemporaryDir dir;
    write(dir.filePath("src/a.txt"), "new a");
    write(dir.filePath("src/sub/b.txt"), "new b");
    write(dir.filePath("src/.hidden"), "h");
    QDir().mkpath(dir.filePath("src/empty"));
    write(dir.filePath("dst/a.txt"), "user a");
    write(dir.filePath("dst/c.txt"), "user c");

    QVERIFY(app->copyRecursively(dir.filePath("src"), dir.filePath("dst")));
    QCOMPARE(read(dir.filePath("dst/a.txt")), QByteArray("user a"));
    QCOMPARE(read(dir.filePath("dst/c.txt")), QByteArray("user c"));
    QCOMPARE(read(dir.filePath("dst/sub/b.txt")), QByteArray("new b"));
    QCOMPARE(read(dir.filePath("dst/.hidden")), QByteArray("h"));
    QVERIFY(QFileInfo(dir.filePath("dst/empty")).isDir());
    QVERIFY(!app->copyRecursively(dir.filePath("absent.txt"), dir.filePath("dst/x.txt")));
}

void tst_TaveloApplication::pendingCrashReportIsForwardedOnce()
{
    auto *app = dynamic_cast<TaveloApplication *>(QCoreApplication::instance());
    AppContext &context = app->context();
    cly::Countly sdk;
    cly::Analytics analytics(sdk);
    analytics.init(AppContext::kAppVersion, false);

    // Nothing pending: the store is left without the key.
    const auto store = [] { return SettingsStore::open("TaveloWorks", "TaveloDeck"); };
    store()->remove("REPORT_ID");
    TaveloApplication::reportPendingCrash(context, analytics);
    QVERIFY(!store()->contains("REPORT_ID"));

    // A report id left by the previous run is handed over and then forgotten, so the next
    // start does not report the same crash again (also with analytics switched off).
    context.setCrashReportID("report-1");
    TaveloApplication::reportPendingCrash(context, analytics);
    QCOMPARE(context.getCrashReportID(), QString());
    QVERIFY(store()->contains("REPORT_ID"));
}

namespace {
struct CountedWindow : QMainWindow
{
    int closes = 0;
    void closeEvent(QCloseEvent *event) override
    {
        ++closes;
        QMainWindow::closeEvent(event);
    }
};
} // namespace

void tst_TaveloApplication::backgroundStartKeepsAWindowShownMeanwhile()
{
    // Started at log-in, while the user launches the program too: that launch's message shows
    // the window before the background start's close comes due.
    CountedWindow shown;
    TaveloApplication::closeIntoTrayUnlessShown(shown);
    shown.showNormal();
    // Due later than the one above (timers may fire some milliseconds off their time).
    QTest::qSleep(30);
    CountedWindow unseen;
    TaveloApplication::closeIntoTrayUnlessShown(unseen);
    QVERIFY(!unseen.isVisible());
    // The window nobody asked for goes into the tray, closed; by then the shown one's close was
    // due as well, and it stays up.
    QTRY_COMPARE(unseen.closes, 1);
    QCOMPARE(shown.closes, 0);
    QVERIFY(shown.isVisible());
}

void tst_TaveloApplication::messageBeforeTheWindowListensIsHeldForIt_data()
{
    QTest::addColumn<int>("launches");
    QTest::addColumn<int>("held");
    QTest::newRow("one launch") << 1 << 1;
    // A flood of launches: the first 16 are held, each past them is dropped with a log line.
    QTest::newRow("twenty launches") << 20 << 16;
}

void tst_TaveloApplication::messageBeforeTheWindowListensIsHeldForIt()
{
    QFETCH(int, launches);
    QFETCH(int, held);
    auto *app = static_cast<TaveloApplication *>(QCoreApplication::instance());
    QVERIFY(!app->isRunning()); // this process is the instance, serving its channel
    for (int i = held; i < launches; ++i)
        QTest::ignoreMessage(QtWarningMsg, "Single instance message dropped: already 16 held for the window");
    // Launches while this one is still starting: each message is answered before anything here
    // listens for it.
    QStringList sent;
    for (int i = 0; i < launches; ++i) {
        QLocalSocket launch;
        launch.connectToServer(QtSingleApplication::serverName(app->id()));
        const QByteArray text = "Show the main window! " + QByteArray::number(i);
        QByteArray frame;
        QDataStream(&frame, QIODevice::WriteOnly) << quint32(text.size());
        frame.append(text);
        launch.write(frame);
        QTRY_VERIFY(launch.bytesAvailable() > 0);
        sent << QString::fromUtf8(text);
    }
    // The window, once it listens, hears of those held, once each, in their order.
    QStringList received;
    const QMetaObject::Connection connection = connect(
        app, &QtSingleApplication::messageReceived, this, [&received](const QString &message) { received << message; });
    QTRY_COMPARE(received, sent.mid(0, held));
    QCoreApplication::processEvents();
    QCOMPARE(received.size(), held);
    disconnect(connection);
}

int main(int argc, char *argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    qputenv("XDG_RUNTIME_DIR", home.path().toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    TaveloApplication app(QStringLiteral("tst_taveloapplication"), argc, argv);
    tst_TaveloApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_taveloapplication.moc"
