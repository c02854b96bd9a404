#pragma once

#include "hostevent.h"
#include "key_widget.h"

#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QStackedWidget>
#include <QVBoxLayout>

class PerformanceCombinationWidget;
class TimeWidget;
class StatusWidget;

// The wide status key (tile 13): usage gauges, clock or status page over the host's key picture.
class SmallWindow : public KeyWidget
{
    Q_OBJECT
public:
    enum PageIndex { PerformancePage = 0, ClockPage = 1, StatusPage = 2 };

    static constexpr int kCornerRadius = 9;
    static constexpr int kReportPauseMs = 5;

    SmallWindow(QSize size, const Key::Data &data, QWidget *parent = nullptr);
    ~SmallWindow() override;

    using QWidget::update;
    void update(const SmallWindowMessage &message);
    void update(const KeyAction &action);
    void update(const QString &path);

    static QPixmap getRoundRectPixmap(QPixmap pixmap, const QSize &size, int radius);
    void removeMovie();

    // Host name of the product's web site, typed by a standalone press.
    static QString webAddress();
    static void setWebAddress(const QString &address);

    QStackedWidget &stack() { return m_stack; }
    PerformanceCombinationWidget *performance() const { return m_performance; }
    TimeWidget *clock() const { return m_clock; }
    StatusWidget *status() const { return m_status; }
    QLabel *iconLabel() const { return m_iconLabel; }

    // Device type as the page last stored it; read by the press actions.
    int deviceType = Protocol::TAVELO_DECK;

public slots:
    void slotClick();
    void slotLongPressBegin();
    void slotLongPressEnd();

private:
    void sendReports(const QList<QByteArray> &reports, int pauseAfterMs = 0);

    QStackedWidget m_stack;
    QVBoxLayout m_layout;
    PerformanceCombinationWidget *m_performance = nullptr;
    TimeWidget *m_clock = nullptr;
    StatusWidget *m_status = nullptr;
    QLabel *m_iconLabel = nullptr;
};
