#pragma once

#include "qtsingleapplication.h"

class QMainWindow;

// Brings a main window that was hidden in the tray back when the application is activated.
class AppDelegate : public QtSingleApplication
{
public:
    AppDelegate(const QString &id, int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    QMainWindow *m_mainWindow = nullptr;
};
