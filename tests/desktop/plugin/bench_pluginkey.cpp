// The plug-in key road: from a key press entering the plug-in proxy until a loopback plug-in
// client has read the "keydown" and the "run" it causes, beside the same two frames, prepared
// beforehand, sent bare over that same connection, in the same run. Built with the tests, run by
// hand: bench_pluginkey [-presses N].
#include "itembeanprofile.h"
#include "pluginmanager.h"
#include "pluginproxy.h"
#include "websocketserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <QWebSocket>

#include <algorithm>

namespace {

const QString kPlugin = QStringLiteral("com.bench.relay");
const QString kAction = QStringLiteral("com.bench.relay.press");

// The runtime with the plug-in in its tables as the loader puts it, without a process.
class BenchRuntime : public PluginJsManager
{
public:
    using PluginJsManager::PluginJsManager;
    void load()
    {
        PluginData data;
        data.uuid = kPlugin;
        data.path = QStringLiteral("/plugins/bench/");
        registerPlugin(data);
        registerProcess(kPlugin, new QProcess);
    }
};

// The proxy's way to the bench runtime.
class BenchRoutes : public PluginRuntimeRoutes
{
public:
    explicit BenchRoutes(PluginJsManager* runtime) : m_runtime(runtime) {}
    bool nativeContains(const QString&) override { return false; }
    bool scriptContains(const QString& uuid) override { return m_runtime->contain(uuid); }
    void scriptKeyEvent(const QSharedPointer<ItemBeanProfile>& profile, DeckKeyEvent event) override
    {
        m_runtime->keyEvent(profile, event);
    }
    void scriptActionRun(const QSharedPointer<ItemBeanProfile>& profile) override { m_runtime->actionRun(profile); }

private:
    PluginJsManager* m_runtime;
};

double percentile(QList<double> values, double p)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(std::min(qsizetype(values.size() - 1), qsizetype(p * values.size())));
}

double mean(const QList<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v;
    return values.isEmpty() ? 0 : sum / values.size();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Timing, not logging: the debug lines of the road would time the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    int presses = 5000;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("-presses")));
    if (at >= 0 && at + 1 < args.size())
        presses = std::max(100, args.at(at + 1).toInt());
    QTextStream out(stdout);

    QTemporaryDir root;
    WebSocketServer server(0);
    BenchRuntime runtime(&server, root.path() + QStringLiteral("/"));
    runtime.load();
    PluginProxy proxy(std::make_unique<BenchRoutes>(&runtime));

    // The plug-in: a loopback client that counts and keeps what it reads.
    QWebSocket client;
    int read = 0;
    QStringList frames;
    QObject::connect(&client, &QWebSocket::textMessageReceived, [&](const QString& text) {
        ++read;
        if (frames.size() < 2)
            frames << text;
    });
    QElapsedTimer wait;
    wait.start();
    client.open(QUrl(QStringLiteral("ws://127.0.0.1:") + server.port()));
    while (client.state() != QAbstractSocket::ConnectedState && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    client.sendTextMessage(QStringLiteral(R"({"cmd":"connected","code":0,"uuid":"%1"})").arg(kPlugin));
    while (!runtime.isPluginConnected(kAction) && wait.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!runtime.isPluginConnected(kAction)) {
        out << "the plug-in client did not connect\n";
        return 1;
    }

    auto item = QSharedPointer<ItemBeanProfile>::create();
    item->m_actionUuid = kAction;
    item->m_actionId = QStringLiteral("2b0e6a8e-5a4f-4c36-9d8f-0c1f6f4b9d10");
    item->m_deviceSn = QStringLiteral("bench-sn");
    item->m_beanType = QStringLiteral("Keypad");
    item->m_column = 2;
    item->m_row = 1;
    item->m_actionParam = QJsonObject{{QStringLiteral("volume"), 3}};
    DeckKeyEvent press;
    press.type = KEY_TYPE_KEY;
    press.status = KEY_STATUS_PRESSED;

    // Until the client has read target frames; false on a stall.
    const auto waitFor = [&](int target) {
        QElapsedTimer stall;
        stall.start();
        while (read < target) {
            QCoreApplication::processEvents();
            if (stall.elapsed() > 5000)
                return false;
        }
        return true;
    };

    // Warm-up; the first press also announces the action ("add").
    for (int i = 0; i < 500; ++i) {
        const int before = read;
        proxy.onKeyEventTriggered(item, press);
        proxy.onActionRunTriggered(item, press);
        if (!waitFor(before + 2))
            return 1;
    }
    // The two frames one press causes, as the client read them.
    frames.clear();
    {
        const int before = read;
        proxy.onKeyEventTriggered(item, press);
        proxy.onActionRunTriggered(item, press);
        if (!waitFor(before + 2) || frames.size() != 2 || !frames.at(0).contains(QLatin1String("\"keydown\""))
            || !frames.at(1).contains(QLatin1String("\"run\""))) {
            out << "unexpected frames: " << frames.join(QLatin1Char(' ')) << "\n";
            return 1;
        }
    }
    const QString keydown = frames.at(0);
    const QString run = frames.at(1);
    for (int i = 0; i < 500; ++i) {
        const int before = read;
        server.sendText(kPlugin, keydown);
        server.sendText(kPlugin, run);
        if (!waitFor(before + 2))
            return 1;
    }

    QElapsedTimer clock;
    clock.start();
    QList<double> bare;
    QList<double> road;
    bare.reserve(presses);
    road.reserve(presses);
    // Alternating, so that both see the same state of the machine.
    for (int i = 0; i < presses; ++i) {
        int before = read;
        qint64 start = clock.nsecsElapsed();
        server.sendText(kPlugin, keydown);
        server.sendText(kPlugin, run);
        if (!waitFor(before + 2))
            return 1;
        bare.append(double(clock.nsecsElapsed() - start));

        before = read;
        start = clock.nsecsElapsed();
        proxy.onKeyEventTriggered(item, press);
        proxy.onActionRunTriggered(item, press);
        if (!waitFor(before + 2))
            return 1;
        road.append(double(clock.nsecsElapsed() - start));
    }

    const double bareMean = mean(bare) / 1000.0;
    const double roadMean = mean(road) / 1000.0;
    out << "presses: " << presses << "\n";
    out << QStringLiteral("bare frames:   mean %1 us, p50 %2 us, p99 %3 us\n")
               .arg(bareMean, 0, 'f', 2).arg(percentile(bare, 0.5) / 1000.0, 0, 'f', 2)
               .arg(percentile(bare, 0.99) / 1000.0, 0, 'f', 2);
    out << QStringLiteral("through proxy: mean %1 us, p50 %2 us, p99 %3 us\n")
               .arg(roadMean, 0, 'f', 2).arg(percentile(road, 0.5) / 1000.0, 0, 'f', 2)
               .arg(percentile(road, 0.99) / 1000.0, 0, 'f', 2);
    out << QStringLiteral("ratio (mean):  %1x\n").arg(roadMean / bareMean, 0, 'f', 2);
    return 0;
}
