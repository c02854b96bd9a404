#include "actionmanager.h"

#include "logcapture.h"

#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QJsonObject>
#include <QMutex>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <csignal>
#include <optional>
#include <testpeer.h>
#include <unistd.h>

namespace {

// Takes the URLs the desktop services are asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> take()
    {
        QMutexLocker lock(&m_mutex);
        return std::exchange(m_urls, {});
    }

public slots:
    void openUrl(const QUrl &url)
    {
        QMutexLocker lock(&m_mutex);
        m_urls.append(url);
    }

private:
    QMutex m_mutex;
    QList<QUrl> m_urls;
};

QJsonObject record(const QString &action, const QJsonObject &param)
{
    return QJsonObject{{"Action", action}, {"ActionID", "id-" + action.section('.', -1)}, {"ActionParam", param}};
}

const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
const QString kWebsite = QStringLiteral("com.tavelo.tavelodeck.system.website");
const QString kClose = QStringLiteral("com.tavelo.tavelodeck.system.close");

// A program that writes its arguments, one a line, to a file next to it.
QString writeRecorderScript(const QString &folder, const QString &name)
{
    const QString path = folder + '/' + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args.tmp\" && mv \"$0.args.tmp\" \"$0.args\"\n");
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

QString readArgs(const QString &script)
{
    QFile file(script + ".args");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString writeExecutable(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(text);
    file.close();
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther
                        | QFile::ReadGroup | QFile::ReadOther);
    return path;
}

// An application that stays until it is ended: started without NO_RECORD, it writes its process
// id, its TZ and its arguments, one a line, to "<itself>.args".
QString writeStayingApp(const QString &path)
{
    return writeExecutable(path, "#!/bin/sh\n"
                                 "if [ -z \"$NO_RECORD\" ]; then\n"
                                 "  { echo $$; echo \"${TZ-}\"; printf '%s\\n' \"$@\"; } > \"$0.args.tmp\"\n"
                                 "  mv \"$0.args.tmp\" \"$0.args\"\n"
                                 "fi\n"
                                 "while :; do sleep 1; done\n");
}

// Whether a process is gone (or a zombie no one has reaped yet).
bool ended(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    return line.mid(line.lastIndexOf(')') + 2, 1) == "Z";
}

// The process ids a log line lists after its marker ("...: QList(12, 34)").
QList<qint64> pidsLogged(const QStringList &lines, const QString &marker)
{
    QList<qint64> pids;
    for (const QString &line : lines) {
        if (!line.contains(marker))
            continue;
        static const QRegularExpression number(QStringLiteral("\\d+"));
        const QString listed = line.section(marker, 1);
        for (const QRegularExpressionMatch &match : number.globalMatch(listed))
            pids << match.captured().toLongLong();
    }
    return pids;
}

QList<qint64> childrenOf(qint64 parent)
{
    QList<qint64> children;
    for (const QString &name : QDir("/proc").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat("/proc/" + name + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray line = stat.readAll();
        const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
        if (fields.size() > 1 && fields.at(1).toLongLong() == parent)
            children << name.toLongLong();
    }
    return children;
}

QStringList recordLines(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

// A window manager on the test's X server, there until it is destroyed.
class WindowManager
{
public:
    bool start()
    {
        testpeer::endWithTest(m_process);
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.setStandardOutputFile(QProcess::nullDevice());
        m_process.start("openbox", {"--sm-disable"});
        return m_process.waitForStarted();
    }
    // Whether an EWMH window manager has the screen: the root names its check window, and that
    // window (gone with its manager) names itself.
    static bool runs()
    {
        const QString check = property({"-root"}, "_NET_SUPPORTING_WM_CHECK").section("window id # ", 1);
        return !check.isEmpty() && property({"-id", check}, "_NET_SUPPORTING_WM_CHECK").section("window id # ", 1) == check;
    }
    // The process of the window the manager holds active; 0 for none.
    static qint64 activeWindowPid()
    {
        const QString active = property({"-root"}, "_NET_ACTIVE_WINDOW").section("window id # ", 1);
        return active.isEmpty() ? 0 : property({"-id", active}, "_NET_WM_PID").section("= ", 1).toLongLong();
    }
    static QString property(const QStringList &window, const QString &name)
    {
        QProcess xprop;
        xprop.setStandardErrorFile(QProcess::nullDevice());
        xprop.start("xprop", window + QStringList{name});
        if (!xprop.waitForFinished() || xprop.exitCode() != 0)
            return QString();
        return QString::fromLatin1(xprop.readAllStandardOutput()).trimmed();
    }
    ~WindowManager()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
        m_process.waitForFinished();
        // Its check window goes with it; until then the next function would see it.
        QTRY_VERIFY_WITH_TIMEOUT(!runs(), 10000);
    }

private:
    QProcess m_process;
};

} // namespace

