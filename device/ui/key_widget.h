#pragma once

#include "protocol.h"

#include <QByteArray>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace Key {
// What a tile is built with: the Qt key code of its physical key, page number and tile id.
struct Data
{
    int key = 0;
    int page = 0;
    int id = 0;
};
} // namespace Key

// Base of every tile: turns its physical key's press and release into click(), and in standalone
// use dims the backlight after a while without a press of this tile.
class KeyWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDimIntervalMs = 30000;
    static constexpr int kFullBacklight = 255;
    static constexpr int kDimBacklight = 10;

    KeyWidget(const Key::Data &data, QWidget *parent = nullptr);

    virtual void keyPress(int key);
    virtual void keyRelease(int key);

    void setDeviceType(Protocol::DeviceType type);
    Protocol::DeviceType deviceType() const { return m_deviceType; }
    void reset();

    int key() const { return m_key; }
    int page() const { return m_page; }
    int id() const { return m_id; }
    bool isPressed() const { return m_pressed; }
    QTimer *dimTimer() const { return m_dimTimer; }

signals:
    void click();
    void sendMessage(QString message);
    void sendIDMessage(int id, QString message);
    void sendRawData(QByteArray data);
    void longPressBegin();
    void longPressEnd();
    void longPress(int id);

public slots:
    void pressSlot(int key, int page);
    void releaseSlot(int key, int page);

private slots:
    void timeout();

protected:
    int m_key = 0;
    int m_page = 0;
    int m_id = 0;
    bool m_pressed = false;
    QTimer *m_dimTimer = nullptr;
    Protocol::DeviceType m_deviceType = Protocol::TAVELO_DECK;
};
