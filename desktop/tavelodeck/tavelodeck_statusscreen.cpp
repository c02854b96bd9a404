// The direct small-message send to the decks: the status text of each deck's own page, and also
// brightness, sleep time and title font.

#include "tavelodeck.h"

#include "deviceiolog.h"

#include <commonutils.h>
#include <deckframecodec.h>
#include <devicemanager.h>
#include <hiddevice.h>
#include <itembeanprofilemanager.h>
#include <radiotype.h>
#include <smallwininfo.h>

#include <QDate>
#include <QLocale>
#include <QThreadPool>
#include <QTime>
#include <QTimer>

#include <exception>

namespace {
bool hasStatusFields(const QString& payload)
{
    return payload.split(QLatin1Char('|')).size() > 4;
}
} // namespace

void TaveloDeck::writeInBackground(QSharedPointer<HIDDevice> device, uint8_t commandCode, uint8_t protocolID,
                                   const QByteArray& bytes)
{
    QThreadPool::globalInstance()->start([device, commandCode, protocolID, bytes] {
        const int result = device->sendDataToDeck(commandCode, protocolID,
                                                  reinterpret_cast<const uint8_t*>(bytes.constData()),
                                                  size_t(bytes.size()));
        if (result != 0)
            qCWarning(lcDeviceIo) << "Send to device failed. Error:" << result;
    });
}

void TaveloDeck::SendSmallWinInfoToDeck(uint8_t commandCode, uint8_t protocolID, const QString& payload,
                                        const QString& serial)
{
    qCDebug(lcDeviceIo) << "SendSmallWinInfoToDeck" << payload << serial;
    if (!canProceed()) {
        qCWarning(lcDeviceIo) << "Cannot proceed or no devices available.";
        return;
    }
    if (protocolID != DeckProtocol::StatusScreen) {
        const QSharedPointer<HIDDevice> device = m_hidDevices.value(serial);
        if (device)
            writeInBackground(device, commandCode, protocolID, payload.toUtf8());
        else
            qCWarning(lcDeviceIo) << "Target device not found. SN:" << serial;
        return;
    }

    // Every deck shows its own page: the given deck the caller's values with its page number,
    // the others texts built for their own pages from the same values.
    if (!serial.isEmpty()) {
        const QSharedPointer<HIDDevice> device = m_hidDevices.value(serial);
        if (device && device->getRunningState()) {
            QStringList fields = payload.split(QLatin1Char('|'));
            if (fields.size() <= 4) {
                qCWarning(lcDeviceIo) << "Invalid message format for device" << serial;
                return;
            }
            fields[0] = QString::number(ItemBeanProfileManager::instance()->getSmallWindowPage(serial));
            const QString text = fields.join(QLatin1Char('|'));
            if (text.isEmpty()) {
                qCWarning(lcDeviceIo) << "Empty data for device" << serial;
                return;
            }
            writeInBackground(device, commandCode, DeckProtocol::StatusScreen, text.toUtf8());
        } else {
            qCWarning(lcDeviceIo) << "Device invalid or not running. SN:" << serial;
        }
    }
    for (auto it = m_hidDevices.cbegin(); it != m_hidDevices.cend(); ++it) {
        if (it.key() == serial)
            continue;
        const QSharedPointer<HIDDevice>& device = it.value();
        if (!device || !device->getRunningState()) {
            qCWarning(lcDeviceIo) << "Device invalid or not running. SN:" << it.key();
            continue;
        }
        if (!hasStatusFields(payload)) {
            qCWarning(lcDeviceIo) << "Invalid message format for device" << it.key();
            continue;
        }
        const StatusScreenFigures &figures = m_statusScreen.figures();
        const QString text =
            m_statusScreen.buildSendDataString(it.key(), figures.cpu(), figures.memory(), figures.gpu());
        if (text.isEmpty()) {
            qCWarning(lcDeviceIo) << "Empty data for device" << it.key();
            continue;
        }
        writeInBackground(device, commandCode, DeckProtocol::StatusScreen, text.toUtf8());
    }
}
