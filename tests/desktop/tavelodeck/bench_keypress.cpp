// The key press road inside the application, from a 1024-byte key report as the transport
// delivers it to the bound action's handler being entered, beside a loop that only decodes the
// same reports, in the same run. The road is the shipped one: the report is read on a thread of
// its own as the device manager's thread reads it, the frame crosses to the GUI thread as a
// queued call of the frame intake (OnDeckFrameReceived), the deck's type comes from the shipped
// device-type file, and the log runs as in a default run (every line, into the log file).
// Built with the tests, run by hand: bench_keypress [-presses N].
#include "applog.h"
#include "deckframecodec.h"
#include "devicecontrolregistry.h"
#include "dispatchfakes.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

const QString kSerial = QStringLiteral("bench-sn");
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");
constexpr int kColumns = 5;

// The engine's entry: the time at which the handler was entered.
class TimedEngine : public DispatchActionEngine
{
public:
    void triggerAction(const QString&, const QJsonObject&, int, const QString&, const DeckKeyEvent&) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        enteredNs = clock->nsecsElapsed();
        ++entered;
        wake.notify_one();
    }
    void profileChanged(const QString&) override {}
    const QElapsedTimer* clock = nullptr;
    std::mutex mutex;
    std::condition_variable wake;
    qint64 enteredNs = 0;
    int entered = 0;
};

// One report of a key frame: command 1, protocol 1, the four key bytes.
QByteArray keyReport(int position, int status)
{
    DeckKey key;
    key.key = uint8_t(position);
    key.position = uint8_t(position);
    key.type = 1;
    key.status = uint8_t(status);
    DeckFrame frame = DeckFrameCodec::makeFrame(1, 1, key.toBytes());
    QByteArray report = DeckFrameCodec::encodeHostStream(frame).left(DeckFrameCodec::ReportSize);
    report.resize(DeckFrameCodec::ReportSize, '\0');
    return report;
}

