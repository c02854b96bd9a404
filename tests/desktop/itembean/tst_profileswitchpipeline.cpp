/*
 * Checks that a profile switch is put off to a later turn of the event loop and that requests made
 * within one turn collapse into the last one. The tests call request and watch applyRequested,
 * either through a spy or a connected lambda. Control has to return to the event loop between the
 * request and the check, since nothing is emitted before that.
 */
#include "profileswitchpipeline.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {
// Runs the event loop until every zero-delay call posted before this one has run.
void drainZeroTimers()
{
    bool done = false;
    QTimer::singleShot(0, Qt::PreciseTimer, QCoreApplication::instance(), [&done] { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, 60000);
}
}

class tst_ProfileSwitchPipeline : public QObject
{
    Q_OBJECT

private slots:
    void burstAppliesOnlyTheLast();
    void requestsInSeparateTurnsApplyInOrder();
    void requestFromHandlerGetsItsOwnTurn();
    void destroyedPipelineAppliesNothing();
};

void tst_ProfileSwitchPipeline::burstAppliesOnlyTheLast()
{
    ProfileSwitchPipeline pipeline;
    QSignalSpy spy(&pipeline, &ProfileSwitchPipeline::applyRequested);
    pipeline.request("A", "S1");
    pipeline.request("B", "S1");
    pipeline.request("C", "S2");
    // The same pair as the second request, yet it must win over C in between: the latest request
    // counts, not the first of its kind.
    pipeline.request("B", "S1");
    QCOMPARE(spy.count(), 0);  // never applied on the spot
    drainZeroTimers();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0), (QVariantList{"B", "S1"}));
}

void tst_ProfileSwitchPipeline::requestsInSeparateTurnsApplyInOrder()
{
    ProfileSwitchPipeline pipeline;
    QSignalSpy spy(&pipeline, &ProfileSwitchPipeline::applyRequested);
    pipeline.request("A", "S1");
    // Waiting for the signal is what separates the turns; without it B would replace A.
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 1, 60000);
    pipeline.request("B", "S2");
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 2, 60000);
    QCOMPARE(spy.at(0), (QVariantList{"A", "S1"}));
    QCOMPARE(spy.at(1), (QVariantList{"B", "S2"}));
}

void tst_ProfileSwitchPipeline::requestFromHandlerGetsItsOwnTurn()
{
    ProfileSwitchPipeline pipeline;
    QStringList applied;
    connect(&pipeline, &ProfileSwitchPipeline::applyRequested, this, [&](const QString& profile, const QString&) {
        applied << profile;
        // Only A asks again, so the chain ends at B. The request arrives while the pipeline is
        // still emitting A and must not be lost.
        if (profile == "A")
            pipeline.request("B", "S1");
    });
    pipeline.request("A", "S1");
    QTRY_COMPARE_WITH_TIMEOUT(applied, (QStringList{"A", "B"}), 60000);
}

void tst_ProfileSwitchPipeline::destroyedPipelineAppliesNothing()
{
    int applied = 0;
    auto* pipeline = new ProfileSwitchPipeline;
    connect(pipeline, &ProfileSwitchPipeline::applyRequested, this, [&] { ++applied; });
    pipeline->request("A", "S1");
    delete pipeline;
    // Gives a call left over from the deleted pipeline the chance to run, so that a count of zero
    // means something.
    drainZeroTimers();
    QCOMPARE(applied, 0);
}

QTEST_GUILESS_MAIN(tst_ProfileSwitchPipeline)
#include "tst_profileswitchpipeline.moc"
