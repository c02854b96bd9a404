#pragma once

#include <QObject>
#include <QSet>

// Active while any accessory firmware update holds it; quitting is refused meanwhile.
class OtaActivityGate : public QObject
{
    Q_OBJECT

public:
    static OtaActivityGate *instance();

    explicit OtaActivityGate(QObject *parent = nullptr);

    // Holds the gate until the holder is destroyed.
    void acquire(QObject *holder);
    // Holds the gate until the returned token is released.
    int acquire();
    void release(int token);
    // Recomputes the state from the holds and announces a change.
    void refresh();
    bool isActive() const;

signals:
    void activeChanged(bool active);

private:
    QSet<QObject *> m_holders;  // identities only; a holder is never called
    QSet<int> m_tokens;
    int m_nextToken = 1;
    bool m_active = false;  // the state last announced
};