class tst_SystemActions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void openReportsAMissingTarget_data();
    void openReportsAMissingTarget();
    void openHandsDocumentsAndFoldersToTheSystem();
    void openStartsAnApplication();
    void websiteAddresses_data();
    void websiteAddresses();
    void websiteInAChosenBrowser();
    void closeQuitsTheApplication();
    void entryOpenedAndClosed_data();
    void entryOpenedAndClosed();
    void closeKnowsTheApplicationByWhatRuns_data();
    void closeKnowsTheApplicationByWhatRuns();
    void closeAsksTheWindowsToClose_data();
    void closeAsksTheWindowsToClose();
    void closeKnowsAWindowByTheProcessThatMadeIt();
    void closeWithoutKillBringsItToTheFront();
    void startAtLogin();
    void startAtLoginReportsFailure();
    void preferredLanguage();

private:
    void run(const QString &action, const QJsonObject &param);

    ActionManager *m_engine = nullptr;
    UrlRecorder m_urls;
    QTemporaryDir m_tableDir;           // files the data tables name
    std::optional<QTemporaryDir> m_dir; // each function's own: a run again finds none of its files
};

void tst_SystemActions::initTestCase()
{
    // Close ends processes: it may reach only those this test started.
    char ns[128] = {};
    const ssize_t length = ::readlink("/proc/self/ns/pid", ns, sizeof ns - 1);
    QVERIFY2(length > 0 && !qEnvironmentVariableIsEmpty("TAVELO_OWN_PID_NAMESPACE")
                 && qEnvironmentVariable("TAVELO_OWN_PID_NAMESPACE") == QString::fromLatin1(ns, length),
             "run it in a process id namespace of its own (tests/run-own-pids): it ends processes");
    QStandardPaths::setTestModeEnabled(true);
    QVERIFY(m_tableDir.isValid());
    m_engine = ActionManager::GetInstance();
    QDesktopServices::setUrlHandler("http", &m_urls, "openUrl");
    QDesktopServices::setUrlHandler("https", &m_urls, "openUrl");
    QDesktopServices::setUrlHandler("file", &m_urls, "openUrl");
}

void tst_SystemActions::cleanupTestCase()
{
    QDesktopServices::unsetUrlHandler("http");
    QDesktopServices::unsetUrlHandler("https");
    QDesktopServices::unsetUrlHandler("file");
}

void tst_SystemActions::init()
{
    m_urls.take();
    m_dir.emplace();
    QVERIFY(m_dir->isValid());
}

void tst_SystemActions::cleanup()
{
    m_dir.reset();
}

// Runs a handler as the engine does for a key press, and lets queued work reach the GUI thread.
void tst_SystemActions::run(const QString &action, const QJsonObject &param)
{
    m_engine->OnTriggerAction(action, record(action, param), 0, "SN1");
    QThreadPool::globalInstance()->waitForDone(10000);
    QCoreApplication::processEvents();
}

void tst_SystemActions::openReportsAMissingTarget_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("path");
    QTest::newRow("open, empty") << kOpen << "";
    QTest::newRow("open, missing") << kOpen << "/no/such/file.txt";
    QTest::newRow("close, empty") << kClose << "";
    QTest::newRow("close, missing") << kClose << "/no/such/App.app";
    // An entry whose program is not installed starts nothing, and says so.
    const QString gone = m_tableDir.filePath("gone.desktop");
    QFile entry(gone);
    if (entry.open(QIODevice::WriteOnly))
        entry.write("[Desktop Entry]\nType=Application\nName=Gone\nExec=/no/such/program %U\n");
    QTest::newRow("open, an entry of a program not installed") << kOpen << gone;
}

void tst_SystemActions::openReportsAMissingTarget()
{
    QFETCH(QString, action);
    QFETCH(QString, path);
    QSignalSpy states(m_engine, &ActionManager::actionExecState);
    run(action, {{"Path", path}});
    QTRY_COMPARE(states.size(), 1);
    const auto data = states.at(0).at(0).value<std::shared_ptr<StateData>>();
    QCOMPARE(data->action, action);
    QCOMPARE(data->actionID, "id-" + action.section('.', -1));
    QCOMPARE(data->state, 1);
    QCOMPARE(data->progress, 100);
    QVERIFY(m_urls.take().isEmpty());
}

