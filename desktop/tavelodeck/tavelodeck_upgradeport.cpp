// The accessory upgrade manager behind the port through which the settings' firmware requests and
// the small dial's first-connection sequence reach it.
#include "tavelodeck.h"

#include "accessoryupgradeport.h"

#include <kevraotamanager.h>

namespace {
class KevraUpgradePort : public AccessoryUpgradePort
{
public:
    KevraUpgradePort(KevraOtaManager *manager, QObject *parent) : AccessoryUpgradePort(parent), m_manager(manager)
    {
        connect(manager, &KevraOtaManager::turnletOtaSettled, this, &AccessoryUpgradePort::turnletOtaSettled);
        connect(manager, &KevraOtaManager::turnletUpdateAvailabilityChanged, this,
                &AccessoryUpgradePort::turnletUpdateAvailabilityChanged);
        connect(manager, &KevraOtaManager::kevraUpdateAvailabilityChanged, this,
                &AccessoryUpgradePort::kevraUpdateAvailabilityChanged);
    }

    void setTargetSerial(const QString &serial) override { m_manager->setCurrentFlashId(serial); }
    void onMicUpdateClicked() override { m_manager->onMicUpdateClicked(); }
    void onDongleUpdateClicked() override { m_manager->onDongleUpdateClicked(); }
    void onTurnletUpdateClicked() override { m_manager->onTurnletUpdateClicked(); }
    bool turnletCheckPending() const override { return m_manager->isTurnletCheckPending(); }
    bool upgradeDialogOpen() const override { return m_manager->isDialogAlive(); }
    bool turnletUpgradeDue(const QString &flashId) const override
    {
        return m_manager->turnletResultFlashId() == flashId && m_manager->turnletResult().needUpdate
            && !m_manager->wasPrompted(flashId);
    }
    void performTurnletOta() override { m_manager->performTurnletOta(); }

private:
    KevraOtaManager *m_manager;
};
}  // namespace

void TaveloDeck::installAccessoryUpgradePort()
{
    if (m_upgradePort || !m_accessoryOta.manager())
        return;
    setAccessoryUpgradePort(new KevraUpgradePort(m_accessoryOta.manager(), this));
}
