#include "itembeancontext.h"

#include "appcontext.h"
#include "common.h"

namespace ItemBeanContext {

QString currentLanguageCode()
{
    AppContext* context = Common::getAppContext();
    return context ? context->getLanguageCode() : QString();
}

bool knobTriggerSmallWindowOpen(const QString& deviceSn)
{
    AppContext* context = Common::getAppContext();
    return context && context->getKnobTriggerSmallWindowOpenStatus(deviceSn) != 0;
}

}
