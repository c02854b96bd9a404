#include "appdelegate.h"

#include "applicationlog.h"

#include <macwindowutils.h>

#include <QEvent>
#include <QMainWindow>

AppDelegate::AppDelegate(const QString &id, int &argc, char **argv) : QtSingleApplication(id, argc, argv) {}

bool AppDelegate::notify(QObject *receiver, QEvent *event)
{
    if (event->type() == QEvent::ApplicationActivate) {
        qCDebug(lcApp) << "AppDelegate: receiver =" << receiver << "; event =" << event;
        // A non-activating panel (small window, action ring) takes the key without bringing
        // the main window back.
        if (!isKeyWindowANonActivatingPanel() && m_mainWindow && !m_mainWindow->isVisible()) {
            m_mainWindow->activateWindow();
            m_mainWindow->show();
        }
    }
    return QApplication::notify(receiver, event);
}
