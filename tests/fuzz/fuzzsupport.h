#pragma once

#include <QApplication>
#include <QCoreApplication>
#include <QtGlobal>

#include <cstdlib>

// What every fuzz target needs before its first input: an application object of the kind the
// code under test expects, and silence, since most inputs are refused with a log line.
namespace FuzzSupport {

enum class App { Core, Widgets };

inline void init(App kind)
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // TAVELO_FUZZ_VERBOSE=1 shows the log lines, to see where an input goes.
    static const bool verbose = qEnvironmentVariableIsSet("TAVELO_FUZZ_VERBOSE");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& message) {
        if (verbose || type == QtFatalMsg)
            fprintf(stderr, "%s\n", qPrintable(message));
        if (type == QtFatalMsg) {
            abort();
        }
    });
    if (kind == App::Widgets) {
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
        new QApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
}

} // namespace FuzzSupport
