#pragma once

#include <QHash>
#include <QObject>
#include <QSet>

// Active while any accessory firmware update holds it; quitting is refused meanwhile.
class OtaActivityGate : public QObject
{
    Q_OBJECT

public:
    static OtaActivityGate *instance();

    // Holds the gate until the holder is destroyed.
    void acquire(QObject *holder);
    // Holds the gate until the returned token is released.
    int acquire();
    void release(int token);
    bool isActive() const;

signals:
    void activeChanged(bool active);

private:
    OtaActivityGate() = default;
    void update(bool wasActive);

    QHash<QObject *, QMetaObject::Connection> m_holders;
    QSet<int> m_tokens;
    int m_nextToken = 1;
};