void tst_SystemActions::openHandsDocumentsAndFoldersToTheSystem()
{
    const QString document = m_dir->filePath("notes #1.txt");
    QFile file(document);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QVERIFY(QDir().mkpath(m_dir->filePath("Folder")));
    // A file named like an application bundle is a document.
    QFile fakeBundle(m_dir->filePath("Fake.app"));
    QVERIFY(fakeBundle.open(QIODevice::WriteOnly));
    fakeBundle.close();

    run(kOpen, {{"Path", document}});
    run(kOpen, {{"Path", m_dir->filePath("Folder")}});
    run(kOpen, {{"Path", m_dir->filePath("Fake.app")}});
    QList<QUrl> urls;
    QTRY_VERIFY((urls += m_urls.take()).size() >= 3);
    QCOMPARE(urls, QList<QUrl>({QUrl::fromLocalFile(document), QUrl::fromLocalFile(m_dir->filePath("Folder")),
                                QUrl::fromLocalFile(m_dir->filePath("Fake.app"))}));
}

void tst_SystemActions::openStartsAnApplication()
{
    // An executable, and an application bundle whose executable is named by its Info.plist.
    const QString program = writeRecorderScript(m_dir->path(), "tool");
    run(kOpen, {{"Path", program}});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(program + ".args"), 10000);

    const QString bundle = m_dir->filePath("Recorder.app");
    QVERIFY(QDir().mkpath(bundle + "/Contents/MacOS"));
    QFile plist(bundle + "/Contents/Info.plist");
    QVERIFY(plist.open(QIODevice::WriteOnly));
    plist.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                "<key>CFBundleExecutable</key><string>recorder</string></dict></plist>\n");
    plist.close();
    const QString bundleProgram = writeRecorderScript(bundle + "/Contents/MacOS", "recorder");
    run(kOpen, {{"Path", bundle}});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(bundleProgram + ".args"), 10000);

    // A desktop entry, as the application pickers offer them, starts the program it names.
    const QString entryProgram = writeRecorderScript(m_dir->path(), "entry tool");
    QFile entry(m_dir->filePath("tool.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Tool\nExec=\"" + entryProgram.toUtf8() + "\" %F\n");
    entry.close();
    run(kOpen, {{"Path", entry.fileName()}});
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(entryProgram + ".args"), 10000);
    QVERIFY(m_urls.take().isEmpty());
}

void tst_SystemActions::websiteAddresses_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("opened"); // empty: nothing opens
    QTest::newRow("no scheme") << "  example.com/a b  " << "http://example.com/a%20b";
    QTest::newRow("https") << "https://example.com/x?q=1" << "https://example.com/x?q=1";
    QTest::newRow("upper-case scheme") << "HTTPS://Example.com" << "https://example.com";
    QTest::newRow("mixed-case http") << "Http://example.com" << "http://example.com";
    QTest::newRow("host named like the scheme") << "httpbin.org/get" << "http://httpbin.org/get";
    QTest::newRow("host and port") << "localhost:8080/status" << "http://localhost:8080/status";
    QTest::newRow("javascript") << "javascript:alert(1)" << "";
    QTest::newRow("file") << "file:///etc/passwd" << "";
    QTest::newRow("other scheme") << "ftp://example.com" << "";
    QTest::newRow("blank") << "   " << "";
    QTest::newRow("no host") << "http://" << "";
}

void tst_SystemActions::websiteAddresses()
{
    QFETCH(QString, text);
    QFETCH(QString, opened);
    QSignalSpy states(m_engine, &ActionManager::actionExecState);
    run(kWebsite, {{"Url", text}});
    if (opened.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(m_urls.take().isEmpty());
        // A refused address is reported on the key; an empty one is not an address at all.
        QCOMPARE(states.size(), text.trimmed().isEmpty() ? 0 : 1);
        return;
    }
    QList<QUrl> urls;
    QTRY_VERIFY((urls += m_urls.take()).size() >= 1);
    QCOMPARE(urls.size(), 1);
    QCOMPARE(urls.first().toString(QUrl::FullyEncoded), opened);
    QCOMPARE(states.size(), 0);
}

