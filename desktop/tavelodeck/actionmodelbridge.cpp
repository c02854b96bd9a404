#include "actionmodelbridge.h"

#include "itembeanprofile.h"
#include "itembeanprofilemanager.h"

namespace ActionModelBridge {

// Until the action model offers these, the knob page stays until the next page load and the
// registry keeps the items of renamed or removed profiles until the next load of their pages.
void addSmallWindowTimer(QSharedPointer<ItemBeanProfile>, int, int) {}
void resetSmallWindowTimer(QSharedPointer<ItemBeanProfile>, int) {}
void removeSmallWindowTimer(const QString&) {}
bool containSmallWindowTimer(const QString&) { return false; }
void removeProfiles(const QString&, const QList<QString>&) {}
void renameProfile(const QString&, const QString&, const QString&) {}

}  // namespace ActionModelBridge
