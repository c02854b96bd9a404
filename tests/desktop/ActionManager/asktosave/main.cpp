// A windowed program that asks before it closes, as an editor with unsaved changes does: told to
// close, it shows a "save changes?" question and stays. It records what happens to it, one line
// each, in the file its one argument names: "window ID" and "shown" once its window is on the
// screen, "asked to save" when it is told to close.
#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>

namespace {

QString g_record;

void note(const char *line)
{
    QFile file(g_record);
    if (file.open(QIODevice::Append)) {
        file.write(line);
        file.write("\n");
    }
}

class Editor : public QLabel
{
public:
    Editor() : QLabel(QStringLiteral("Unsaved changes")) {}

protected:
    void closeEvent(QCloseEvent *event) override
    {
        event->ignore();
        note("asked to save");
        auto *question = new QMessageBox(QMessageBox::Question, QStringLiteral("Save changes?"),
                                         QStringLiteral("Save changes before closing?"),
                                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
        question->setAttribute(Qt::WA_DeleteOnClose);
        question->open();
    }
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    g_record = QString::fromLocal8Bit(argv[1]);
    Editor editor;
    editor.setWindowTitle(QFileInfo(g_record).fileName());
    editor.resize(240, 120);
    editor.show();
    QTimer exposed;
    QObject::connect(&exposed, &QTimer::timeout, [&] {
        if (editor.windowHandle() && editor.windowHandle()->isExposed()) {
            exposed.stop();
            note(QStringLiteral("window %1").arg(editor.winId()).toUtf8().constData());
            note("shown");
        }
    });
    exposed.start(20);
    return app.exec();
}
