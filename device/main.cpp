#include "board.h"
#include "decklog.h"
#include "device_info.h"
#include "link_log.h"
#include "mainwindow.h"
#include "process_file.h"
#include "service.h"
#include "ui_resources.h"

#include <QApplication>
#include <QDateTime>
#include <QDebug>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSaveFile>
#include <QTextCodec>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <memory>

#include <unistd.h>

namespace {
struct Options
{
    QString boardRoot = QStringLiteral("/");
    QString link;
    bool rotate = true;
    bool help = false;
    QString error; // set when the command line is refused
    QString platform; // from -platform, if given
    bool displayGiven = false; // -display
};

const char kUsage[] =
    "Usage: TaveloDeckKey [options]\n"
    "The deck's own program: shows the key pages and talks to the desktop application.\n"
    "\n"
    "Options:\n"
    "  --board-root <folder>  Folder that stands for the board's root (default: /, the board itself)\n"
    "  --link <socket>        Local socket of the host link instead of the USB gadget node\n"
    "  --no-rotate            Show the window upright\n"
    "  --help, -h             Show this text\n"
    "Qt's own options (-platform, -display, -style, ...) are passed on.\n";

// Qt's own command-line options that take a value, and those that stand alone.
bool isQtOptionWithValue(const QString &arg)
{
    static const QStringList names{QStringLiteral("-platform"), QStringLiteral("-platformpluginpath"),
                                   QStringLiteral("-platformtheme"), QStringLiteral("-plugin"),
                                   QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"),
                                   QStringLiteral("-qwindowtitle"), QStringLiteral("-display"),
                                   QStringLiteral("-geometry"), QStringLiteral("-style"),
                                   QStringLiteral("-stylesheet"), QStringLiteral("-session")};
    return names.contains(arg);
}
bool isQtFlag(const QString &arg)
{
    static const QStringList names{QStringLiteral("-reverse"), QStringLiteral("-nograb"), QStringLiteral("-dograb"),
                                   QStringLiteral("-sync"), QStringLiteral("-widgetcount")};
    return names.contains(arg) || arg.startsWith(QLatin1String("-style=")) || arg.startsWith(QLatin1String("-stylesheet="))
           || arg.startsWith(QLatin1String("-qmljsdebugger="));
}

// Read before anything else: the log file lives below the board root, so a command line that is
// refused must leave before anything is written.
Options parseOptions(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        bool missingValue = false;
        auto value = [&](const char *name, QString &out) {
            const QString flag = QLatin1String(name);
            if (arg == flag) {
                if (i + 1 >= argc) {
                    missingValue = true;
                    return true;
                }
                out = QString::fromLocal8Bit(argv[++i]);
                return true;
            }
            if (arg.startsWith(flag + QLatin1Char('='))) {
                out = arg.mid(flag.size() + 1);
                return true;
            }
            return false;
        };
        if (value("--board-root", options.boardRoot) || value("--link", options.link)) {
            if (missingValue || (arg.startsWith(QLatin1String("--board-root")) && options.boardRoot.isEmpty())) {
                options.error = QStringLiteral("option %1 needs a value").arg(arg.section(QLatin1Char('='), 0, 0));
                return options;
            }
            continue;
        }
        if (arg == QLatin1String("--no-rotate")) {
            options.rotate = false;
        } else if (arg == QLatin1String("--help") || arg == QLatin1String("-h")) {
            options.help = true;
        } else if (isQtOptionWithValue(arg)) {
            if (i + 1 >= argc) {
                options.error = QStringLiteral("option %1 needs a value").arg(arg);
                return options;
            }
            const QString optionValue = QString::fromLocal8Bit(argv[++i]);
            if (arg == QLatin1String("-platform"))
                options.platform = optionValue;
            else if (arg == QLatin1String("-display"))
                options.displayGiven = true;
        } else if (!isQtFlag(arg)) {
            options.error = QStringLiteral("unknown option %1").arg(arg);
            return options;
        }
    }
    return options;
}

