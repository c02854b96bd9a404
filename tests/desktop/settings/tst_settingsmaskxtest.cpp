#include "hotkeyparser.h"
#include "inputsimulator.h"
#include "settingsmask.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QTest>

namespace {

// Counts key releases addressed to one widget; installed after the mask's filter, so it sees
// every key first, whether the mask swallows it afterwards or not.
class ReleaseCounter : public QObject
{
public:
    explicit ReleaseCounter(QObject *target)
        : m_target(target)
    {
    }
    int releases = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_target && event->type() == QEvent::KeyRelease
            && !static_cast<QKeyEvent *>(event)->isAutoRepeat())
            ++releases;
        return false;
    }

private:
    QObject *m_target;
};

void typeKey(const QString &name)
{
    const QList<quint16> codes = HotkeyParser::instance()->parse(name);
    QVERIFY2(codes.size() == 1, qPrintable(name));
    InputSimulator::KeyDownEx(codes.first(), 0);
    InputSimulator::KeyUpEx(codes.first(), 0);
}

// Activates the window and puts the keyboard focus and the pointer on the edit; without a window
// manager the keyboard may follow the pointer.
bool focusEdit(QWidget *window, QLineEdit *edit)
{
    window->activateWindow();
    window->raise();
    if (!QTest::qWaitForWindowActive(window, 10000))
        return false;
    edit->setFocus();
    const QPoint centre = edit->mapToGlobal(edit->rect().center());
    QCursor::setPos(centre);
    return QTest::qWaitFor([&] { return edit->hasFocus() && QCursor::pos() == centre; }, 10000);
}

QWidget *windowWithEdit(const QRect &geometry, QLineEdit **edit)
{
    auto *window = new QWidget;
    auto *layout = new QVBoxLayout(window);
    *edit = new QLineEdit(window);
    layout->addWidget(*edit);
    window->setGeometry(geometry);
    window->show();
    return window;
}

} // namespace

class tst_SettingsMaskXTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void maskSwallowsTheMainWindowsKeysOnly();
};

void tst_SettingsMaskXTest::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_SettingsMaskXTest::maskSwallowsTheMainWindowsKeysOnly()
{
    QLineEdit *mainEdit = nullptr;
    QLineEdit *settingsEdit = nullptr;
    std::unique_ptr<QWidget> mainWindow(windowWithEdit(QRect(50, 50, 400, 200), &mainEdit));
    std::unique_ptr<QWidget> settingsWindow(windowWithEdit(QRect(600, 50, 400, 200), &settingsEdit));
    QVERIFY(QTest::qWaitForWindowExposed(mainWindow.get()));
    QVERIFY(QTest::qWaitForWindowExposed(settingsWindow.get()));

    auto *mask = new SettingsMask(mainWindow.get());
    mask->showOver();
    ReleaseCounter counter(mainEdit);
    qApp->installEventFilter(&counter);

    QVERIFY(focusEdit(mainWindow.get(), mainEdit));
    typeKey(QStringLiteral("A"));
    QTRY_COMPARE_WITH_TIMEOUT(counter.releases, 1, 10000);
    QVERIFY(mainEdit->text().isEmpty());

    QVERIFY(focusEdit(settingsWindow.get(), settingsEdit));
    typeKey(QStringLiteral("B"));
    QTRY_COMPARE_WITH_TIMEOUT(settingsEdit->text(), QStringLiteral("b"), 10000);

    mask->hideOver();
    QVERIFY(focusEdit(mainWindow.get(), mainEdit));
    typeKey(QStringLiteral("C"));
    QTRY_COMPARE_WITH_TIMEOUT(mainEdit->text(), QStringLiteral("c"), 10000);
    qApp->removeEventFilter(&counter);
}

QTEST_MAIN(tst_SettingsMaskXTest)
#include "tst_settingsmaskxtest.moc"
