/*
 * Runs the deck program and the application as separate processes that talk over a local socket,
 * with their files in folders the fixture makes. init() must come first, since it sets the paths
 * the other calls build on. startDeck() brings up the deck's link, if asked behind a tap whose
 * frames can be dumped, and startApp() starts the application with an environment that leads it to
 * the same folders. The profile writers prepare what the application loads, and the readers pick
 * up what the programs have written.
 */
#include "deckappfixture.h"

#include "loopbackservices.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <QUuid>

namespace e2e {

namespace {
// How long a program may take to come up: a start on two busy cores beside the rest of the suite
// can take tens of seconds.
constexpr int kStartMs = 60000;
}  // namespace

DeckAppFixture::DeckAppFixture() = default;

DeckAppFixture::~DeckAppFixture()
{
    // The body of a destructor runs before its members are destroyed, so the programs are ended
    // while the tap and the folder of m_root still exist.
    stopAll(false);
}

bool DeckAppFixture::init()
{
    if (!m_root.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_root.errorString();
        return false;
    }
    m_board = path(QStringLiteral("board"));
    m_data = path(QStringLiteral("share"));
    m_decks = path(QStringLiteral("decks"));
    // Not in m_decks: the application looks for decks there, and behind a tap it must find the
    // tap's socket and not the deck's own.
    m_deckLink = path(QStringLiteral("deck-link.sock"));
    const QString runtime = path(QStringLiteral("run"));
    for (const QString& folder : {m_board + QStringLiteral("/info"), m_board + QStringLiteral("/sys/class/backlight/backlight"),
                                  m_board + QStringLiteral("/userdata"), m_data, m_decks, runtime, configHome(),
                                  path(QStringLiteral("home")), path(QStringLiteral("tmp")), path(QStringLiteral("cache"))}) {
        // mkpath() also succeeds for a folder that exists, so a repeated init() does not fail
        // here.
        if (!QDir().mkpath(folder)) {
            m_error = QStringLiteral("cannot make ") + folder;
            return false;
        }
    }
    // The runtime folder must be the user's own alone.
    QFile(runtime).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

QString DeckAppFixture::dataRoot() const
{
    // Ends in a slash, which callers rely on when they append a name directly.
    return m_data + QStringLiteral("/Tavelo/TaveloDeck/");
}

bool DeckAppFixture::writeFile(const QString& path, const QByteArray& bytes)
{
    // The result can be ignored: without the folder, the open below fails and the caller gets
    // false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool DeckAppFixture::waitFor(const std::function<bool()>& condition, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the clock, so one that already holds gives true even with a
    // timeout of 0. The limit is approximate, as a round takes at least 20 ms.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        // Runs this thread's events, so slots of the test can be called during a wait. It returns
        // at once when nothing is pending; the sleep keeps the loop from spinning.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(20);
    }
    return true;
}

bool DeckAppFixture::startDeck(const DeckOptions& options)
{
    m_deckOptions = options;
    const QByteArray serial = options.serial.toUtf8();
    // The command line is written anew at each start, as the serial may have changed. The
    // backlight files are written just when max_brightness is absent, so a deck that is started
    // again finds the brightness its last run left.
    const bool boardWritten =
        writeFile(m_board + QStringLiteral("/info/cmdline"), "console=ttyS0 androidboot.serialno=" + serial + " rootwait\n")
        && (QFile::exists(m_board + QStringLiteral("/sys/class/backlight/backlight/max_brightness"))
            || (writeFile(m_board + QStringLiteral("/sys/class/backlight/backlight/max_brightness"), "255\n")
                && writeFile(m_board + QStringLiteral("/sys/class/backlight/backlight/brightness"), "255\n")));
    if (!boardWritten) {
        m_error = QStringLiteral("cannot write the board files");
        return false;
    }

    // Qt ranks QT_LOGGING_RULES above the rules a program sets itself, so with ownLogRules the
    // variable inherited from the test run has to go.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), options.platform);
    if (options.ownLogRules)
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
    m_deck.setProcessEnvironment(env);
    if (options.quiet) {
        m_deck.setStandardOutputFile(QProcess::nullDevice());
        m_deck.setStandardErrorFile(QProcess::nullDevice());
    } else {
        m_deck.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    }
    // The deck program serves its link on a socket of its own; the tap stands where the
    // application looks for simulated decks and passes everything on.
    const QString link = options.tapped ? m_deckLink : m_decks + QLatin1Char('/') + options.serial + QStringLiteral(".sock");
    endWithTest(m_deck);
    m_deck.start(QStringLiteral(TAVELO_DECK_PROGRAM_PATH),
                 {QStringLiteral("--board-root"), m_board, QStringLiteral("--link"), link, QStringLiteral("--no-rotate")});
    if (!m_deck.waitForStarted(kStartMs)) {
        m_error = QStringLiteral("the deck program did not start: ") + m_deck.errorString();
        return false;
    }
    // The program serves its link once its window and fonts are up: many seconds on two busy cores.
    if (!waitFor([&] { return QFile::exists(link) || m_deck.state() == QProcess::NotRunning; }, kStartMs)
        || !QFile::exists(link)) {
        // A program that ends early also ends the wait, so this is reported at once, with its exit
        // code, and not after the full 60 s.
        m_error = m_deck.state() == QProcess::NotRunning
            ? QStringLiteral("the deck program ended before it served its link at %1 (exit code %2)").arg(link).arg(m_deck.exitCode())
            : QStringLiteral("the deck program serves no link at %1 after %2 s").arg(link).arg(kStartMs / 1000);
        return false;
    }
    // Untapped, the deck program has made its socket directly in m_decks, under the name the
    // application looks for.
    if (!options.tapped)
        return true;
    // The tap is started once; when the deck is started again after stopDeck(), plugging it in is
    // enough.
    if (!m_tapStarted) {
        if (!m_tap.start(m_decks + QLatin1Char('/') + options.serial + QStringLiteral(".sock"), m_deckLink)) {
            m_error = QStringLiteral("the link tap cannot listen in ") + m_decks;
            return false;
        }
        m_tapStarted = true;
    }
    // The deck's link exists by now, so there is something behind the tap when the application
    // connects to it.
    m_tap.setPlugged(true);
    if (!waitFor([&] { return m_tap.isListening(); }, 10000)) {
        m_error = QStringLiteral("the link tap does not listen again");
        return false;
    }
    return true;
}

bool DeckAppFixture::stopDeck()
{
    // The tap goes first, so that nothing new connects through it while the deck program shuts
    // down. The program is stopped even if the tap still listens after 10 s.
    if (m_tapStarted) {
        m_tap.setPlugged(false);
        waitFor([&] { return !m_tap.isListening(); }, 10000);
    }
    if (m_deck.state() == QProcess::NotRunning)
        return true;
    // A request to end, with 10 s to follow it, before kill() forces the end; false means that no
    // end was seen within 5 s after that.
    m_deck.terminate();
    if (m_deck.waitForFinished(10000))
        return true;
    m_deck.kill();
    return m_deck.waitForFinished(5000);
}

QProcessEnvironment DeckAppFixture::appEnvironment(const AppOptions& options) const
{
    // Later inserts replace earlier ones, which sets the precedence: the test's own environment,
    // then the fixture's values, then options.environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), options.platform);
    // Qt derives its standard folders from HOME and the XDG variables, so settings, data and cache
    // land in the fixture's folders and not in those of the user who runs the test.
    env.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_data);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    env.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), path(QStringLiteral("tmp")));
    env.insert(QStringLiteral("TAVELODECK_SIMULATED_DECKS"), m_decks);
    // Chromium refuses to start as root with its sandbox on.
    env.insert(QStringLiteral("QTWEBENGINE_DISABLE_SANDBOX"), QStringLiteral("1"));
    env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--disable-gpu"));
    // ownLogRules wins over loggingRules; with neither, the rules of the test run are passed on.
    if (options.ownLogRules)
        env.remove(QStringLiteral("QT_LOGGING_RULES"));
    else if (!options.loggingRules.isEmpty())
        env.insert(QStringLiteral("QT_LOGGING_RULES"), options.loggingRules);
    // Comes last, so a test can replace any value set above, the logging rules included.
    for (auto it = options.environment.cbegin(); it != options.environment.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

AppOptions DeckAppFixture::deckLogged(const QString& logFile)
{
    AppOptions app;
    // In Qt's logging rules the last match wins: the general "off" must stand first, or it would
    // silence the two categories again.
    app.loggingRules = QStringLiteral("*.debug=false;tavelo.deviceio.debug=true;tavelo.dispatch.debug=true");
    app.outputFile = logFile;
    return app;
}

bool DeckAppFixture::startApp(const AppOptions& options)
{
    // After the test's own settings: the services it serves keep the addresses it gave them.
    if (!loopbackservices::pointAtLoopback(configHome())) {
        m_error = QStringLiteral("cannot point the service addresses at loopback in ")
            + loopbackservices::settingsFile(configHome());
        return false;
    }
    m_app.setProcessEnvironment(appEnvironment(options));
    // A redirection stays with the process object: each start sets its own (an empty name none).
    m_app.setStandardOutputFile(options.quiet ? QProcess::nullDevice() : options.outputFile, QIODevice::Append);
    // No file is needed for the error output when outputFile is set, as the merged channels below
    // lead it there too.
    m_app.setStandardErrorFile(options.quiet ? QProcess::nullDevice() : QString());
    // The channel mode also stays with m_app from one start to the next, so each of the three
    // cases sets it.
    if (options.quiet)
        m_app.setProcessChannelMode(QProcess::SeparateChannels);
    else if (!options.outputFile.isEmpty())
        m_app.setProcessChannelMode(QProcess::MergedChannels);
    else
        m_app.setProcessChannelMode(QProcess::ForwardedChannels);  // its log lines on its standard output
    endWithTest(m_app);
    const QString program = options.program.isEmpty() ? QStringLiteral(TAVELO_APP_PATH) : options.program;
    // The launcher's words come first: {"strace", "-f"} would run strace -f PROGRAM with the
    // arguments after it. An empty launcher leaves the program as the first word.
    QStringList command = options.launcher + QStringList{program} + options.arguments;
    if (!options.trustedAuthority.isEmpty()) {
        // Qt reads the system's certificate folder and no variable of the environment: the
        // application gets a folder of its own at that place, seen by it alone.
        const QString trust = path(QStringLiteral("trust"));
        QDir().mkpath(trust);
        // QFile::copy() does not overwrite, so the copy of an earlier start has to go first. The
        // rehash then adds the links named by hash through which OpenSSL finds an authority in a
        // folder.
        QFile::remove(trust + QStringLiteral("/authority.pem"));
        if (!QFile::copy(options.trustedAuthority, trust + QStringLiteral("/authority.pem"))
            || QProcess::execute(QStringLiteral("openssl"), {QStringLiteral("rehash"), trust}) != 0) {
            m_error = QStringLiteral("the trusted authority could not be prepared in ") + trust;
            return false;
        }
        // The mount is made in a namespace of its own, and private propagation keeps it from the
        // rest of the system. sh takes the word after the script as $0, here the trust folder, and
        // the others as $@, so no path needs quoting inside the script. Through exec the command
        // takes the shell's place and process id, so terminate() in stopApp() reaches it and not a
        // waiting shell.
        command = QStringList{QStringLiteral("unshare"), QStringLiteral("--mount"), QStringLiteral("--propagation"),
                              QStringLiteral("private"), QStringLiteral("sh"), QStringLiteral("-c"),
                              QStringLiteral("mount --bind \"$0\" /etc/ssl/certs && exec \"$@\""), trust}
            + command;
    }
    m_app.start(command.first(), command.mid(1));
    // Confirms that the first word of the command runs; behind a launcher or unshare, the
    // application itself may still fail later.
    if (!m_app.waitForStarted(kStartMs)) {
        m_error = QStringLiteral("the application did not start: ") + m_app.errorString();
        return false;
    }
    return true;
}

bool DeckAppFixture::canTrustAuthority()
{
    // Tries the namespace and the bind mount that startApp() uses for a trusted authority, with
    // /tmp in place of the trust folder. The mount vanishes with the probe's namespace. A system
    // without unshare, or a user without the right to mount, gives false.
    QProcess probe;
    probe.setProcessChannelMode(QProcess::MergedChannels);
    probe.start(QStringLiteral("unshare"), {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                                            QStringLiteral("mount"), QStringLiteral("--bind"), QStringLiteral("/tmp"),
                                            QStringLiteral("/etc/ssl/certs")});
    return probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

QString DeckAppFixture::copyBundle(const QMap<QString, QString>& frameworks)
{
    // The folder above the program's own. The program has to lie in one named MacOS, since the
    // path returned at the end is built with that name.
    const QDir built(QFileInfo(QStringLiteral(TAVELO_APP_PATH)).absolutePath() + QStringLiteral("/.."));
    const QString contents = path(QStringLiteral("bundle/TaveloDeck.app/Contents"));
    const QString program = contents + QStringLiteral("/MacOS/") + QFileInfo(QStringLiteral(TAVELO_APP_PATH)).fileName();
    // Lets a failing step set the error and return the empty path in one statement.
    const auto fail = [this](const QString& why) {
        m_error = why;
        return QString();
    };
    for (const QString& folder : built.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir from(built.filePath(folder));
        if (!QDir().mkpath(contents + QLatin1Char('/') + folder))
            return fail(QStringLiteral("cannot make ") + contents + QLatin1Char('/') + folder);
        // QDir::System adds links whose target does not exist, which the listing would otherwise
        // leave out.
        for (const QFileInfo& entry : from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)) {
            const QString target = contents + QLatin1Char('/') + folder + QLatin1Char('/') + entry.fileName();
            // Neither copy() nor link() replaces a file, so what an earlier call placed is
            // removed. For a link, this removes the link and not its target.
            QFile::remove(target);
            QString source = entry.absoluteFilePath();
            if (folder == QLatin1String("Frameworks") && frameworks.contains(entry.fileName()))
                source = frameworks.value(entry.fileName());
            // The program itself is a file here: the system names it by the path it was started
            // from, and a link would lead it back to the built bundle.
            const bool copied = target == program ? QFile::copy(source, target) : QFile::link(source, target);
            if (!copied)
                return fail(QStringLiteral("cannot place ") + target);
        }
    }
    // Places the frameworks whose names the built bundle does not have; the loop above has already
    // swapped those it does.
    for (auto it = frameworks.cbegin(); it != frameworks.cend(); ++it) {
        const QString target = contents + QStringLiteral("/Frameworks/") + it.key();
        if (!QFileInfo::exists(target) && !QFile::link(it.value(), target))
            return fail(QStringLiteral("cannot place ") + target);
    }
    return program;
}

bool DeckAppFixture::stopApp(int timeoutMs)
{
    if (m_app.state() == QProcess::NotRunning)
        return true;
    // Asks and never forces: false means the application is still running after timeoutMs.
    // stopAll() is the call that kills.
    m_app.terminate();
    return m_app.waitForFinished(timeoutMs);
}

void DeckAppFixture::dumpLink() const
{
    for (const decktap::LinkFrame& frame : m_tap.frames()) {
        // Shortened to 120 bytes, with zero bytes shown as spaces, so a padded binary frame stays
        // readable on one line.
        qInfo().noquote() << frame.atMs << (frame.toDeck ? "app->deck" : "deck->app") << frame.command << frame.protocol
                          << QByteArray(frame.payload.left(120)).replace('\0', ' ').trimmed();
    }
}

void DeckAppFixture::stopAll(bool dump)
{
    if (dump)
        dumpLink();
    // The application goes first, while its deck is still there, and the tap between them last. A
    // program that ignores the request is killed after 10 s, so two of them can hold this up for
    // about 30 s.
    for (QProcess* process : {&m_app, &m_deck}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(10000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    m_tap.stop();
}

bool DeckAppFixture::markInstalled() const
{
    return decktap::markInstalled(dataRoot(), QStringLiteral(TAVELO_APP_PATH));
}

QString DeckAppFixture::deckLog() const
{
    return decktap::readText(m_board + QStringLiteral("/userdata/logs/log.txt"));
}

QString DeckAppFixture::deckPage() const
{
    // A test can wait for this to be no longer empty to know that the deck has its page, as
    // bench_rest does.
    return decktap::readDeckFile(m_board + QStringLiteral("/tmp/icon/manifest.json"));
}

QString DeckAppFixture::deviceFile() const
{
    // Searches all of m_data, so the caller need not know the folder. The result is empty while no
    // such file exists; of several, it is whichever the iterator meets first.
    QDirIterator it(m_data, {QStringLiteral("device_source.json")}, QDir::Files, QDirIterator::Subdirectories);
    return it.hasNext() ? it.next() : QString();
}

QJsonObject DeckAppFixture::keyAction(const QString& actionId, const QString& text, const QJsonObject& param,
                                      const QString& icon)
{
    // A new ActionID on each call keeps two keys apart even when they are made from the same
    // arguments.
    return QJsonObject{{QStringLiteral("Action"), actionId},
                       {QStringLiteral("ActionID"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
                       {QStringLiteral("Name"), text},
                       {QStringLiteral("ActionParam"), param},
                       {QStringLiteral("ViewParam"),
                        QJsonArray{QJsonObject{{QStringLiteral("Icon"), icon}, {QStringLiteral("Text"), text}}}}};
}

QJsonObject DeckAppFixture::keypadPage(const QJsonObject& actions)
{
    // The actions are keyed by position, such as "0_0", with objects from keyAction() as values.
    return QJsonObject{{QStringLiteral("Controllers"),
                        QJsonArray{QJsonObject{{QStringLiteral("Actions"), actions}, {QStringLiteral("Type"), QStringLiteral("Keypad")}}}},
                       {QStringLiteral("Icon"), QString()},
                       {QStringLiteral("Name"), QString()}};
}

QString DeckAppFixture::pageFolder(const QString& profile, const QString& pageId)
{
    // The profile must end in a slash, as newProfileFolder() returns it, while the result has
    // none: "P/" and "x" give "P/Profiles/x".
    return profile + QStringLiteral("Profiles/") + pageId;
}

QString DeckAppFixture::newProfileFolder() const
{
    // Builds a fresh name; nothing is created on the disk here.
    return dataRoot() + QStringLiteral("ProfilesV2/") + QUuid::createUuid().toString(QUuid::WithoutBraces)
        + QStringLiteral(".taveloProfile/");
}

bool DeckAppFixture::setCurrentPage(const QString& profile, const QString& pageId)
{
    const QString path = profile + QStringLiteral("manifest.json");
    // The manifest is read, changed and written back so that its other fields survive. Objects
    // taken out of a QJsonObject are copies, so the changed Pages must be inserted again. The page
    // id is not checked against the profile's list of pages.
    QJsonObject manifest = QJsonDocument::fromJson(decktap::readText(path).toUtf8()).object();
    QJsonObject pages = manifest.value(QStringLiteral("Pages")).toObject();
    pages.insert(QStringLiteral("Current"), pageId);
    manifest.insert(QStringLiteral("Pages"), pages);
    return writeFile(path, QJsonDocument(manifest).toJson());
}

QString DeckAppFixture::writeProfile(const QList<QJsonObject>& pages, const QString& name, const QString& serial,
                                     QStringList* pageIds, const QString& folder, const QString& model) const
{
    const QString profile = folder.isEmpty() ? newProfileFolder() : folder;
    QStringList ids;
    if (pageIds && pageIds->size() == pages.size())
        ids = *pageIds;  // ids chosen by the caller, e.g. for icons written beforehand
    // Adds nothing when the caller's ids were taken. A list of another length is ignored, and the
    // new ids replace it at the end.
    for (qsizetype i = ids.size(); i < pages.size(); ++i)
        ids << QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The pages are written before the manifest that lists them, so a reader that finds the
    // manifest finds their files too.
    for (qsizetype i = 0; i < pages.size(); ++i)
        decktap::writeJson(pageFolder(profile, ids.at(i)) + QStringLiteral("/manifest.json"), pages.at(i));
    // The first page becomes the current one; with no pages, value(0) gives an empty id where
    // at(0) would assert.
    decktap::writeJson(profile + QStringLiteral("manifest.json"),
                       QJsonObject{{QStringLiteral("Device"),
                                    QJsonObject{{QStringLiteral("Model"), model}, {QStringLiteral("UUID"), serial}}},
                                   {QStringLiteral("Name"), name},
                                   {QStringLiteral("Icon"), QString()},
                                   {QStringLiteral("Version"), QStringLiteral("2.0")},
                                   {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), ids.value(0)},
                                                                         {QStringLiteral("Pages"), QJsonArray::fromStringList(ids)}}}});
    if (pageIds)
        *pageIds = ids;
    return profile;
}

}  // namespace e2e
