#pragma once

#include "hostevent.h"
#include "key_widget_info.h"
#include "protocol.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class KeyWidget;
class KeyButton;
class SmallWindow;

// The key grid: thirteen key tiles and the small window at fixed positions. Routes physical keys
// to tiles, host updates to the tile with the matching id, and the tiles' messages upwards.
class Page : public QWidget
{
    Q_OBJECT
public:
    explicit Page(int page, QWidget *parent = nullptr);

    void initialization();

    void keyPress(int key);
    void keyRelease(int key);
    void smallWindowKeyPress(int key);
    void smallWindowKeyRelease(int key);

    using QWidget::update;
    void update(const KeyAction &action);
    void update(const RunResultMessage &message);
    void update(const KeyAction::ViewParam::FontInfo &font);
    void update(const SmallWindowMessage &message);
    void update(Protocol::DeviceType type);

    int pageNumber() const { return m_page; }
    const QList<std::shared_ptr<KeyWidget>> &keyWidgets() const { return m_keyWidgets; }
    const QList<std::shared_ptr<KeyButton>> &keyButtons() const { return m_keyButtons; }
    SmallWindow *smallWindow() const { return m_smallWindow.get(); }

signals:
    void sendMessage(QString message);
    void sendIDMessage(int id, QString message);
    void sendRawData(QByteArray data);
    void smallWindowLongPress();

public slots:
    void slotSendMessage(QString message);
    void slotSendIDMessage(int id, QString message);
    void slotSendRawData(QByteArray data);
    void slotError(QString message);
    void slotLongPress(int id);

private:
    int m_page = 1;
    Protocol::DeviceType m_deviceType = Protocol::TAVELO_DECK;
    QList<std::shared_ptr<KeyWidget>> m_keyWidgets;
    QList<std::shared_ptr<KeyButton>> m_keyButtons;
    std::shared_ptr<SmallWindow> m_smallWindow;
};
