/*
 * Asks the shared shell context anew on every call and falls back to an empty code or false while
 * it is null.
 */
#include "itembeancontext.h"

#include "common.h"
#include "shellcontext.h"

namespace ItemBeanContext {

QString currentLanguageCode()
{
    ShellContext* context = Common::getShellContext();
    return context ? context->getLanguageCode() : QString();
}

bool knobTriggerSmallWindowOpen(const QString& deviceSn)
{
    ShellContext* context = Common::getShellContext();
    return context && context->getKnobTriggerSmallWindowOpenStatus(deviceSn) != 0;
}

}
