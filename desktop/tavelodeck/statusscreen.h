#pragma once

#include "statusscreenfigures.h"

#include <QObject>
#include <QString>

class TaveloDeck;

// The wide status key's screen: the status text every deck draws itself from the sampler's
// figures, sent every 5 s while a deck is open, and the live figures of the window's status keys
// and editor while the window is on screen.
class StatusScreen : public QObject
{
public:
    explicit StatusScreen(TaveloDeck *window);

    StatusScreenFigures &figures() { return m_status; }
    QString buildSendDataString(const QString &serial, const QString &cpu, const QString &memory,
                                const QString &gpu, const QString &unused = QString(), bool unusedFlag = false) const;
    void SendSmallWindowDataEx(const QString &serial);
    void SendSmallWindow();
    // The status figures are measured and sent only while something shows them: the decks'
    // status screens get their text while a deck is open, the window's status keys and editor
    // their live figures while the window is on screen.
    void updateStatusSampling();
    void setSmallWindowPage(const QString &serial, int page);

    void OnUpdateValue(QString cpu, QString memory, QString time, QString gpu);
    void SendSmallWindowData();
    void handleSendSmallWindowData();
    void SendSmallWindowData_Knob();
    void OnShowSmallWindows(int iType);

private:
    TaveloDeck *m_window = nullptr;
    StatusScreenFigures m_status;
};
