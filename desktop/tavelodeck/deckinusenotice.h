#pragma once

#include <QObject>
#include <QSet>
#include <QString>

class TaveloDeck;

// Says in the main window that a deck serves another application (HIDDeviceManager::deckInUse):
// the device's status text and its row in the device menu tell so in place of "not connected",
// and the page shown while no device is known (a first start) says that a deck is there but in
// use, until the deck connects to this application.
class DeckInUseNotice : public QObject
{
    Q_OBJECT
public:
    explicit DeckInUseNotice(TaveloDeck *window);

    // The status of a deck in use, and its note on its device-menu row.
    static QString text();
    // What the page without devices says while a deck is in use.
    static QString pageText();

public slots:
    void onDeckInUse(const QString &serial);
    void onDeckConnected(const QString &serial);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Every deck in use said where the user looks: its status, its row, the page without devices.
    void show();
    void showDeck(const QString &serial);

    TaveloDeck *m_window;
    QSet<QString> m_inUse;
};
