#include "mac_utils.h"

#include "platformlog.h"

#include <QApplication>
#include <QDialog>
#include <QWidget>

void forceQuitMacOS()
{
    qCDebug(lcPlatform) << "[MacOS] Forcing application to quit...";
    if (qobject_cast<QApplication *>(QCoreApplication::instance())) {
        // Modal dialogs run their own loops; end them before the main loop.
        while (QWidget *modal = QApplication::activeModalWidget()) {
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->close();
            if (QApplication::activeModalWidget() == modal) {
                modal->hide();
                if (QApplication::activeModalWidget() == modal)
                    break;
            }
        }
    }
    QCoreApplication::quit();
}

// The status item here is the session's tray icon, whose menu opens on its own click; there
// is no native button to send a click to.
void postTrayIconMouseEvent()
{
    qCDebug(lcPlatform) << "[MacOS] Posting tray icon mouse event...";
}

void abortMacOSTrayIconEventLoop()
{
    qCDebug(lcPlatform) << "[MacOS] Aborting tray icon event loop...";
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    while (QWidget *popup = QApplication::activePopupWidget()) {
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            break;
    }
}
