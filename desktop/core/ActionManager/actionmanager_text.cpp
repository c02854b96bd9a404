// The text action: pasting or typing a text into the focused window.
#include "actionmanager.h"

#include "actionmanagerlog.h"
#include "inputsimulator.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThreadPool>
#include <QTimer>

#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr int kStartDelayMs = 100;
constexpr auto kEnterDelay = 300ms;
// How long the pasted text stays on the clipboard: the target application reads it when it
// handles the paste keys, which may take a while on a busy desktop.
constexpr int kClipboardRestoreDelayMs = 1500;

constexpr quint16 kKeyV = 9;
constexpr quint16 kKeyControl = 59;
constexpr quint16 kKeypadEnter = 76;
constexpr quint16 kKeyTab = 48;
constexpr quint16 kKeyReturn = 36;
constexpr quint16 kKeyDelete = 51; // the key left of the backspace position: deletes backwards

using ClipboardContent = QList<QPair<QString, QByteArray>>;

bool hasFocusWindow()
{
    return InputSimulator::backend()->focusWindow() != 0;
}

void tapKey(quint16 code, quint64 flags)
{
    InputSimulator::KeyDownEx(code, flags);
    InputSimulator::KeyUpEx(code, flags);
}

// The paste shortcut of the desktop (Control and V) into the focused window, then Enter.
void SendText(bool enter)
{
    if (hasFocusWindow()) {
        InputSimulator::KeyDownEx(kKeyControl, InputSimulator::kFlagControl);
        tapKey(kKeyV, InputSimulator::kFlagControl);
        InputSimulator::KeyUpEx(kKeyControl, 0);
        if (enter) {
            std::this_thread::sleep_for(kEnterDelay);
            tapKey(kKeypadEnter, 0);
        }
    } else if (enter) {
        std::this_thread::sleep_for(kEnterDelay);
    }
}

// Types a text character by character: backspace, tab, line feed and carriage return as their
// keys (each of CR and LF is one Return, so a CR LF pair presses it twice), every other
// character as itself.
void simulateTextInput(const QString &text)
{
    const std::shared_ptr<InputBackend> backend = InputSimulator::backend();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text.at(i);
        char32_t codePoint = unit.unicode();
        if (unit.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            codePoint = QChar::surrogateToUcs4(unit, text.at(i + 1));
            ++i;
        }
        quint16 key = 0;
        switch (codePoint) {
        case 8: key = kKeyDelete; break;
        case 9: key = kKeyTab; break;
        case 10:
        case 13: key = kKeyReturn; break;
        default: break;
        }
        if (key) {
            if (hasFocusWindow())
                tapKey(key, 0);
            continue;
        }
        if (!backend->postCharacter(codePoint))
            qCDebug(lcActionEngine) << "Could not type the character" << quint32(codePoint);
    }
}

ClipboardContent saveClipboard(const QClipboard *clipboard)
{
    ClipboardContent content;
    const QMimeData *data = clipboard->mimeData(QClipboard::Clipboard);
    if (!data)
        return content;
    const QStringList formats = data->formats();
    for (const QString &format : formats)
        content.append({format, data->data(format)});
    return content;
}

// Puts the user's clipboard back, unless something else has been copied since the paste.
void restoreClipboard(const ClipboardContent &content, const QString &pasted)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    if (clipboard->text(QClipboard::Clipboard) != pasted) {
        qCDebug(lcActionEngine) << "The clipboard changed after the paste; it is left as it is.";
        return;
    }
    if (content.isEmpty()) {
        clipboard->clear(QClipboard::Clipboard);
        return;
    }
    auto *data = new QMimeData;
    for (const auto &[format, bytes] : content)
        data->setData(format, bytes);
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

} // namespace

void ActionManager::BuiltinSystemText(ActionTriggerInfo info, DeckKeyEvent event)
{
    Q_UNUSED(event)
    const QJsonObject param = info.params.value(QStringLiteral("ActionParam")).toObject();
    const QString text = param.value(QStringLiteral("Text")).toString();
    const bool enter = param.value(QStringLiteral("Enter")).toBool(false);
    const int mode = param.value(QStringLiteral("TypingMode")).toInt(0);
    qCDebug(lcActionEngine) << "Text action: mode" << mode << "enter" << enter << "length" << text.size();
    if (mode < 0)
        return;

    QObject *gui = QCoreApplication::instance();
    if (mode == 0) {
        QClipboard *clipboard = QGuiApplication::clipboard();
        const ClipboardContent saved = saveClipboard(clipboard);
        clipboard->setText(text, QClipboard::Clipboard);
        QTimer::singleShot(kStartDelayMs, gui, [gui, saved, text, enter] {
            QThreadPool::globalInstance()->start([gui, saved, text, enter] {
                SendText(enter);
                QMetaObject::invokeMethod(
                    gui,
                    [gui, saved, text] {
                        QTimer::singleShot(kClipboardRestoreDelayMs, gui,
                                           [saved, text] { restoreClipboard(saved, text); });
                    },
                    Qt::QueuedConnection);
            });
        });
        return;
    }
    QTimer::singleShot(kStartDelayMs, gui, [text, enter] {
        QThreadPool::globalInstance()->start([text, enter] {
            simulateTextInput(text);
            if (enter && hasFocusWindow())
                tapKey(kKeypadEnter, 0);
        });
    });
}
