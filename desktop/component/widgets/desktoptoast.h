#pragma once

#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QQueue>
#include <QWidget>

class QLabel;
class QPropertyAnimation;
class QScreen;
class QTimer;

// One request to show a toast; ids grow in creation order.
struct ToastMessage
{
    QPixmap pixmap;
    QString text;
    int duration = 0;
    qint64 id = 0;

    static qint64 nextId;
};

// A small fading notice window that never takes the focus nor activates the application.
class DesktopToast : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double opacity READ opacity WRITE setOpacity)

public:
    DesktopToast(const QString &text, const QPixmap &pixmap, QWidget *parent = nullptr);

    void show(int duration = 0);
    void fadeIn();
    void fadeOut();

    double opacity() const { return m_opacity; }
    void setOpacity(double opacity);

    QLabel *iconLabel() const { return m_iconLabel; }
    QLabel *textLabel() const { return m_textLabel; }

signals:
    void hidden();

public slots:
    void onFadeOutFinished();
    void onTimeout();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void setupUI();

    QPixmap m_pixmap;
    QString m_text;
    QLabel *m_iconLabel = nullptr;
    QLabel *m_textLabel = nullptr;
    double m_opacity = 0.0;
    QPropertyAnimation *m_animation = nullptr;
};

// Owns the toasts, limits how many are on screen, queues the rest and stacks the visible ones
// top-right on the screen of the main window.
class DesktopToastManager : public QObject
{
    Q_OBJECT

public:
    explicit DesktopToastManager(QWidget *mainWindow, QObject *parent = nullptr);
    ~DesktopToastManager() override;

    qint64 showToast(const QPixmap &pixmap, const QString &text, int duration);
    qint64 showToast(const QString &text, int duration);
    void removeToast(qint64 id);
    void clearAll();
    QScreen *getTargetScreen() const;
    void setFollowMainWindow(bool follow);
    void setMaxToasts(int n);
    int currentToastCount() const { return m_toasts.size(); }
    void setSpacing(int s);
    void setToastWidth(int w);

    DesktopToast *toast(qint64 id) const { return m_toasts.value(id); }
    int waitingCount() const { return m_waiting.size(); }

    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void onToastHidden(qint64 id);
    void updatePositions();
    void onMainWindowMoved();

private:
    void showToastInternal(const ToastMessage &message);
    void scheduleReposition();

    QWidget *m_mainWindow = nullptr;
    bool m_follow = false;
    QTimer *m_repositionTimer = nullptr;
    QMap<qint64, DesktopToast *> m_toasts;
    QQueue<ToastMessage> m_waiting;
    int m_maxToasts = 6;
    int m_spacing = 10;
    int m_toastWidth = 350;
};
