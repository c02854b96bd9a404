// The wide status key's screen: the status text every deck draws itself, and the direct
// small-message send that also carries brightness, sleep time and title font.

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
constexpr int kKnobPage = 100;

bool isRadioType(int page)
{
    switch (page) {
    case RADIO_NONE:
    case RADIO_DEFAULT:
    case RADIO_1:
    case RADIO_2:
    case RADIO_100:
    case RADIO_CLOCK_DATE_WEEK:
    case RADIO_CLOCK_WEEK:
    case RADIO_CLOCK_DATE:
    case RADIO_CLOCK_203:
        return true;
    default:
        return false;
    }
}

// The interface language's locale; the system's when the language names no real one.
QLocale interfaceLocale(const QString& language)
{
    if (language.isEmpty())
        return QLocale::system();
    const QLocale locale(language);
    if (locale.language() == QLocale::C)
        return QLocale::system();
    return locale;
}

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

QString TaveloDeck::buildSendDataString(const QString& serial, const QString& cpu, const QString& memory,
                                        const QString& gpu, const QString&, bool) const
{
    const int page = ItemBeanProfileManager::instance()->getSmallWindowPage(serial);
    const RadioType dateKind = isRadioType(page) ? RadioType(page) : RADIO_1;
    const QString date = CommonUtils::formatDateTime(interfaceLocale(m_language), QDate::currentDate(),
                                                     QTime::currentTime(), dateKind);
    return QStringList{QString::number(page),
                       cpu,
                       memory,
                       m_status.time(),
                       gpu,
                       m_status.is24Hour() ? QStringLiteral("24H") : QStringLiteral("12H"),
                       date}
        .join(QLatin1Char('|'));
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
        const QString text = buildSendDataString(it.key(), m_status.cpu(), m_status.memory(), m_status.gpu());
        if (text.isEmpty()) {
            qCWarning(lcDeviceIo) << "Empty data for device" << it.key();
            continue;
        }
        writeInBackground(device, commandCode, DeckProtocol::StatusScreen, text.toUtf8());
    }
}

void TaveloDeck::SendSmallWindowDataEx(const QString& serial)
{
    SendSmallWinInfoToDeck(0, DeckProtocol::StatusScreen,
                           buildSendDataString(serial, m_status.cpu(), m_status.memory(), m_status.gpu()), serial);
}

void TaveloDeck::SendSmallWindowData()
{
    SendSmallWinInfoToDeck(0, DeckProtocol::StatusScreen,
                           buildSendDataString(mCurrentDeviceSN, m_status.cpu(), m_status.memory(), m_status.gpu()),
                           QString());
}

void TaveloDeck::handleSendSmallWindowData()
{
    if (!canProceed())
        return;
    try {
        SendSmallWindowData();
    } catch (const std::exception& e) {
        qCWarning(lcDeviceIo) << "Exception in SendSmallWinInfoToDeck:" << e.what();
    }
}

void TaveloDeck::SendSmallWindow()
{
    if (m_status.hasTimer())
        return;
    m_status.makeTimer(this, [this] {
        // Without the window's sampling the figures are measured for this text alone.
        SmallWinInfo* sampler = SmallWinInfo::instance();
        if (!sampler->isSampling())
            sampler->refresh();
        SendSmallWindowData();
    });
    updateStatusSampling();
}

void TaveloDeck::updateStatusSampling()
{
    m_status.runTimer(!m_hidDevices.isEmpty());
    SmallWinInfo::instance()->setSampling(isVisible() && !isMinimized());
}

void TaveloDeck::setSmallWindowPage(const QString& serial, int page)
{
    ItemBeanProfileManager::instance()->setSmallWindowPage(serial, page);
}

void TaveloDeck::OnUpdateValue(QString cpu, QString memory, QString time, QString gpu)
{
    const bool firstFigures = m_status.update(cpu, memory, time, gpu);
    const int load = cpu.toInt();
    // The status key on the board and its open editor draw the live values.
    const int gpuLoad = gpu.toInt();
    const int memoryLoad = memory.toInt();
    if (DeviceViewBoard *board = m_viewPorts.board) {
        for (const QPointer<QObject> &key : std::as_const(m_keyButtons)) {
            if (key && board->isSmallWindowKey(key))
                board->updateUsage(key, load, gpuLoad, memoryLoad);
        }
    }
    if (m_currentEditor)
        m_currentEditor->updateUsage(load, gpuLoad, memoryLoad);
    if (firstFigures) {
        handleSendSmallWindowData();
        qCInfo(lcDeviceIo) << "The small window information is synchronized for the first time";
    }
}

void TaveloDeck::SendSmallWindowData_Knob()
{
    if (ItemBeanProfileManager::instance()->getSmallWindowPage(mCurrentDeviceSN) != kKnobPage) {
        SendSmallWindowData();
        return;
    }
    qCDebug(lcDeviceIo) << "用户触发的是旋钮";
    const ItemBeanPage page = ItemBeanProfileManager::instance()->loadCurrentPage(
        mCurrentDeviceSN, m_currentDeviceType, m_deckReports.solutionCode(mCurrentDeviceSN));
    QList<QSharedPointer<ItemBeanProfile>> knobs;
    for (const QSharedPointer<ItemBeanProfile>& item : page) {
        if (item && item->m_beanType == QLatin1String("Encoder"))
            knobs << item;
    }
    submitProfilePackage(mCurrentDeviceSN, knobs, ProfilePackageJobKind::SmallWindowKnob,
                         ProfilePackageRequest::SmallWindowKnobKey, DeckProtocol::KnobStatusScreenPackage);
}

void TaveloDeck::OnShowSmallWindows(int)
{
    SendSmallWindowData_Knob();
}
