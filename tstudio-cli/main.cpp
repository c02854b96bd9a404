#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("tstudio-cli"));
    QTextStream(stderr) << "tstudio-cli: no commands are available in this build\n";
    return 3;
}