// Qt ends the program with an abort when its window system cannot be reached; say why first.
// Returns the reason when the chosen platform needs a display that is not there.
QString missingDisplay(const Options &options)
{
    QString platform = options.platform;
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    platform = platform.section(QLatin1Char(':'), 0, 0).section(QLatin1Char(';'), 0, 0);
    if (platform.isEmpty())
        platform = QStringLiteral("xcb"); // Qt's default on this kind of system
    if (platform == QLatin1String("xcb") && !options.displayGiven && qEnvironmentVariableIsEmpty("DISPLAY"))
        return QStringLiteral("no X display found (DISPLAY is not set)");
    if (platform.startsWith(QLatin1String("wayland")) && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("no Wayland display found (WAYLAND_DISPLAY is not set)");
    return QString();
}

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

void writePidFile()
{
    const QString path = Board::path(QStringLiteral("/tmp/app.pid"));
    ProcessFile::createDirectory(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCDebug(lcDeckLink) << "pid file not written:" << path;
        return;
    }
    file.write(QByteArray::number(qint64(::getpid())));
    if (!file.commit())
        qCDebug(lcDeckLink) << "pid file not written:" << path;
}

// pgrep reads its pattern as an extended regular expression; a board root may hold a '.'.
QString literalPattern(const QString &text)
{
    QString pattern;
    for (const QChar c : text) {
        if (QStringLiteral("\\.[]()*+?{}|^$").contains(c))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}

// The board's watchdog is its own program: every running copy is ended and one new copy started,
// which outlives this program. A missing program or a failed kill changes nothing else.
void restartWatchdog()
{
    const QString watcher = QStringLiteral("/etc/WatcherProcess");
    const Board::CommandResult found =
        Board::runCommand(QStringLiteral("pgrep"), {QStringLiteral("-f"), literalPattern(Board::path(watcher))});
    for (const QByteArray &raw : found.output.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.isEmpty())
            continue;
        // Only a process id goes to kill: "-1" would end every process this program may end.
        bool isNumber = false;
        const qint64 pid = line.toLongLong(&isNumber);
        if (!isNumber || pid <= 0) {
            qCWarning(lcDeckLink) << "watchdog: not a process id:" << line;
            continue;
        }
        if (pid != qint64(::getpid()))
            Board::runCommand(QStringLiteral("kill"), {QString::number(pid)});
    }
    Board::startCommand(watcher, {QStringLiteral("-platform"), QStringLiteral("linuxfb")});
}

void initializeApplication(MainWindow &window, std::shared_ptr<Service> &service)
{
    qCInfo(lcDeckLink) << "build:" << __DATE__ << __TIME__;
    qCInfo(lcDeckLink) << "firmware number:" << DeviceInfo::firmwareNumber();
    qCInfo(lcDeckLink) << "git commit:" << DeviceInfo::gitCommitMessage();
    qRegisterMetaType<HostEvent>("HostEvent");
    QFontDatabase fonts;
    Q_UNUSED(fonts)
    qCDebug(lcDeckLink) << "font load:" << now();
    window.initialization();

    service = std::make_shared<Service>();
    QObject::connect(service.get(), &Service::hostEvent, &window, &MainWindow::slotHostEvent);
    QObject::connect(service.get(), &Service::error, &window, &MainWindow::slotError);
    Service *target = service.get();
    QObject::connect(&window, &MainWindow::sendMessage, target,
                     [target](int id, const QString &message) { target->slotSendMessage(uint8_t(id), message); });
    QObject::connect(&window, &MainWindow::sendCommandMessage, target,
                     [target](int command, int id, const QString &message) {
                         target->slotSendCommandMessage(uint8_t(command), uint8_t(id), message);
                     });
    QObject::connect(&window, &MainWindow::sendRawData, target, &Service::slotSendRawData);
    QObject::connect(&window, &MainWindow::changeDevice, target, &Service::slotChangeDevice);
    qCDebug(lcDeckLink) << "finish:" << now();
}
}

int main(int argc, char *argv[])
{
    const Options options = parseOptions(argc, argv);
    if (!options.error.isEmpty()) {
        fprintf(stderr, "TaveloDeckKey: %s\nTry 'TaveloDeckKey --help'.\n", qPrintable(options.error));
        return 2;
    }
    if (options.help) {
        fputs(kUsage, stdout);
        return 0;
    }
    const QString noDisplay = missingDisplay(options);
    if (!noDisplay.isEmpty()) {
        fprintf(stderr,
                "TaveloDeckKey: %s. Start it on a display, or choose a platform with -platform or "
                "QT_QPA_PLATFORM (linuxfb on the board, offscreen without a screen).\n",
                qPrintable(noDisplay));
        return 1;
    }
    Board::setRoot(options.boardRoot);
    Board::setLinkPath(options.link);

    DeckLog::init();
    qCInfo(lcDeckLink) << "\n\n" << QThread::currentThreadId();
    qCDebug(lcDeckLink) << "enter:" << now();

    QTextCodec::setCodecForLocale(QTextCodec::codecForName("UTF-8"));

    int exitCode = 0;
    {
        QApplication app(argc, argv);
        deckUiInitResources();

        // The proxy owns the window; the scene deletes both.
        auto *window = new MainWindow;
        QGraphicsScene scene;
        QGraphicsProxyWidget *proxy = scene.addWidget(window);
        if (options.rotate)
            proxy->setRotation(-90);
        QGraphicsView view(&scene);
        view.setStyleSheet(QStringLiteral("padding: 0px; border: 0px;"));
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setSceneRect(scene.itemsBoundingRect());
        view.resize(scene.itemsBoundingRect().size().toSize());
        std::shared_ptr<Service> service;

        QTimer::singleShot(1, &view, [&view] {
            view.show();
            qCDebug(lcDeckLink) << "show time:" << now();
        });
        window->setFocus();
        QTimer::singleShot(2, window, [window, &service] { initializeApplication(*window, service); });

        writePidFile();
        restartWatchdog();

        exitCode = app.exec();
        service.reset();
    }
    DeckLog::shutdown();
    return exitCode;
}
