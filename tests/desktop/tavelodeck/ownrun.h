#pragma once

// What the application does once per run (the update check of the window's first show, the
// tour, the quit that ends it) is tested in a run of its own: the test function starts this
// test program again with itself alone, and passes when that run passes. So the function
// passes whatever ran before it in this process, and leaves nothing behind for what runs after
// (once a process was told to quit, every event loop it starts returns at once: no dialog of a
// later function would run).
//
//     if (!ownrun::isOwnRun()) {
//         QVERIFY(ownrun::passesInOwnRun());
//         return;
//     }

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

namespace ownrun {

// Names the one function a run was started for.
inline constexpr char kFunctionVariable[] = "TAVELO_TEST_OWN_RUN";

// True in the run started for the current test function.
inline bool isOwnRun()
{
    return qEnvironmentVariable(kFunctionVariable) == QLatin1String(QTest::currentTestFunction());
}

// Runs this program with the current test function alone and waits for it; true when it ran
// and passed. Its output goes to this run's, so a failure there reads here.
inline bool passesInOwnRun(int timeoutMs = 150000)
{
    const QString function = QString::fromLatin1(QTest::currentTestFunction());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kFunctionVariable), function);
    QProcess run;
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::MergedChannels);
    QString output;
    QObject::connect(&run, &QProcess::readyRead, [&] { output += QString::fromLocal8Bit(run.readAll()); });
    run.start(QCoreApplication::applicationFilePath(), {function});
    if (!run.waitForStarted()) {
        qWarning().noquote() << "The run of" << function << "of its own did not start:" << run.errorString();
        return false;
    }
    // The event loop turns meanwhile: servers of this run keep answering.
    const bool ended = QTest::qWaitFor([&] { return run.state() == QProcess::NotRunning; }, timeoutMs);
    if (!ended) {
        run.kill();
        run.waitForFinished();
    }
    output += QString::fromLocal8Bit(run.readAll());
    qInfo().noquote() << "The run of" << function << "of its own:\n   " << output.trimmed().replace(QLatin1Char('\n'), QStringLiteral("\n    "));
    if (!ended)
        qWarning().noquote() << "It did not end within" << timeoutMs << "ms";
    return ended && run.exitStatus() == QProcess::NormalExit && run.exitCode() == 0;
}

} // namespace ownrun
