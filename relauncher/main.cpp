#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream(stderr) << "TvldeckUpdate: relaunching is not available in this build\n";
    return 1;
}