void tst_SystemActions::websiteInAChosenBrowser()
{
    const QString browser = writeRecorderScript(m_dir->path(), "browser");
    run(kWebsite, {{"Url", "example.org/path"}, {"Browser", QJsonObject{{"Path", browser}}}});
    QTRY_COMPARE_WITH_TIMEOUT(readArgs(browser), QStringLiteral("http://example.org/path\n"), 10000);
    QVERIFY(m_urls.take().isEmpty());

    // A browser the desktop lists by an entry gets the address where its entry says, after the
    // entry's own arguments.
    const QString listed = writeRecorderScript(m_dir->path(), "listed browser");
    const QString applications = QStandardPaths::writableLocation(QStandardPaths::ApplicationsLocation);
    QVERIFY(QDir().mkpath(applications));
    QFile entry(applications + "/listed-browser.desktop");
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Listed\nMimeType=text/html;x-scheme-handler/http;\n"
                "Exec=\"" + listed.toUtf8() + "\" --flag \"two words\" %u\n");
    entry.close();
    const auto removeEntry = qScopeGuard([&entry] { entry.remove(); });
    run(kWebsite, {{"Url", "example.org/path"}, {"Browser", QJsonObject{{"Path", listed}}}});
    QTRY_COMPARE_WITH_TIMEOUT(readArgs(listed), QStringLiteral("--flag\ntwo words\nhttp://example.org/path\n"), 10000);
    QVERIFY(m_urls.take().isEmpty());

    // A browser that is gone: the default one.
    run(kWebsite, {{"Url", "example.org"}, {"Browser", QJsonObject{{"Path", m_dir->filePath("gone")}}}});
    QList<QUrl> urls;
    QTRY_VERIFY((urls += m_urls.take()).size() >= 1);
    QCOMPARE(urls, QList<QUrl>({QUrl("http://example.org")}));
}

void tst_SystemActions::closeQuitsTheApplication()
{
    const QString program = m_dir->filePath("sleeper");
    QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), program));
    QProcess process;
    process.start(program, {"60"});
    QVERIFY(process.waitForStarted());
    run(kClose, {{"Path", program}});
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 10000);
    QCOMPARE(process.exitStatus(), QProcess::CrashExit); // ended by its signal

    // Chosen as a desktop entry, the application is known by the program the entry starts.
    process.start(program, {"60"});
    QVERIFY(process.waitForStarted());
    QFile entry(m_dir->filePath("sleeper.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Sleeper\nExec=" + program.toUtf8() + " 60\n");
    entry.close();
    run(kClose, {{"Path", entry.fileName()}});
    QTRY_COMPARE_WITH_TIMEOUT(process.state(), QProcess::NotRunning, 10000);

    // Nothing of it runs now, and Close says so.
    LogCapture log("tavelo.actionengine");
    run(kClose, {{"Path", entry.fileName()}});
    QVERIFY2(log.lines().filter("nothing of it runs").size() == 1, qPrintable(log.lines().join('\n')));
}

void tst_SystemActions::entryOpenedAndClosed_data()
{
    // In exec, "@DIR@" is the row's folder, "@PY@" Python and "@SHARED@" a folder every user may
    // read. The app records its process id, its TZ and its arguments to record; the neighbours
    // run beside it and must not be ended.
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QStringList>("recorded"); // the record's lines after the process id
    QTest::addColumn<QList<QStringList>>("neighbours");
    QTest::addColumn<bool>("asOtherUser");      // the neighbours run as another user

    // The system's Python, not a wrapper on the search path that runs another.
    const QString python = QStringLiteral("/usr/bin/python3");
    QTest::newRow("a Python program, other Python programs beside it")
        << QByteArray("@PY@ @DIR@/app.py --flag") << "@DIR@/app.py.args" << QStringList{"", "--flag"}
        << QList<QStringList>{{python, "@DIR@/other.py"}, {python, "@DIR@/app.py", "--other"}} << false;
    QTest::newRow("sh -c, another sh beside it")
        << QByteArray("sh -c \"echo \\\\$\\\\$ > '@DIR@/shc.args'; while :; do sleep 1; done\"")
        << "@DIR@/shc.args" << QStringList{} << QList<QStringList>{{"sh", "-c", "while :; do sleep 1; done"}}
        << false;
    QTest::newRow("env with an assignment before the program")
        << QByteArray("env TZ=UTC @DIR@/rec --x") << "@DIR@/rec.args" << QStringList{"UTC", "--x"}
        << QList<QStringList>{{"@DIR@/rec", "--other"}} << false;
    QTest::newRow("a quoted path with blanks, quoting and field codes")
        << QByteArray("\"@DIR@/rec tool\" --flag \"two words\" \"cost \\\\$5\" %i %% %c %U") << "@DIR@/rec tool.args"
        << QStringList{"", "--flag", "two words", "cost $5", "--icon", "rec-icon", "%", "Rec"}
        << QList<QStringList>{{"@DIR@/rec tool"}, {"@DIR@/rec tool", "--flag"}} << false;
    QTest::newRow("the same command line run by another user")
        << QByteArray("@SHARED@/rec --x") << "@SHARED@/rec.args" << QStringList{"", "--x"}
        << QList<QStringList>{{"@SHARED@/rec", "--x"}} << true;
}

