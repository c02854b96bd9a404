#include "cliapplicationrunner.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tstudio-cli"));
    CliApplicationRunner runner;
    return runner.run(app);
}
