#pragma once

#include "globalmousemonitor.h"
#include "profilemanager.h"

#include <QObject>
#include <QQuickWindow>
#include <QPointer>
#include <QTimer>

class QQmlApplicationEngine;
class QQmlComponent;
class QWindow;

// The preset ring: a small round menu centred on the mouse cursor offering a deck's presets.
// A click on a preset asks the host to switch to it; a click elsewhere closes the ring.
class ActionRingWindow : public QObject
{
    Q_OBJECT

public:
    explicit ActionRingWindow(QWindow* unused = nullptr);
    ~ActionRingWindow() override;

    void setItemData(const QString& device, QList<ProfileInfo> presets);
    void showCursor(const QSize& size, const QPoint& cursor);
    void hide();

    bool isShown() const { return m_shown; }
    bool isCollapsing() const { return m_collapsing; }
    QQuickWindow* window() const { return m_window; }
    QObject* rootObject() const { return m_root; }
    QString deviceSN() const { return m_deviceSN; }

signals:
    void itemClicked(int index, const QString& label, const QString& deviceSN);

public slots:
    void onItemClicked(int index, const QString& label);
    void onCollapseEnd();

private:
    void onOutsidePress(Qt::MouseButton button, const QPoint& pos);
    void pollGlobalMouseHover();
    void collapseNow();

    QTimer m_hoverTimer;
    QQmlApplicationEngine* m_engine = nullptr;
    QQmlComponent* m_component = nullptr;
    QPointer<QObject> m_root;
    QPointer<QQuickWindow> m_window;
    GlobalMouseMonitor m_mouseMonitor;
    QString m_deviceSN;
    bool m_shown = true;
    bool m_collapsing = false;
};
