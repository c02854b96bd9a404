#pragma once

#include "dispatchports.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

class ItemBeanProfile;
class QObject;

// Long press of plug-in actions: an action whose "longpress" parameter is 1 runs only when its
// key has been held for 3000 ms, and then through its plug-in runtime (the ports' plug-in host
// at that moment). The timers belong to context.
class LongPressKeys
{
public:
    LongPressKeys(QObject *context, const TaveloDeckPorts &ports) : m_context(context), m_ports(ports) {}

    // For an item whose "longpress" parameter is 1: a press arms its 3000 ms timer, a release
    // disarms it, and true tells the dispatch to hand the event to nobody else.
    bool handle(const QSharedPointer<ItemBeanProfile> &item, const DeckKeyEvent &event);

private:
    void onTimeout(quint64 press, const QSharedPointer<ItemBeanProfile> &item, const DeckKeyEvent &event);

    QObject *m_context = nullptr;
    const TaveloDeckPorts &m_ports;
    // Held long-press keys by action instance id, with the token of the press that armed them.
    QHash<QString, quint64> m_presses;
    quint64 m_pressCounter = 0;
};
