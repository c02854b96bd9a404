#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class TaveloDeck;

// Says in the main window that a deck serves another application (HIDDeviceManager::deckInUse):
// the device's status text and its row in the device menu tell so in place of "not connected",
// until the deck connects to this application.
class DeckInUseNotice : public QObject
{
    Q_OBJECT
public:
    explicit DeckInUseNotice(TaveloDeck *window);

    static QString text();
    bool isInUse(const QString &serial) const { return m_inUse.contains(serial); }

public slots:
    void onDeckInUse(const QString &serial);
    void onDeckConnected(const QString &serial) { m_inUse.remove(serial); }

private:
    TaveloDeck *m_window;
    QSet<QString> m_inUse;
};
