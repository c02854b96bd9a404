// Screen lock, system sleep and wake reach the decks, and the deck settings chosen in the
// settings windows (brightness, sleep time, title font, screen-saver images) become messages.

#include "tavelodeck.h"

#include "pluginmanager.h"

#include "deviceiolog.h"

#include <deckframecodec.h>
#include <devicemanager.h>
#include <hiddevice.h>
#include <itembeanprofilemanager.h>

#include <JlCompress.h>

#include <QFile>
#include <QJsonDocument>

void TaveloDeck::handleScreenLocked(int state)
{
    m_screenStateBits |= state;
    qCDebug(lcDeviceIo) << "Screen locked detected in Qt" << state;
    if (state == 4) {
        m_screenLocked = true;
    } else if (state == 1) {
        // The shutdown notice passes the direct way's gate, which the lock flag would close.
        const bool locked = m_screenLocked;
        m_screenLocked = false;
        SendShutDown(true);
        m_systemSleeping = true;
        m_screenLocked = locked;
    } else {
        return;
    }
    SendScreenData(true);
}

void TaveloDeck::handleScreenUnlocked(int state)
{
    m_screenStateBits |= state;
    if (state == 2) {
        m_systemSleeping = false;
        sendBackgroundBrightness();
    }
    if (m_screenStateBits == 15 || m_screenStateBits == 3) {
        m_screenStateBits = 0;
        // HTML plug-in pages lost their connection while the machine slept.
        qCDebug(lcDeviceIo) << "Plug-in views reload after sleep";
        if (PluginJsManager *scripts = m_plugins.scriptPlugins())
            scripts->reloadPluginFromWebView();
    }
    qCDebug(lcDeviceIo) << "Screen unlocked detected in Qt" << state << " sum:" << m_screenStateBits;
    if (state == 2 && canProceed()) {
        // Woken with the session not locked: the decks show their own pages since they heard the
        // machine go, and no unlock follows to send theirs.
        SendUnlockedData();
        return;
    }
    if (state != 8)
        return;
    m_screenStateBits = 0;
    m_screenLocked = false;
    m_systemSleeping = false;
    qCDebug(lcDeviceIo) << "Screen unlocked state:" << m_screenLocked;
    SendUnlockedData();
}

void TaveloDeck::SendShutDown(bool)
{
    Send_Data_Sn(0, DeckProtocol::SHUTDOWN, QString(), QString());
}

void TaveloDeck::SendScreenData(bool locked)
{
    if (m_hidDevices.isEmpty())
        return;
    const uint8_t protocol = locked ? 4 : 5;
    const QList<DeviceInfo> devices = DeviceManager::instance().deviceInfosList();
    for (const DeviceInfo& info : devices)
        SendDataToDeck(0, protocol, QString(), QString(), info.uuid);
}

void TaveloDeck::sendBackgroundBrightness()
{
    for (auto it = m_hidDevices.cbegin(); it != m_hidDevices.cend(); ++it) {
        const QSharedPointer<HIDDevice>& device = it.value();
        if (!device || !device->getRunningState()) {
            qCWarning(lcDeviceIo) << "Device invalid or not running. SN:" << it.key();
            continue;
        }
        const QByteArray text = QByteArray::number(DeviceManager::instance().getBrightness(it.key()));
        writeInBackground(device, 0, DeckProtocol::Brightness, text);
    }
}

void TaveloDeck::SendUnlockedData()
{
    const QList<DeviceInfo> devices = DeviceManager::instance().deviceInfosList();
    for (const DeviceInfo& info : devices) {
        m_sendZipFile = m_dataRoot + QStringLiteral("SendZip/") + info.uuid + QStringLiteral("/TempFiles.zip");
        SendCurrentPageZip(info.uuid);
    }
}

void TaveloDeck::OnSetBrightness(int iVolumn)
{
    SendSmallWinInfoToDeck(0, DeckProtocol::Brightness, QString::number(iVolumn), mCurrentDeviceSN);
    DeviceManager::instance().setBrightness(iVolumn);
}

void TaveloDeck::OnSetSleepTimeDeck(int iVolumn)
{
    SendSmallWinInfoToDeck(0, DeckProtocol::SleepTime, QString::number(iVolumn), mCurrentDeviceSN);
    DeviceManager::instance().setSleepTimeDeck(iVolumn);
}

void TaveloDeck::OnDefaultFontChanged(QJsonObject fontObj, QString deckserialnumber)
{
    OnDefaultFontChangedEx(fontObj, deckserialnumber, false);
}

void TaveloDeck::OnDefaultFontChangedEx(QJsonObject fontObj, QString deckserialnumber, bool isUpdateFromDeck)
{
    if (deckserialnumber.isEmpty())
        deckserialnumber = mCurrentDeviceSN;
    const QString text = QString::fromUtf8(QJsonDocument(fontObj).toJson(QJsonDocument::Indented));
    if (deckserialnumber != mCurrentDeviceSN) {
        // A deck that is not the one shown: an edit saved when the settings switched device, or
        // the deck asking for its own font. Either way the font is that deck's alone.
        if (isUpdateFromDeck || DeviceManager::instance().storeFontStyler(deckserialnumber, fontObj))
            SendSmallWinInfoToDeck(0, DeckProtocol::KeyTitleFont, text, deckserialnumber);
        return;
    }
    ItemBeanProfileManager::instance()->setDefaultFont(fontObj, !isUpdateFromDeck);
    DeviceManager::instance().setFontStyler(fontObj);
    // A deck that asked, or a font kept per device, concerns that deck only; the settings of
    // the first layout are shared, so every deck takes an edit of them.
    const bool sharedEdit = !isUpdateFromDeck && !DeviceManager::instance().IsNewVersionSetting();
    Send_Small_Sn(0, DeckProtocol::KeyTitleFont, text, sharedEdit ? QString() : deckserialnumber);
}

void TaveloDeck::OnSetScreenPath(QString)
{
    // The settings side has already put the images into the screen-files folder.
    const QString zip = m_dataRoot + QStringLiteral("ScreenFiles.zip");
    const QString folder = m_dataRoot + QStringLiteral("ScreenFiles");
    if (QFile::exists(zip) && !QFile::remove(zip))
        qCWarning(lcDeviceIo) << "Cannot delete the old screen-saver package" << zip;
    if (!JlCompress::compressDir(zip, folder, true)) {
        qCWarning(lcDeviceIo) << "Screen-saver images could not be packed from" << folder << "; nothing sent";
        return;
    }
    SendDataToDeck(0, DeckProtocol::ScreenImages, zip, QString(), mCurrentDeviceSN);
}
