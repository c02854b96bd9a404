#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QTimer>

class ItemBeanProfile;
class ItemBeanProfileManager;

// Ends the knob view shown on a deck's status key (the key shows its stored mode again, the deck
// the page it showed before) a while after a knob switched to it, or, held, once the knob's
// editing ends. One per device, owned by the registry; GUI thread only.
class SmallWindowTimer : public QObject
{
    Q_OBJECT

public:
    SmallWindowTimer(QSharedPointer<ItemBeanProfile> item, int restoreMode, ItemBeanProfileManager* parent);
    ~SmallWindowTimer() override;

    // (Re)starts the count with the longest delay asked for so far; the interval never shrinks.
    void start(int delayMs);
    // Restores the mode now when the count is running or the view is held, and stops it.
    void restore();
    // Keeps the knob view with no count until restore(): a start does not count while held.
    void hold();
    bool isHeld() const { return m_held; }

    QSharedPointer<ItemBeanProfile> item() const { return m_item; }
    void setItem(QSharedPointer<ItemBeanProfile> item, int restoreMode);
    void setRestoreMode(int mode) { m_restoreMode = mode; }
    int restoreMode() const { return m_restoreMode; }
    bool isRunning() const { return m_timer.isActive(); }
    void stop() { m_timer.stop(); }

private:
    void onTimeout();
    void applyRestoreMode();

    QTimer m_timer;
    int m_longestDelay = 0;
    bool m_held = false;
    QSharedPointer<ItemBeanProfile> m_item;
    int m_restoreMode = 0;
    ItemBeanProfileManager* m_manager;
};
