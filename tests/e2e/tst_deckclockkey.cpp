#include "deckappfixture.h"

#include <clocksimulator.h>

#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTest>

#include <memory>

namespace {
const QString kBrightness = QStringLiteral("com.tavelo.tavelodeck.wm415.brightness");
const QString kClockIp = QStringLiteral("127.0.0.61");
}  // namespace

using namespace decktap;
using e2e::DeckAppFixture;

// A desk-clock brightness key pressed on the deck program reaches, through the desktop
// application and its built-in desk-clock plug-in, a loopback clock as one POST; the key shows
// the image of the chosen level on the deck.
class tst_DeckClockKey : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void brightnessKeyReachesTheClock();

private:
    // The key images of the page the deck program unpacked, as pictures.
    QList<QImage> deckImages() const;

    std::unique_ptr<DeckAppFixture> m_fixture;
    std::unique_ptr<ClockSimulator> m_clock;
    bool m_passed = false;
};

// Each run is a run of its own: its programs, root and peers are made afresh.
void tst_DeckClockKey::init()
{
    m_fixture = std::make_unique<DeckAppFixture>();
    m_clock = std::make_unique<ClockSimulator>();
    m_passed = false;
    QVERIFY(m_clock->listen(QHostAddress(kClockIp), 80));
    m_clock->setAnswer("POST /setConfig", 200, R"({"code":200,"message":"ok"})");
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    QVERIFY2(m_fixture->startDeck(), qPrintable(m_fixture->errorString()));
    const QJsonObject param{{"ip", kClockIp}, {"port", 80}, {"devSn", "SN61"}, {"name", "Desk clock"}, {"value", 2}};
    m_fixture->writeProfile({DeckAppFixture::keypadPage({{QStringLiteral("0_0"),
                                                         DeckAppFixture::keyAction(kBrightness, QStringLiteral("Clock"), param)}})});
    QVERIFY(m_fixture->markInstalled());
    e2e::AppOptions app;
    app.loggingRules = QStringLiteral("*.debug=false");
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
}

void tst_DeckClockKey::cleanup()
{
    m_fixture->stopAll(!m_passed);
    m_clock.reset();
    m_fixture.reset();
}

QList<QImage> tst_DeckClockKey::deckImages() const
{
    QList<QImage> images;
    waitOutDeckSwaps(m_fixture->boardPath() + QStringLiteral("/tmp/js_data"));
    QDirIterator it(m_fixture->boardPath() + QStringLiteral("/tmp/js_data"), {QStringLiteral("*.png"), QStringLiteral("*.jpg")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        images << QImage(it.next());
    return images;
}

void tst_DeckClockKey::brightnessKeyReachesTheClock()
{
    // The page reaches the deck with the key.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->deckPage().contains(QStringLiteral("Clock")), 60000);
    QVERIFY(m_clock->requests().isEmpty());

    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_COMPARE_WITH_TIMEOUT(m_clock->count("POST /setConfig"), 1, 30000);
    const ClockSimulator::Request request = m_clock->requests("POST /setConfig").first();
    QCOMPARE(request.body, QByteArray(R"({"brightness":{"level":"low"}})"));
    QCOMPARE(request.header("content-type"), QByteArray("application/json"));

    // The key's image on the deck is drawn from the level's image of the plug-in's folder: of the
    // three level images, the one for "low" is the closest to it.
    const QString folder = m_fixture->dataRoot() + QStringLiteral("System/Plugins/com.tavelo.wm415.taveloPlugin/images/key/");
    QList<QImage> levels;
    for (const char* level : {"brightness-high", "brightness-medium", "brightness-low"}) {
        levels << QImage(folder + QLatin1String(level) + QStringLiteral(".png"));
        QVERIFY(!levels.last().isNull());
    }
    auto closestLevel = [&]() {
        for (const QImage& key : deckImages()) {
            int best = -1;
            qint64 bestDistance = -1;
            for (int i = 0; i < levels.size(); ++i) {
                const QImage a = key.convertToFormat(QImage::Format_RGB32);
                const QImage b = levels.at(i).scaled(a.size()).convertToFormat(QImage::Format_RGB32);
                qint64 distance = 0;
                for (int y = 0; y < a.height(); ++y) {
                    for (int x = 0; x < a.width(); ++x) {
                        const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                        distance += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
                    }
                }
                if (bestDistance < 0 || distance < bestDistance) {
                    bestDistance = distance;
                    best = i;
                }
            }
            if (best == 2)
                return true;
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(closestLevel(), 30000);
    // Only the press went out: the release sends nothing.
    QTest::qWait(500);
    QCOMPARE(m_clock->requests().size(), 1);
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_DeckClockKey)
#include "tst_deckclockkey.moc"