// The reading every report goes through: frame rules, key bytes, the model's key event.
bool decode(const QByteArray& report, DeckKey* key, DeckKeyEvent* event)
{
    DeckFrame frame;
    if (DeckFrameCodec::readReport(reinterpret_cast<const uint8_t*>(report.constData()), size_t(report.size()), &frame)
        != DeckFrameCodec::ReadResult::Accepted)
        return false;
    const std::optional<DeckKey> k = DeckKey::fromPayload(frame.data);
    if (!k)
        return false;
    *key = *k;
    *event = DeviceControlRegistry::instance().keyEventFromInput(QStringLiteral("Q310"), k->position, k->type, k->status);
    return true;
}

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

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qunsetenv("QT_LOGGING_RULES");
    QApplication app(argc, argv);
    int presses = 20000;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("-presses")));
    if (at >= 0 && at + 1 < args.size())
        presses = std::max(100, args.at(at + 1).toInt());

    QTemporaryDir home;
    QFile types(QStringLiteral(TAVELO_BUNDLE_CONFIG_DIR "/device_type_source.json"));
    if (!types.open(QIODevice::ReadOnly)) {
        QTextStream(stdout) << "no device-type file at " << types.fileName() << "\n";
        return 1;
    }
    useTemporaryHome(home, types.readAll());
    // As a default run: every line goes to the log file.
    AppLog::getInstance().init(home.path() + QStringLiteral("/logs"));
    FakeCatalogue catalogue;
    catalogue.folders.insert(kOpen, QString());
    TaveloDeck window;
    // The window registers the catalogue of its built-in plug-ins; the test's replaces it.
    PluginActionParameter::instance()->setActionTree(&catalogue);
    const QStringList pages = addDeviceWithProfile(kSerial, QStringLiteral("Q310"), QStringLiteral("Default"), 1);
    // Every key of the page carries an action, as on a well-used deck.
    for (int position = 0; position < 13; ++position)
        storeAction(kSerial, QStringLiteral("Default"), pages.first(),
                    QStringLiteral("%1_%2").arg(position % kColumns).arg(position / kColumns),
                    actionRecord(kOpen, ItemBeanProfileManager::createUuidWithoutBraces(),
                                 QJsonObject{{QStringLiteral("Path"), QStringLiteral("/usr/bin/true")}}));
    ItemBeanProfileManager::instance()->loadCurrentPage(kSerial, QStringLiteral("Q310"), QStringLiteral("01"));

    QElapsedTimer clock;
    clock.start();
    TimedEngine engine;
    engine.clock = &clock;
    TaveloDeckPorts ports = window.dispatchPorts();
    ports.actions = &engine;
    window.setDispatchPorts(ports);

    QList<QByteArray> reports;
    for (int i = 0; i < 13; ++i)
        reports.append(keyReport(i, 1));

    // The bare loop: only the decoding every report goes through.
    DeckKey key;
    DeckKeyEvent event;
    for (int i = 0; i < 1000; ++i)
        decode(reports.at(i % 13), &key, &event);
    QList<double> bare;
    bare.reserve(presses);
    int decoded = 0;
    for (int i = 0; i < presses; ++i) {
        const QByteArray& report = reports.at(i % 13);
        const qint64 start = clock.nsecsElapsed();
        decoded += decode(report, &key, &event) ? 1 : 0;
        bare.append(double(clock.nsecsElapsed() - start));
    }

    // The road: read on the reader thread, handed to the frame intake on the GUI thread as the
    // device manager's signal hands it, until the engine is entered.
    constexpr int kWarmUp = 1000;
    QList<double> road;
    QList<double> hop;
    road.reserve(presses);
    hop.reserve(presses);
    int stalled = 0;
    std::thread reader([&] {
        // The floor of any road that crosses to the GUI thread: decode, then a queued call that
        // only says it arrived.
        for (int i = 0; i < kWarmUp + presses; ++i) {
            const QByteArray& report = reports.at(i % 13);
            int before = 0;
            {
                std::lock_guard<std::mutex> lock(engine.mutex);
                before = engine.entered;
            }
            const qint64 start = clock.nsecsElapsed();
            DeckKey k;
            DeckKeyEvent e;
            decode(report, &k, &e);
            QMetaObject::invokeMethod(
                &window,
                [&engine] {
                    std::lock_guard<std::mutex> lock(engine.mutex);
                    engine.enteredNs = engine.clock->nsecsElapsed();
                    ++engine.entered;
                    engine.wake.notify_one();
                },
                Qt::QueuedConnection);
            std::unique_lock<std::mutex> lock(engine.mutex);
            if (!engine.wake.wait_for(lock, std::chrono::seconds(5), [&] { return engine.entered > before; })) {
                ++stalled;
                break;
            }
            if (i >= kWarmUp)
                hop.append(double(engine.enteredNs - start));
        }
        for (int i = 0; i < kWarmUp + presses; ++i) {
            const QByteArray& report = reports.at(i % 13);
            int before = 0;
            {
                std::lock_guard<std::mutex> lock(engine.mutex);
                before = engine.entered;
            }
            const qint64 start = clock.nsecsElapsed();
            DeckFrame frame;
            if (DeckFrameCodec::readReport(reinterpret_cast<const uint8_t*>(report.constData()), size_t(report.size()), &frame)
                != DeckFrameCodec::ReadResult::Accepted) {
                ++stalled;
                break;
            }
            QMetaObject::invokeMethod(&window, "OnDeckFrameReceived", Qt::QueuedConnection, Q_ARG(DeckFrame, frame),
                                      Q_ARG(QString, kSerial));
            std::unique_lock<std::mutex> lock(engine.mutex);
            if (!engine.wake.wait_for(lock, std::chrono::seconds(5), [&] { return engine.entered > before; })) {
                ++stalled;
                break;
            }
            if (i >= kWarmUp)
                road.append(double(engine.enteredNs - start));
        }
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    app.exec();
    reader.join();

    QTextStream out(stdout);
    if (decoded != presses || stalled > 0 || road.size() != presses) {
        out << "road incomplete: decoded " << decoded << ", handlers entered " << road.size() << " of " << presses
            << "\n";
        return 1;
    }
    const double bareMean = mean(bare) / 1000.0;
    const double roadMean = mean(road) / 1000.0;
    out << "presses: " << presses << "\n";
    out << QStringLiteral("decode only:   mean %1 us, p50 %2 us, p99 %3 us\n")
               .arg(bareMean, 0, 'f', 2).arg(percentile(bare, 0.5) / 1000.0, 0, 'f', 2)
               .arg(percentile(bare, 0.99) / 1000.0, 0, 'f', 2);
    out << QStringLiteral("decode + hop:  mean %1 us, p50 %2 us, p99 %3 us\n")
               .arg(mean(hop) / 1000.0, 0, 'f', 2).arg(percentile(hop, 0.5) / 1000.0, 0, 'f', 2)
               .arg(percentile(hop, 0.99) / 1000.0, 0, 'f', 2);
    out << QStringLiteral("to handler:    mean %1 us, p50 %2 us, p99 %3 us\n")
               .arg(roadMean, 0, 'f', 2).arg(percentile(road, 0.5) / 1000.0, 0, 'f', 2)
               .arg(percentile(road, 0.99) / 1000.0, 0, 'f', 2);
    out << QStringLiteral("ratio to decode only (mean):  %1x, (p50): %2x\n")
               .arg(roadMean / bareMean, 0, 'f', 1)
               .arg(percentile(road, 0.5) / percentile(bare, 0.5), 0, 'f', 1);
    out << QStringLiteral("ratio to decode + hop (mean): %1x, (p50): %2x\n")
               .arg(roadMean / (mean(hop) / 1000.0), 0, 'f', 1)
               .arg(percentile(road, 0.5) / percentile(hop, 0.5), 0, 'f', 1);
    return 0;
}
