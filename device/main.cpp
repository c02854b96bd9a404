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

#include <memory>

#include <unistd.h>

namespace {
struct Options
{
    QString boardRoot = QStringLiteral("/");
    QString link;
    bool rotate = true;
};

// Read before anything else: the log file lives below the board root.
Options parseOptions(int argc, char *argv[])
{
    Options options;
    for (int i = 1; i < argc; ++i) {
        const QString arg = QString::fromLocal8Bit(argv[i]);
        auto value = [&](const char *name, QString &out) {
            const QString flag = QLatin1String(name);
            if (arg == flag && i + 1 < argc) {
                out = QString::fromLocal8Bit(argv[++i]);
                return true;
            }
            if (arg.startsWith(flag + QLatin1Char('='))) {
                out = arg.mid(flag.size() + 1);
                return true;
            }
            return false;
        };
        if (value("--board-root", options.boardRoot) || value("--link", options.link))
            continue;
        if (arg == QLatin1String("--no-rotate"))
            options.rotate = false;
    }
    return options;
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
