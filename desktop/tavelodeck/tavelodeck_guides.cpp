// The window's accessory upgrade manager, which the small dial's first-connection sequence
// follows, the desk clock's connection text and the preset-ring guide.
#include "tavelodeck.h"

#include "accessoryupgradeport.h"
#include "actionringguide.h"
#include "deviceiolog.h"

AccessoryUpgradePort *TaveloDeck::accessoryUpgradePort() const
{
    return m_upgradePort;
}

QString TaveloDeck::setConnectStatusForTikora(bool connected)
{
    qCInfo(lcDeviceIo) << "[TaveloDeck] 设备 在线状态:" << (connected ? "已连接" : "未连接");
    return connected ? tr("已连接") : tr("未连接");
}

void TaveloDeck::setAccessoryUpgradePort(AccessoryUpgradePort *port)
{
    if (m_upgradePort == port)
        return;
    if (m_upgradePort)
        m_upgradePort->disconnect(&m_guides);
    m_upgradePort = port;
    if (port)
        connect(port, &AccessoryUpgradePort::turnletOtaSettled, &m_guides, &WindowGuides::runTurnletGuideSeq);
}

ActionRingGuideManager *TaveloDeck::actionRingGuideManager()
{
    if (!m_actionRingGuides)
        m_actionRingGuides = new ActionRingGuideManager(this);
    return m_actionRingGuides;
}

void TaveloDeck::onActionRingGuideShow()
{
    actionRingGuideManager()->showActionRingGuide(true);
}
