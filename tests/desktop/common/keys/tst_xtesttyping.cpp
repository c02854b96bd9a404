#include "actionhotkeys.h"
#include "hotkeyparser.h"
#include "inputsimulator.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

class WheelCounter : public QWidget
{
public:
    int total = 0;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        total += event->angleDelta().y();
        event->accept();
    }
};

// Presses a hotkey as the hotkey workers do: keys down in order, the held modifiers' flags on
// every event, then up in reverse order.
void typeHotkey(const QString &hotkey)
{
    const QList<quint16> codes = HotkeyParser::instance()->parse(hotkey);
    QVERIFY2(!codes.isEmpty(), qPrintable(hotkey));
    quint64 flags = 0;
    QList<quint64> held;
    for (quint16 code : codes) {
        flags |= InputSimulator::modifierFlags(code);
        held.append(flags);
        InputSimulator::KeyDownEx(code, flags);
    }
    for (qsizetype i = codes.size() - 1; i >= 0; --i)
        InputSimulator::KeyUpEx(codes.at(i), held.at(i));
}

} // namespace

class tst_XTestTyping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void typesIntoAWindow();
    void germanLayoutTypesByKeyPosition();
    void clicksAndScrollsAtTheCursor();

private:
    QWidget *m_window = nullptr;
    QLineEdit *m_edit = nullptr;
    QPushButton *m_button = nullptr;
    WheelCounter *m_wheel = nullptr;
};

void tst_XTestTyping::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCOMPARE(InputSimulator::getCurrentKeyboardLayout(), QStringLiteral("us"));
}

void tst_XTestTyping::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_edit = new QLineEdit(m_window);
    m_button = new QPushButton(QStringLiteral("Press"), m_window);
    m_wheel = new WheelCounter;
    m_wheel->setMinimumSize(200, 120);
    layout->addWidget(m_edit);
    layout->addWidget(m_button);
    layout->addWidget(m_wheel);
    m_window->setGeometry(100, 100, 400, 300);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window, 10000));
    m_edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(m_edit->hasFocus(), 10000);
    // Without a window manager the keyboard may follow the pointer.
    QCursor::setPos(m_edit->mapToGlobal(m_edit->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), m_edit->mapToGlobal(m_edit->rect().center()), 10000);
}

void tst_XTestTyping::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void tst_XTestTyping::typesIntoAWindow()
{
    ActionHotkeys::installKeyTables(
        ActionHotkeys::engineTables(InputSimulator::isGermanLayout(InputSimulator::getCurrentKeyboardLayout())));
    const QStringList hotkeys = {"⇧ T", "A", "V", "E", "L", "O", "Space", "4", "2", "-", "R-⇧ K", "⇧ 1",
                                 "NumPad +", "Tab"};
    for (const QString &hotkey : hotkeys)
        typeHotkey(hotkey);
    // Tab leaves the line edit: every key before it has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(!m_edit->hasFocus(), 10000);
    QCOMPARE(m_edit->text(), QStringLiteral("Tavelo 42-K!+"));
}

void tst_XTestTyping::germanLayoutTypesByKeyPosition()
{
    const QString setxkbmap = QStandardPaths::findExecutable(QStringLiteral("setxkbmap"));
    if (setxkbmap.isEmpty())
        QSKIP("setxkbmap (x11-xkb-utils) is not installed");
    QCOMPARE(QProcess::execute(setxkbmap, {QStringLiteral("de")}), 0);
    const auto restore = qScopeGuard([&] { QProcess::execute(setxkbmap, {QStringLiteral("us")}); });
    QTRY_COMPARE_WITH_TIMEOUT(InputSimulator::getCurrentKeyboardLayout(), QStringLiteral("de"), 10000);
    QVERIFY(InputSimulator::isGermanLayout(InputSimulator::getCurrentKeyboardLayout()));

    // The engine takes the German one-key table on a German layout: each name lands on the key
    // engraved with it.
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(true));
    for (const QString &hotkey : QStringList{"Z", "Y", "Ö", "⇧ Ä", "#", "Tab"})
        typeHotkey(hotkey);
    ActionHotkeys::installKeyTables(ActionHotkeys::engineTables(false));
    QTRY_VERIFY_WITH_TIMEOUT(!m_edit->hasFocus(), 10000);
    QCOMPARE(m_edit->text(), QStringLiteral("zyöÄ#"));
}

void tst_XTestTyping::clicksAndScrollsAtTheCursor()
{
    QSignalSpy clicked(m_button, &QPushButton::clicked);
    QCursor::setPos(m_button->mapToGlobal(m_button->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(InputSimulator::backend()->cursorPosition(),
                              m_button->mapToGlobal(m_button->rect().center()), 10000);
    InputSimulator::KeyDownEx(InputSimulator::MouseLeftButton, 0);
    InputSimulator::KeyUpEx(InputSimulator::MouseLeftButton, 0);
    QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 10000);

    QCursor::setPos(m_wheel->mapToGlobal(m_wheel->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(InputSimulator::backend()->cursorPosition(),
                              m_wheel->mapToGlobal(m_wheel->rect().center()), 10000);
    InputSimulator::KeyDownEx(InputSimulator::MouseWheelUp, 0);
    InputSimulator::KeyUpEx(InputSimulator::MouseWheelUp, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_wheel->total, 360, 10000);
    InputSimulator::KeyDownEx(InputSimulator::MouseWheelDown, 0);
    QTRY_COMPARE_WITH_TIMEOUT(m_wheel->total, 0, 10000);
}

QTEST_MAIN(tst_XTestTyping)
#include "tst_xtesttyping.moc"