// Open starts the entry as the desktop would, with its own arguments; Close ends that process
// alone.
void tst_SystemActions::entryOpenedAndClosed()
{
    QFETCH(QByteArray, exec);
    QFETCH(QString, record);
    QFETCH(QStringList, recorded);
    QFETCH(QList<QStringList>, neighbours);
    QFETCH(bool, asOtherUser);
    if (asOtherUser && ::getuid() != 0)
        QSKIP("running a process as another user needs root");
    QTemporaryDir dir;
    QTemporaryDir shared;
    QVERIFY(QFile::setPermissions(shared.path(), QFile::permissions(shared.path()) | QFile::ReadOther
                                                     | QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    const QByteArray app = "import os, sys, time\n"
                           "if not os.environ.get('NO_RECORD'):\n"
                           "    with open(sys.argv[0] + '.args.tmp', 'w') as f:\n"
                           "        f.write('\\n'.join([str(os.getpid()), os.environ.get('TZ', '')] + sys.argv[1:]) + '\\n')\n"
                           "    os.rename(sys.argv[0] + '.args.tmp', sys.argv[0] + '.args')\n"
                           "while True:\n"
                           "    time.sleep(1)\n";
    QVERIFY(!writeExecutable(dir.filePath("app.py"), app).isEmpty());
    QVERIFY(!writeExecutable(dir.filePath("other.py"), app).isEmpty());
    QVERIFY(!writeStayingApp(dir.filePath("rec")).isEmpty());
    QVERIFY(!writeStayingApp(dir.filePath("rec tool")).isEmpty());
    QVERIFY(!writeStayingApp(shared.filePath("rec")).isEmpty());
    const auto place = [&](QString text) {
        return text.replace("@DIR@", dir.path())
            .replace("@SHARED@", shared.path())
            .replace("@PY@", QStringLiteral("/usr/bin/python3"));
    };
    record = place(record);
    const QString entry = dir.filePath("app.desktop");
    QVERIFY(!writeExecutable(entry, "[Desktop Entry]\nType=Application\nName=Rec\nIcon=rec-icon\nExec="
                                        + place(QString::fromUtf8(exec)).toUtf8() + '\n')
                 .isEmpty());

    QList<std::shared_ptr<QProcess>> beside;
    const auto endBeside = qScopeGuard([&beside] {
        for (const auto &process : std::as_const(beside)) {
            process->kill();
            process->waitForFinished();
        }
    });
    for (QStringList argv : std::as_const(neighbours)) {
        for (QString &word : argv)
            word = place(word);
        auto process = std::make_shared<QProcess>();
        testpeer::endWithTest(*process);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("NO_RECORD", "1");
        process->setProcessEnvironment(environment);
        if (asOtherUser)
            argv = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} + argv;
        process->start(argv.first(), argv.mid(1));
        QVERIFY2(process->waitForStarted(), qPrintable(argv.join(' ')));
        beside << process;
    }

    run(kOpen, {{"Path", entry}});
    const auto content = [&record] {
        QFile file(record);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(content().endsWith('\n'), 10000);
    QStringList lines = content().split('\n');
    lines.removeLast();
    const qint64 pid = lines.value(0).toLongLong();
    QVERIFY(pid > 0);
    const auto endApp = qScopeGuard([pid] { ::kill(pid_t(pid), SIGKILL); });
    QCOMPARE(lines.mid(1), recorded);

    LogCapture log("tavelo.actionengine");
    run(kClose, {{"Path", entry}});
    QTRY_VERIFY_WITH_TIMEOUT(ended(pid), 10000);
    // What Close asked to end, as it says: the app (and what its shell runs), none of its neighbours.
    const QList<qint64> asked = pidsLogged(log.lines(), "processes asked to end:");
    QVERIFY2(asked.contains(pid), qPrintable(log.lines().join('\n')));
    for (const auto &process : std::as_const(beside)) {
        QVERIFY2(!ended(process->processId()), qPrintable(process->arguments().join(' ')));
        QVERIFY(!asked.contains(process->processId()));
    }
}

void tst_SystemActions::closeKnowsTheApplicationByWhatRuns_data()
{
    // In the words, "@DIR@" is the row's folder. The app runs the entry's command as the desktop
    // would start it; the neighbours run beside it and must not be asked to end.
    QTest::addColumn<QByteArray>("exec");
    QTest::addColumn<QStringList>("app");
    QTest::addColumn<QList<QStringList>>("neighbours");
    QTest::addColumn<bool>("withChild");   // the app's first child ends with it
    QTest::addColumn<bool>("ignoresTerm"); // the app runs on, and Close says so

    QList<QStringList> naming{{"tail", "-f", "@DIR@/wrap.sh"}, {"/usr/bin/python3", "@DIR@/viewer.py", "@DIR@/wrap.sh"}};
    if (!QStandardPaths::findExecutable("vim").isEmpty())
        naming.append({"vim", "-n", "@DIR@/wrap.sh"});
    QTest::newRow("a script, programs that name it beside it")
        << QByteArray("@DIR@/wrap.sh") << QStringList{"@DIR@/wrap.sh"} << naming << true << false;
    QTest::newRow("a program, another one started under its name")
        << QByteArray("/usr/bin/sleep 61") << QStringList{"/usr/bin/sleep", "61"}
        << QList<QStringList>{{"bash", "-c", "exec -a /usr/bin/sleep @DIR@/argvfake 61"}} << false << false;
    QTest::newRow("sh -c, the command the shell runs, the same command beside it")
        << QByteArray("sh -c \"sleep 63; true\"") << QStringList{"sh", "-c", "sleep 63; true"}
        << QList<QStringList>{{"sleep", "63"}} << true << false;
    QTest::newRow("bash -c with one command, which bash runs in its own process")
        << QByteArray("bash -c \"sleep 64\"") << QStringList{"bash", "-c", "sleep 64"} << QList<QStringList>{}
        << false << false;
    QTest::newRow("a program that ignores SIGTERM")
        << QByteArray("@DIR@/stubborn") << QStringList{"@DIR@/stubborn"} << QList<QStringList>{} << false << true;
}

void tst_SystemActions::closeKnowsTheApplicationByWhatRuns()
{
    QFETCH(QByteArray, exec);
    QFETCH(QStringList, app);
    QFETCH(QList<QStringList>, neighbours);
    QFETCH(bool, withChild);
    QFETCH(bool, ignoresTerm);
    const QString dir = m_dir->path();
    QVERIFY(!writeExecutable(dir + "/wrap.sh", "#!/bin/sh\nwhile :; do sleep 1; done\n").isEmpty());
    QVERIFY(!writeExecutable(dir + "/viewer.py", "import time\nwhile True:\n    time.sleep(1)\n").isEmpty());
    QVERIFY(!writeExecutable(dir + "/stubborn", "#!/bin/sh\ntrap '' TERM\nwhile :; do sleep 1; done\n").isEmpty());
    QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), dir + "/argvfake"));
    const auto place = [&dir](QStringList words) {
        for (QString &word : words)
            word.replace("@DIR@", dir);
        return words;
    };
    const QString entry = dir + "/app.desktop";
    QVERIFY(!writeExecutable(entry, "[Desktop Entry]\nType=Application\nName=App\nExec=" + exec.replace("@DIR@", dir.toUtf8()) + '\n')
                 .isEmpty());

    QList<std::shared_ptr<QProcess>> started;
    const auto endStarted = qScopeGuard([&started] {
        for (const auto &process : std::as_const(started)) {
            process->kill();
            process->waitForFinished();
        }
    });
    const auto start = [&started](const QStringList &argv) {
        auto process = std::make_shared<QProcess>();
        testpeer::endWithTest(*process);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        process->start(argv.first(), argv.mid(1));
        started << process;
        return process->waitForStarted() ? process->processId() : qint64(0);
    };
    const qint64 pid = start(place(app));
    QVERIFY(pid > 0);
    QList<qint64> besides;
    for (const QStringList &argv : std::as_const(neighbours)) {
        besides << start(place(argv));
        QVERIFY2(besides.last() > 0, qPrintable(argv.join(' ')));
    }
    // Each runs what it is to run: the shell its first command, the impostor its own program.
    qint64 child = 0;
    if (withChild) {
        QTRY_VERIFY_WITH_TIMEOUT(!childrenOf(pid).isEmpty(), 10000);
        child = childrenOf(pid).first();
    }
    for (qint64 beside : std::as_const(besides))
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::symLinkTarget(QString("/proc/%1/exe").arg(beside)).endsWith("/bash"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::symLinkTarget(QString("/proc/%1/exe").arg(pid)).endsWith("/bash"), 10000);

    LogCapture log("tavelo.actionengine");
    run(kClose, {{"Path", entry}});
    const QList<qint64> asked = pidsLogged(log.lines(), "processes asked to end:");
    QVERIFY2(asked.contains(pid), qPrintable(log.lines().join('\n')));
    if (ignoresTerm) {
        QVERIFY2(pidsLogged(log.lines(), "they do not end when asked):").contains(pid), qPrintable(log.lines().join('\n')));
        QVERIFY(!ended(pid));
    } else {
        QTRY_VERIFY_WITH_TIMEOUT(ended(pid), 10000);
        QVERIFY2(pidsLogged(log.lines(), "processes ended:").contains(pid), qPrintable(log.lines().join('\n')));
    }
    if (withChild)
        QTRY_VERIFY_WITH_TIMEOUT(ended(child), 10000);
    for (qsizetype i = 0; i < besides.size(); ++i) {
        QVERIFY2(!ended(besides.at(i)), qPrintable(neighbours.at(i).join(' ')));
        QVERIFY2(!asked.contains(besides.at(i)), qPrintable(neighbours.at(i).join(' ')));
    }
}

