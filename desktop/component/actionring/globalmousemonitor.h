#pragma once

#include <QObject>
#include <QPoint>

class QSocketNotifier;

// Reports mouse-button presses anywhere on screen, in global coordinates, so that a ring can
// close on a click outside it. On X11 it listens to XInput2 raw button presses on the root
// window through a connection of its own; elsewhere it reports nothing and says so once.
class GlobalMouseMonitor : public QObject
{
    Q_OBJECT

public:
    explicit GlobalMouseMonitor(QObject* parent = nullptr);
    ~GlobalMouseMonitor() override;

    // Starting twice is harmless; a stopped monitor can be started again.
    void start();
    void stop();
    bool isRunning() const;

signals:
    void mousePressed(Qt::MouseButton button, QPoint pos);

private:
    void readEvents();

    void* m_display = nullptr;  // the monitor's own X connection
    int m_xiOpcode = -1;
    QSocketNotifier* m_notifier = nullptr;
};
