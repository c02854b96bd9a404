#pragma once

// What the application does once per run (the update check of the window's first show, the
// tour, the quit that ends it) is tested in a run of its own: the test function starts this
// test program again with itself alone, and passes when that run passes. So the function
// passes whatever ran before it in this process, and leaves nothing behind for what runs after
// (once a process was told to quit, every event loop it starts returns at once: no dialog of a
// later function would run). The run gets the caller's arguments, its own function in place of
// those the caller named, and writes its log to this run's.
//
//     if (!ownrun::isOwnRun()) {
//         QVERIFY(ownrun::passesInOwnRun());
//         return;
//     }

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#ifdef QT_GUI_LIB
#include <QGuiApplication>
#endif
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace ownrun {

// Names the one function a run was started for.
inline constexpr char kFunctionVariable[] = "TAVELO_TEST_OWN_RUN";

// True in the run started for the current test function.
inline bool isOwnRun()
{
    return qEnvironmentVariable(kFunctionVariable) == QLatin1String(QTest::currentTestFunction());
}

// The command line this program was started with. Qt takes the options it handles itself
// (-platform, -style, -display, ...) out of QCoreApplication::arguments(); the process keeps them.
inline QStringList startedWith()
{
    QStringList line;
#ifdef Q_OS_LINUX
    QFile own(QStringLiteral("/proc/self/cmdline"));
    if (own.open(QIODevice::ReadOnly)) {
        QByteArray bytes = own.readAll();
        if (bytes.endsWith('\0'))
            bytes.chop(1);
        for (const QByteArray& part : bytes.split('\0'))
            line << QString::fromLocal8Bit(part);
        return line;
    }
#endif
    line = QCoreApplication::arguments();
#ifdef QT_GUI_LIB
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        line << QStringLiteral("-platform") << QGuiApplication::platformName();
#endif
    return line;
}

// The caller's arguments for the run of `function` of its own: Qt's own options as given, the
// test options but those that choose where and how the log is written (the run's log comes to
// this run, which writes it into its own: a "-o FILE" of its own would write over this run's),
// and, in place of the functions the caller named, this one (with the data tags the caller gave
// it, if any), each name once.
inline QStringList argumentsFor(const QString& function)
{
    const QStringList started = startedWith();
    const QStringList left = QCoreApplication::arguments();
    QStringList out;
    // What Qt took: the started line less the arguments it left, in their order.
    for (qsizetype i = 1, j = 1; i < started.size(); ++i) {
        if (j < left.size() && started.at(i) == left.at(j))
            ++j;
        else
            out << started.at(i);
    }
    static const QStringList withValue{"-o", "-maxwarnings", "-eventdelay", "-keydelay", "-mousedelay", "-median",
                                       "-iterations", "-minimumvalue", "-minimumtotal", "-seed", "-perfcounter",
                                       "-repeat"};
    static const QStringList format{"-txt", "-csv", "-xml", "-lightxml", "-junitxml", "-xunitxml", "-teamcity", "-tap"};
    QStringList functions;
    for (qsizetype j = 1; j < left.size(); ++j) {
        const QString& argument = left.at(j);
        if (!argument.startsWith(QLatin1Char('-'))) {
            // Named twice (tst_x fn fn), the function runs twice here, each time in a run of
            // its own: each of those runs it once.
            if ((argument == function || argument.startsWith(function + QLatin1Char(':')))
                && !functions.contains(argument))
                functions << argument;
            continue;
        }
        const bool takesValue = withValue.contains(argument) && j + 1 < left.size();
        if (argument != QLatin1String("-o") && !format.contains(argument)) {
            out << argument;
            if (takesValue)
                out << left.at(j + 1);
        }
        if (takesValue)
            ++j;
    }
    return out + (functions.isEmpty() ? QStringList{function} : functions);
}

// Runs this program with the current test function alone, with the caller's arguments
// (argumentsFor), and waits for it; true when it ran and passed. Its output goes to this run's,
// so a failure there reads here.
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
    run.start(QCoreApplication::applicationFilePath(), argumentsFor(function));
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