void tst_SystemActions::closeAsksTheWindowsToClose_data()
{
    QTest::addColumn<bool>("managed");
    QTest::newRow("through the window manager") << true;
    QTest::newRow("without a window manager") << false;
}

// A program with unsaved changes is asked as its close button asks it, and may ask to save.
void tst_SystemActions::closeAsksTheWindowsToClose()
{
    QFETCH(bool, managed);
    std::optional<WindowManager> manager;
    if (managed) {
        manager.emplace();
        QVERIFY2(manager->start(), "openbox does not start (scripts/install-deps installs it)");
        QTRY_VERIFY_WITH_TIMEOUT(WindowManager::runs(), 30000);
    } else {
        QVERIFY(!WindowManager::runs());
    }
    const QString record = m_dir->filePath("editor.record");
    QFile entry(m_dir->filePath("editor.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Editor\nExec=" ASK_TO_SAVE_PROGRAM " " + record.toUtf8() + "\n");
    entry.close();
    QProcess editor;
    testpeer::endWithTest(editor);
    editor.start(ASK_TO_SAVE_PROGRAM, {record});
    QVERIFY(editor.waitForStarted());
    const auto endEditor = qScopeGuard([&editor] {
        editor.kill();
        editor.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(recordLines(record).contains("shown"), 30000);

    LogCapture log("tavelo.actionengine");
    run(kClose, {{"Path", entry.fileName()}});
    QTRY_VERIFY_WITH_TIMEOUT(recordLines(record).contains("asked to save"), 10000);
    QCOMPARE(editor.state(), QProcess::Running);
    QCOMPARE(pidsLogged(log.lines(), "windows asked to close, of processes:"), QList<qint64>{editor.processId()});
    QVERIFY(pidsLogged(log.lines(), "processes asked to end:").isEmpty());
}

// A window that names another process as its own (_NET_WM_PID is the client's word) is not that
// process's: the process without a window of its own is asked to end, the window is left alone.
void tst_SystemActions::closeKnowsAWindowByTheProcessThatMadeIt()
{
    const QString record = m_dir->filePath("editor.record");
    QProcess editor;
    testpeer::endWithTest(editor);
    editor.start(ASK_TO_SAVE_PROGRAM, {record});
    QVERIFY(editor.waitForStarted());
    const auto endEditor = qScopeGuard([&editor] {
        editor.kill();
        editor.waitForFinished();
    });
    QTRY_VERIFY_WITH_TIMEOUT(recordLines(record).contains("shown"), 30000);
    const QString window = recordLines(record).filter(QRegularExpression("^window ")).value(0).section(' ', 1);
    QVERIFY(!window.isEmpty());

    const QString program = m_dir->filePath("target");
    QVERIFY(QFile::copy(QStandardPaths::findExecutable("sleep"), program));
    QProcess target;
    testpeer::endWithTest(target);
    target.start(program, {"65"});
    QVERIFY(target.waitForStarted());
    const qint64 pid = target.processId();
    QProcess xprop;
    xprop.start("xprop", {"-id", window, "-f", "_NET_WM_PID", "32c", "-set", "_NET_WM_PID", QString::number(pid)});
    QVERIFY(xprop.waitForFinished() && xprop.exitCode() == 0);

    LogCapture log("tavelo.actionengine");
    run(kClose, {{"Path", program}});
    QTRY_COMPARE_WITH_TIMEOUT(target.state(), QProcess::NotRunning, 10000);
    QCOMPARE(pidsLogged(log.lines(), "processes asked to end:"), QList<qint64>{pid});
    QVERIFY(!recordLines(record).contains("asked to save"));
}

void tst_SystemActions::closeWithoutKillBringsItToTheFront()
{
    WindowManager manager;
    QVERIFY2(manager.start(), "openbox does not start (scripts/install-deps installs it)");
    QTRY_VERIFY_WITH_TIMEOUT(WindowManager::runs(), 30000);
    // Two editors, the second in front; the first is brought to the front again.
    QList<std::shared_ptr<QProcess>> editors;
    const auto endEditors = qScopeGuard([&editors] {
        for (const auto &editor : std::as_const(editors)) {
            editor->kill();
            editor->waitForFinished();
        }
    });
    QStringList records;
    for (const QString name : {"first", "second"}) {
        records << m_dir->filePath(name + ".record");
        auto editor = std::make_shared<QProcess>();
        testpeer::endWithTest(*editor);
        editor->start(ASK_TO_SAVE_PROGRAM, {records.last()});
        QVERIFY(editor->waitForStarted());
        editors << editor;
        QTRY_VERIFY_WITH_TIMEOUT(recordLines(records.last()).contains("shown"), 30000);
    }
    QFile entry(m_dir->filePath("first.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=First\nExec=" ASK_TO_SAVE_PROGRAM " " + records.first().toUtf8() + "\n");
    entry.close();
    QTRY_COMPARE_WITH_TIMEOUT(WindowManager::activeWindowPid(), editors.last()->processId(), 10000);
    run(kClose, {{"Path", entry.fileName()}, {"Kill", false}});
    QTRY_COMPARE_WITH_TIMEOUT(WindowManager::activeWindowPid(), editors.first()->processId(), 10000);
    QVERIFY(!recordLines(records.first()).contains("asked to save"));
    QCOMPARE(editors.first()->state(), QProcess::Running);
}

void tst_SystemActions::startAtLogin()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart";
    const QString entry = folder + "/com.tavelo.TaveloDeck.desktop";
    QDir(folder).removeRecursively();

    QVERIFY(!m_engine->isStartupEnabled());
    QVERIFY(m_engine->enableStartup(true));
    QVERIFY(m_engine->isStartupEnabled());
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    file.close();
    QVERIFY(content.startsWith("[Desktop Entry]\n"));
    QVERIFY(content.contains("\nExec=\"" + QCoreApplication::applicationFilePath().toUtf8() + "\" --autorun\n"));
    QVERIFY(m_engine->enableStartup(true));

    // An entry of another program location (an older installation) is not a registration of
    // this one until it is written again.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("[Desktop Entry]\nType=Application\nExec=\"/no/such/TaveloDeck\" --autorun\n");
    file.close();
    QVERIFY(!m_engine->isStartupEnabled());
    QVERIFY(m_engine->enableStartup(true));
    QVERIFY(m_engine->isStartupEnabled());

    // Switched off by the desktop's own settings.
    QVERIFY(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    QVERIFY(!m_engine->isStartupEnabled());

    QVERIFY(m_engine->enableStartup(false));
    QVERIFY(!QFile::exists(entry));
    QVERIFY(!m_engine->isStartupEnabled());
    // Already off: the requested state holds.
    QVERIFY(m_engine->enableStartup(false));
}

void tst_SystemActions::startAtLoginReportsFailure()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString folder = config + "/autostart";
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(config));
    // A file where the folder should be.
    QFile blocker(folder);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression("Failed to create directory"));
    QVERIFY(!m_engine->enableStartup(true));
    QVERIFY(!m_engine->isStartupEnabled());
    QVERIFY(QFile::remove(folder));
}

void tst_SystemActions::preferredLanguage()
{
    // The test runs with LANGUAGE=de_DE:en_US.
    QCOMPARE(m_engine->getLocaleInfo(), QStringLiteral("de-DE"));
}

QTEST_MAIN(tst_SystemActions)
#include "tst_systemactions.moc"
