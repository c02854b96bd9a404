// What a key tile does when pressed or released: a host key event while a host drives the deck,
// keyboard reports for the computer in standalone use.
#include "key_button.h"

#include "keyboard.h"
#include "protocol.h"

#include <QStringList>
#include <QThread>

namespace {
// Position in this list is the hotkey index of the keyboard report tables.
const QStringList kHotkeys = {
    QStringLiteral("ctrlc"),       QStringLiteral("screenshot"),    QStringLiteral("ctrlv"),
    QStringLiteral("ctrls"),       QStringLiteral("ctrlx"),         QStringLiteral("ctrlf"),
    QStringLiteral("ctrlz"),       QStringLiteral("pscreenshot"),   QStringLiteral("ctrla"),
    QStringLiteral("ctrly"),       QStringLiteral("alttab"),        QStringLiteral("maccopy"),
    QStringLiteral("macsave"),     QStringLiteral("macpaste"),      QStringLiteral("macsearch"),
    QStringLiteral("macmultitask"), QStringLiteral("maccut"),       QStringLiteral("macscreenshot"),
    QStringLiteral("maccancel"),   QStringLiteral("macpscreenshot"), QStringLiteral("macredo"),
    QStringLiteral("macctla"),
};

// Applications opened through the macOS search field.
const QStringList kApplications = {
    QStringLiteral("safari.app"),   QStringLiteral("music.app"),     QStringLiteral("mail.app"),
    QStringLiteral("keynote.app"),  QStringLiteral("calendar.app"),  QStringLiteral("app store.app"),
    QStringLiteral("notes.app"),    QStringLiteral("numbers.app"),   QStringLiteral("finder.app"),
    QStringLiteral("pages.app"),
};

constexpr int kLayoutToggleTile = 11;
constexpr int kPageToggleTile = 12;
}

void KeyButton::sendReports(const QList<QByteArray> &reports)
{
    for (const QByteArray &report : reports) {
        emit sendRawData(report);
        QThread::msleep(kReportPauseMs);
    }
}

void KeyButton::slotClick()
{
    const auto tile = static_cast<uint8_t>(m_id);
    if (m_deviceType != Protocol::STANDALONE) {
        emit sendMessage(Protocol::package(Protocol::DeckKey{1, tile, 1, uint8_t(m_pressed ? 1 : 0)}));
        return;
    }

    const QString &path = m_action.path;
    if (path.isEmpty()) {
        // The two bottom-row toggles are read by the device worker, on release only.
        if (!m_pressed && (m_id == kLayoutToggleTile || m_id == kPageToggleTile))
            emit sendMessage(Protocol::package(Protocol::DeckKey{1, tile, 1, 0}));
        return;
    }
    if (!m_pressed)
        return;

    const int hotkey = kHotkeys.indexOf(path);
    if (hotkey >= 0) {
        sendReports(keyboard::getHotkeyVal(static_cast<unsigned char>(hotkey)));
        return;
    }
    if (kApplications.contains(path)) {
        sendReports(keyboard::getSpotlight());
        QThread::msleep(200);
        sendReports(keyboard::getRawData(path));
        QThread::msleep(100);
        sendReports(keyboard::getEnter());
        QThread::msleep(100);
        sendReports(keyboard::getEnter());
        return;
    }
    // Any other path is a program name for the Windows run dialog.
    sendReports(keyboard::getRuntime());
    QThread::msleep(200);
    sendReports(keyboard::getRawData(path));
    sendReports(keyboard::getEnter());
    sendReports(keyboard::getEnter());
}
