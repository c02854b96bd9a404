// The key press road inside the application, from a 1024-byte key report as the transport
// delivers it to the bound action's handler being entered, beside a loop that only decodes the
// same reports, in the same run. Built with the tests, run by hand: bench_keypress [-presses N].
#include "deckframecodec.h"
#include "devicecontrolregistry.h"
#include "dispatchfakes.h"
#include "itembeanprofilemanager.h"
#include "tavelodeck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>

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
        enteredNs = clock->nsecsElapsed();
        ++entered;
    }
    void profileChanged(const QString&) override {}
    const QElapsedTimer* clock = nullptr;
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
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    QApplication app(argc, argv);
    // Timing, not logging: the debug lines of the road would time the terminal.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.warning=false"));
    int presses = 20000;
    const QStringList args = app.arguments();
    const int at = int(args.indexOf(QStringLiteral("-presses")));
    if (at >= 0 && at + 1 < args.size())
        presses = std::max(100, args.at(at + 1).toInt());

    QTemporaryDir home;
    useTemporaryHome(home);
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
    TaveloDeckPorts ports;
    ports.actions = &engine;
    window.setDispatchPorts(ports);

    QList<QByteArray> reports;
    for (int i = 0; i < 13; ++i)
        reports.append(keyReport(i, 1));

    // Warm-up of both loops.
    DeckKey key;
    DeckKeyEvent event;
    for (int i = 0; i < 1000; ++i) {
        decode(reports.at(i % 13), &key, &event);
        window.OnActionTriggered(kSerial, key.position / kColumns, key.position % kColumns, event);
    }

    QList<double> bare;
    QList<double> road;
    bare.reserve(presses);
    road.reserve(presses);
    int decoded = 0;
    for (int i = 0; i < presses; ++i) {
        const QByteArray& report = reports.at(i % 13);
        const qint64 start = clock.nsecsElapsed();
        decoded += decode(report, &key, &event) ? 1 : 0;
        bare.append(double(clock.nsecsElapsed() - start));
    }
    const int enteredBefore = engine.entered;
    for (int i = 0; i < presses; ++i) {
        const QByteArray& report = reports.at(i % 13);
        const qint64 start = clock.nsecsElapsed();
        if (decode(report, &key, &event))
            window.OnActionTriggered(kSerial, key.position / kColumns, key.position % kColumns, event);
        road.append(double(engine.enteredNs - start));
        if (i % 1000 == 999)
            QCoreApplication::processEvents();  // outside the timed part: what dispatch queued
    }

    QTextStream out(stdout);
    if (decoded != presses || engine.entered - enteredBefore != presses) {
        out << "road incomplete: decoded " << decoded << ", handlers entered " << engine.entered - enteredBefore
            << " of " << presses << "\n";
        return 1;
    }
    const double bareMean = mean(bare) / 1000.0;
    const double roadMean = mean(road) / 1000.0;
    out << "presses: " << presses << "\n";
    out << QStringLiteral("decode only:   mean %1 us, p50 %2 us, p99 %3 us\n")
               .arg(bareMean, 0, 'f', 2).arg(percentile(bare, 0.5) / 1000.0, 0, 'f', 2)
               .arg(percentile(bare, 0.99) / 1000.0, 0, 'f', 2);
    out << QStringLiteral("to handler:    mean %1 us, p50 %2 us, p99 %3 us\n")
               .arg(roadMean, 0, 'f', 2).arg(percentile(road, 0.5) / 1000.0, 0, 'f', 2)
               .arg(percentile(road, 0.99) / 1000.0, 0, 'f', 2);
    out << QStringLiteral("ratio (mean):  %1x\n").arg(roadMean / bareMean, 0, 'f', 1);
    return 0;
}
