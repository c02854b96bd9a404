#include "actionmanager.h"
#include "inputsimulator.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QTest>

namespace {

const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kText = QStringLiteral("com.tavelo.tavelodeck.system.text");

DeckKeyEvent keyEvent(DeckKeyStatus status)
{
    DeckKeyEvent event;
    event.status = status;
    return event;
}

QJsonObject record(const QString &action, const QString &actionID, const QJsonObject &param)
{
    return QJsonObject{{"Action", action}, {"ActionID", actionID}, {"ActionParam", param}};
}

// The keys a widget receives.
class KeyRecorder : public QObject
{
public:
    QList<int> keys;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress)
            keys.append(static_cast<QKeyEvent *>(event)->key());
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Hotkey and text actions, run by the engine as for a deck key, type into a real window through
// XTest.
class tst_ActionTyping : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void hotkeyActionTypes();
    void textActionTypes();
    void textActionPastesAndRestoresTheClipboard();
    void manyCharactersWithoutKeys();
    void mediaKeysReachTheWindow();

private:
    QWidget *m_window = nullptr;
    QLineEdit *m_edit = nullptr;
    QLineEdit *m_next = nullptr;
    ActionManager *m_engine = nullptr;
};

void tst_ActionTyping::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_engine = ActionManager::GetInstance();
}

void tst_ActionTyping::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_edit = new QLineEdit(m_window);
    m_next = new QLineEdit(m_window);
    layout->addWidget(m_edit);
    layout->addWidget(m_next);
    m_window->setGeometry(100, 100, 400, 200);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window, 10000));
    m_edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(m_edit->hasFocus(), 10000);
    QCursor::setPos(m_edit->mapToGlobal(m_edit->rect().center()));
    QTRY_COMPARE_WITH_TIMEOUT(QCursor::pos(), m_edit->mapToGlobal(m_edit->rect().center()), 10000);
}

void tst_ActionTyping::cleanup()
{
    m_engine->clearWorkingContext(QString());
    QThreadPool::globalInstance()->waitForDone(10000);
    delete m_window;
    m_window = nullptr;
}

void tst_ActionTyping::hotkeyActionTypes()
{
    // Each action has a worker of its own, so each key is awaited before the next is pressed.
    const QList<std::pair<QString, QString>> steps = {{"⇧ H", "H"}, {"I", "Hi"}, {"Space", "Hi "}, {"⇧ 1", "Hi !"}};
    for (int i = 0; i < steps.size(); ++i) {
        const QJsonObject params = record(kHotkey, QStringLiteral("hk-%1").arg(i), {{"Hotkey", steps.at(i).first}});
        m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_STATUS_PRESSED));
        m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_STATUS_RELEASED));
        QTRY_COMPARE_WITH_TIMEOUT(m_edit->text(), steps.at(i).second, 10000);
        // The worker lets go of the modifiers after the character arrived: wait for the server
        // to see them up, or the next key is typed shifted.
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::queryKeyboardModifiers(), Qt::NoModifier, 10000);
    }
    // The same action pressed again reuses its worker.
    const QJsonObject params = record(kHotkey, "hk-1", {{"Hotkey", "I"}});
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_STATUS_PRESSED));
    m_engine->OnTriggerAction(kHotkey, params, 0, "SN1", keyEvent(KEY_STATUS_RELEASED));
    QTRY_COMPARE_WITH_TIMEOUT(m_edit->text(), QStringLiteral("Hi !i"), 10000);
    QCOMPARE(m_engine->keyContextCount(), 4);
}

void tst_ActionTyping::textActionTypes()
{
    QSignalSpy returned(m_next, &QLineEdit::returnPressed);
    // Characters of any script, a backspace that deletes, a tab that moves on, Enter at the end.
    const QString text = QStringLiteral("Grüße, 東京 €1\b2 😀\tnext");
    m_engine->OnTriggerAction(kText, record(kText, "text-1", {{"Text", text}, {"TypingMode", 1}, {"Enter", true}}),
                              0, "SN1", keyEvent(KEY_STATUS_PRESSED));
    QTRY_COMPARE_WITH_TIMEOUT(returned.size(), 1, 10000);
    QCOMPARE(m_edit->text(), QStringLiteral("Grüße, 東京 €2 😀"));
    QCOMPARE(m_next->text(), QStringLiteral("next"));
}

void tst_ActionTyping::textActionPastesAndRestoresTheClipboard()
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("the user's own"));
    QSignalSpy returned(m_edit, &QLineEdit::returnPressed);
    m_engine->OnTriggerAction(kText,
                              record(kText, "text-2", {{"Text", "pasted text"}, {"TypingMode", 0}, {"Enter", true}}),
                              0, "SN1", keyEvent(KEY_STATUS_PRESSED));
    QTRY_COMPARE_WITH_TIMEOUT(returned.size(), 1, 10000);
    QCOMPARE(m_edit->text(), QStringLiteral("pasted text"));
    QTRY_COMPARE_WITH_TIMEOUT(clipboard->text(), QStringLiteral("the user's own"), 10000);
}

void tst_ActionTyping::manyCharactersWithoutKeys()
{
    // Characters without a key, each repeated: every one keeps the spare key it was lent.
    QString text;
    for (int round = 0; round < 5; ++round) {
        for (char32_t c = 0x4E00; c < 0x4E00 + 12; ++c)
            text += QString::fromUcs4(&c, 1);
    }
    QSignalSpy returned(m_edit, &QLineEdit::returnPressed);
    m_engine->OnTriggerAction(kText, record(kText, "text-3", {{"Text", text}, {"TypingMode", 1}, {"Enter", true}}),
                              0, "SN1", keyEvent(KEY_STATUS_PRESSED));
    QTRY_COMPARE_WITH_TIMEOUT(returned.size(), 1, 60000);
    const QString typed = m_edit->text();
    qsizetype first = 0;
    while (first < qMin(typed.size(), text.size()) && typed.at(first) == text.at(first))
        ++first;
    QVERIFY2(typed == text, qPrintable(QStringLiteral("differs from %1 of %2/%3: %4 for %5")
                                           .arg(first)
                                           .arg(typed.size())
                                           .arg(text.size())
                                           .arg(typed.mid(first, 8), text.mid(first, 8))));
}

void tst_ActionTyping::mediaKeysReachTheWindow()
{
    KeyRecorder recorder;
    m_edit->installEventFilter(&recorder);
    const QString multimedia = QStringLiteral("com.tavelo.tavelodeck.system.multimedia");
    const QList<std::pair<QString, int>> keys = {
        {"Volumn_Up", Qt::Key_VolumeUp}, {"Play_Pause", Qt::Key_MediaPlay}, {"Next_Track", Qt::Key_MediaNext}};
    for (const auto &[name, key] : keys) {
        const QJsonObject params = record(multimedia, "media-" + name, {{"Hotkey", name}});
        m_engine->OnTriggerAction(multimedia, params, 0, "SN1", keyEvent(KEY_STATUS_PRESSED));
        m_engine->OnTriggerAction(multimedia, params, 0, "SN1", keyEvent(KEY_STATUS_RELEASED));
        QTRY_VERIFY_WITH_TIMEOUT(recorder.keys.contains(key), 10000);
    }
    // Once per press, nothing on release.
    QTest::qWait(200);
    QCOMPARE(recorder.keys, QList<int>({Qt::Key_VolumeUp, Qt::Key_MediaPlay, Qt::Key_MediaNext}));
}

QTEST_MAIN(tst_ActionTyping)
#include "tst_actiontyping.moc"
