#pragma once

#include <QMap>
#include <QMutex>
#include <QSet>
#include <QString>

// What the decks told of themselves: each deck's solution code, the decks unplugged since they last
// reported (plugged in again, they tell their device information anew, and their pages wait for it
// as at a start), and the device information of the last deck that answered. Codes and decks to
// report again are read from the package workers' threads, under the object's own lock.
class DeckReports
{
public:
    // A deck's device-information reply: its solution code, and the last reply's fields.
    void noteReport(const QString &serial, const QString &solution, const QString &deckSerial,
                    const QString &firmware, const QString &hardware);
    // A deck that did not report in time: its earlier code, else the one its serial starts with.
    void assumeReported(const QString &serial);
    // The deck went; plugged in again, it reports anew.
    void expectReportAgain(const QString &serial);

    QString solutionCode(const QString &serial) const;
    // Whether the deck's pages may go out: some deck has reported its device information (and so
    // its solution code), and this deck has reported itself again if it was unplugged since.
    bool deckReported(const QString &serial) const;

    // Device information of the last deck that answered; linkSerial is the serial it is open by.
    QString deckSerial() const { return m_deckSerial; }
    QString deckFirmwareVersion() const { return m_deckFirmwareVersion; }
    QString deckHardwareVersion() const { return m_deckHardwareVersion; }
    QString linkSerial() const { return m_deckLinkSerial; }
    bool hasDeviceInfo() const { return m_hasDeviceInfo; }

private:
    QString m_deckSerial;
    QString m_deckFirmwareVersion;
    QString m_deckLinkSerial;
    QString m_deckHardwareVersion;
    bool m_hasDeviceInfo = false;
    mutable QMutex m_mutex;
    QMap<QString, QString> m_solutionCodes;
    QSet<QString> m_decksToReportAgain;
};
