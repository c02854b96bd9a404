#pragma once

#include <QMainWindow>

class TikoraDeviceView;

// A stand-alone window holding one preview, showing the world time.
class TikoraDeviceWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit TikoraDeviceWindow(QWidget* parent = nullptr);
    TikoraDeviceView* view() const { return m_view; }

private:
    TikoraDeviceView* m_view = nullptr;
};
