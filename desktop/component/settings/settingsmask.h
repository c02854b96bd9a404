#pragma once

#include <QPointer>
#include <QWidget>

// A half-transparent overlay over a host window that swallows the host's mouse and keyboard input
// while it is shown. Other top-level windows (the settings window itself) keep their input, and
// the host's application-wide shortcuts (Ctrl+Q quits) work over it as from every window.
class SettingsMask : public QWidget
{
    Q_OBJECT

public:
    explicit SettingsMask(QWidget *host);

    void sync();
    void showOver();
    void hideOver();

protected:
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    // Whether a key is the shortcut of one of the host's application-wide actions.
    bool isApplicationShortcut(const QKeyEvent *key) const;

    QPointer<QWidget> m_host;
};
