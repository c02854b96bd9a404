#include "deckreports.h"

void DeckReports::noteReport(const QString &serial, const QString &solution, const QString &deckSerial,
                             const QString &firmware, const QString &hardware)
{
    {
        QMutexLocker lock(&m_mutex);
        m_solutionCodes.insert(serial, solution);
        m_decksToReportAgain.remove(serial);
    }
    m_deckSerial = deckSerial;
    m_deckFirmwareVersion = firmware;
    m_deckLinkSerial = serial;
    m_deckHardwareVersion = hardware;
    if (!deckSerial.isEmpty())
        m_hasDeviceInfo = true;
}

void DeckReports::assumeReported(const QString &serial)
{
    QMutexLocker lock(&m_mutex);
    if (!m_solutionCodes.contains(serial))
        m_solutionCodes.insert(serial, serial.size() == 17 ? serial.left(2).toLower() : QStringLiteral("01"));
    m_decksToReportAgain.remove(serial);
}

void DeckReports::expectReportAgain(const QString &serial)
{
    QMutexLocker lock(&m_mutex);
    m_decksToReportAgain.insert(serial);
}

QString DeckReports::solutionCode(const QString &serial) const
{
    QMutexLocker lock(&m_mutex);
    return m_solutionCodes.value(serial);
}

bool DeckReports::deckReported(const QString &serial) const
{
    QMutexLocker lock(&m_mutex);
    return !m_solutionCodes.isEmpty() && !m_decksToReportAgain.contains(serial);
}
