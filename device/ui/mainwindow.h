#pragma once

#include "hostevent.h"

#include <QByteArray>
#include <QStackedWidget>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

class Page;
class ScreenOffWindow;

// The single top-level widget: shows the key grid or the screen-off slideshow, applies host
// events, routes the deck's physical keys and turns the page's messages into host commands.
class MainWindow : public QWidget
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);

    void initialization();
    bool isEnableKeyEvent() const;

    int deviceType() const { return m_deviceType; }
    Page *page() const { return m_page; }
    ScreenOffWindow *screenOffWindow() const { return m_screenOffWindow; }
    QStackedWidget *stack() const { return m_stack; }

signals:
    void sendMessage(int id, QString message);
    void sendCommandMessage(int command, int id, QString message);
    void sendRawData(QByteArray data);
    void changeDevice(int type);

public slots:
    void slotHostEvent(HostEvent event);
    void slotError(QString message);
    void slotWindowChange(int value);
    void slotSendMessage(QString message);
    void slotSendIDMessage(int id, QString message);
    void slotSendRawData(QByteArray data);
    void slotSmallWindowLongPress();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    QStackedWidget *m_stack = nullptr;
    QVBoxLayout *m_layout = nullptr;
    ScreenOffWindow *m_screenOffWindow = nullptr;
    Page *m_page = nullptr;
    int m_deviceType = 1;
    bool m_keyHeld = false;
};

namespace detail {
// Sets the backlight to a percentage of its maximum and tells the host when it was applied.
void setBrightness(MainWindow *window, int percent);
// Installs an unpacked self-update, tells the host the outcome and reboots after a success.
void enterUpdate(MainWindow *window, const UpdateSelfMessage &message);
} // namespace detail
