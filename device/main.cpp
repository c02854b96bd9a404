#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("TaveloDeckKey"));
    QWidget screen;
    screen.setWindowTitle(QStringLiteral("TaveloDeckKey"));
    screen.resize(720, 1280);
    screen.show();
    return app.exec();
}
