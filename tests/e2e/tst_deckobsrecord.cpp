#include "deckappfixture.h"
#include "obsstudiofixture.h"

#include <QDirIterator>
#include <QImage>
#include <QTest>

#include <memory>

namespace {
const QString kRecord = QStringLiteral("com.tavelo.tavelodeck.obsstudio.record");
}  // namespace

using namespace decktap;
using e2e::DeckAppFixture;

// A record key pressed on the deck program reaches, through the desktop application and its
// built-in OBS bridge, Debian's OBS Studio with the module: OBS records (obs-websocket says so),
// and the key's "on" picture goes back to the deck. A second press stops the recording. A second
// copy of the module, as a user may keep one under another name, is loaded too: one press still
// records once.
class tst_DeckObsRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void recordKeyRecordsInObs();

private:
    // Whether some key picture the deck program unpacked (pages and key updates) is closer to the
    // record action's picture of `state` than to its other one.
    bool deckShowsRecordState(int state) const;
    bool recording() { return m_obs->request(QStringLiteral("GetRecordStatus")).value("outputActive").toBool(); }

    std::unique_ptr<ObsStudioFixture> m_obs;
    std::unique_ptr<DeckAppFixture> m_fixture;
    bool m_passed = false;
};

// Each run is a run of its own: its programs, root and peers are made afresh.
void tst_DeckObsRecord::init()
{
    m_obs = std::make_unique<ObsStudioFixture>();
    m_fixture = std::make_unique<DeckAppFixture>();
    m_passed = false;
    QVERIFY(m_obs->isValid());
    QVERIFY(m_obs->installModuleCopy(QStringLiteral("tavelodeck-old")));
    QString error;
    QVERIFY2(m_obs->start(&error), qPrintable(error));
    QVERIFY(!recording());

    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    QVERIFY2(m_fixture->startDeck(), qPrintable(m_fixture->errorString()));
    // A two-state key, as the application stores one placed from the catalogue: each state with
    // the catalogue's picture.
    QJsonObject key = DeckAppFixture::keyAction(kRecord, QStringLiteral("Rec"), QJsonObject{{"longpress", 0}});
    const QJsonObject state{{"Icon", QString()}, {"Text", QStringLiteral("Rec")}};
    key.insert(QStringLiteral("ViewParam"), QJsonArray{state, state});
    m_fixture->writeProfile({DeckAppFixture::keypadPage({{QStringLiteral("0_0"), key}})});
    QVERIFY(m_fixture->markInstalled());
    e2e::AppOptions app;
    app.loggingRules = QStringLiteral("*.debug=false");
    // The module's socket lies in OBS's runtime folder; the application looks for it in its own.
    app.environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_obs->runtimeDir());
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
}

void tst_DeckObsRecord::cleanup()
{
    m_fixture->stopAll(!m_passed);
    m_obs->kill();
    m_fixture.reset();
    m_obs.reset();
}

bool tst_DeckObsRecord::deckShowsRecordState(int state) const
{
    const QString folder = m_fixture->dataRoot() + QStringLiteral("System/Plugins/com.tavelo.obsstudio.taveloPlugin/images/key/");
    const QImage pictures[2] = {QImage(folder + QStringLiteral("record.png")), QImage(folder + QStringLiteral("record-on.png"))};
    if (pictures[0].isNull() || pictures[1].isNull())
        return false;
    waitOutDeckSwaps(m_fixture->boardPath() + QStringLiteral("/tmp"));
    QDirIterator it(m_fixture->boardPath() + QStringLiteral("/tmp"), {QStringLiteral("*.png"), QStringLiteral("*.jpg")},
                    QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QImage key = QImage(it.next()).convertToFormat(QImage::Format_RGB32);
        if (key.isNull())
            continue;
        qint64 distance[2] = {0, 0};
        for (int i = 0; i < 2; ++i) {
            const QImage picture = pictures[i].scaled(key.size()).convertToFormat(QImage::Format_RGB32);
            for (int y = 0; y < key.height(); ++y) {
                for (int x = 0; x < key.width(); ++x) {
                    const QRgb p = key.pixel(x, y), q = picture.pixel(x, y);
                    distance[i] += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
                }
            }
        }
        if (distance[state] < distance[1 - state])
            return true;
    }
    return false;
}

void tst_DeckObsRecord::recordKeyRecordsInObs()
{
    // The page reaches the deck with the key in its "off" picture, and the application has told
    // OBS its version: the bridge is connected.
    QTRY_VERIFY_WITH_TIMEOUT(m_fixture->deckPage().contains(QStringLiteral("Rec")), 60000);
    QVERIFY(m_obs->waitForLog(QStringLiteral(R"("version": "1.2.1")"), 1, 60000));
    QVERIFY(m_obs->waitForLog(QStringLiteral("[tavelodeckplugin] plugin loaded successfully"), 2, 60000));
    QTRY_VERIFY_WITH_TIMEOUT(deckShowsRecordState(0), 30000);
    QVERIFY(!deckShowsRecordState(1));
    QVERIFY(!recording());

    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(recording(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(deckShowsRecordState(1), 30000);
    QCOMPARE(m_obs->log().count(QStringLiteral("==== Recording Start")), 1);

    // The same key stops it again; OBS then closes its file before it is asked to quit.
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 1)));
    QVERIFY(m_fixture->tap().sendToHost(deckKeyReport(0, 0)));
    QTRY_VERIFY_WITH_TIMEOUT(!recording(), 30000);
    QVERIFY(m_obs->waitForLog(QStringLiteral("==== Recording Stop"), 1, 30000));

    // The application goes first; OBS then closes as a user closes its window, unloading the module.
    QVERIFY(m_fixture->stopApp());
    QString error;
    QVERIFY2(m_obs->quit(&error), qPrintable(error));
    QVERIFY(m_obs->log().contains(QStringLiteral("[tavelodeckplugin] plugin unloaded")));
    m_passed = true;
}

QTEST_GUILESS_MAIN(tst_DeckObsRecord)
#include "tst_deckobsrecord.moc"
