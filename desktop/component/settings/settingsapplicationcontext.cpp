/*
 * Reads and writes application-wide settings by forwarding to the AppContext, ActionManager,
 * TrayIcon and AppLog objects. Each call looks its target up again instead of keeping a pointer,
 * so this object can be used before the context or the engine exists. While one of them is
 * missing, its getters return fixed defaults and its setters do nothing with it.
 */
#include "settingsapplicationcontext.h"

#include "actionmanager.h"
#include "appcontext.h"
#include "applog.h"
#include "common.h"
#include "trayicon.h"

bool SettingsApplicationContext::hasContext() const
{
    return Common::getAppContext() != nullptr;
}

QString SettingsApplicationContext::languageCode()
{
    AppContext *context = Common::getAppContext();
    return context ? context->getLanguageCode() : QString();
}

int SettingsApplicationContext::actionRingStatus(const QString &serial)
{
    AppContext *context = Common::getAppContext();
    // Without a context the ring reads as 1, the port's value for on.
    return context ? context->getActionRingStatus(serial) : 1;
}

void SettingsApplicationContext::setActionRingStatus(const QString &serial, int status)
{
    if (AppContext *context = Common::getAppContext())
        context->setActionRingConfig(serial, status);
}

int SettingsApplicationContext::knobPreviewStatus(const QString &serial)
{
    AppContext *context = Common::getAppContext();
    return context ? context->getKnobTriggerSmallWindowOpenStatus(serial) : 1;
}

void SettingsApplicationContext::setKnobPreviewStatus(const QString &serial, int open)
{
    if (AppContext *context = Common::getAppContext())
        context->setKnobTriggerSmallWindowOpenStatus(serial, open);
}

bool SettingsApplicationContext::presetSwitchPrompt()
{
    AppContext *context = Common::getAppContext();
    return context ? context->getPopupSwitchProfile() : true;
}

void SettingsApplicationContext::setPresetSwitchPrompt(bool on)
{
    if (AppContext *context = Common::getAppContext())
        context->setPopupSwitchProfile(on);
}

bool SettingsApplicationContext::trayMenuShown()
{
    AppContext *context = Common::getAppContext();
    // A missing context counts as shown, so the settings page does not report the tray menu as
    // hidden.
    return context ? context->trayMenuIsShow() : true;
}

void SettingsApplicationContext::setTrayMenuShown(bool shown)
{
    if (AppContext *context = Common::getAppContext())
        context->setTrayMenuShow(shown);
    // The icon follows the setting even when no context was there to store it, so the two steps
    // test their pointers separately.
    if (TrayIcon *tray = TrayIcon::Instance())
        tray->setVisible(shown);
}

bool SettingsApplicationContext::hasActionEngine() const
{
    return ActionManager::GetInstance() != nullptr;
}

bool SettingsApplicationContext::isStartupEnabled()
{
    ActionManager *engine = ActionManager::GetInstance();
    // A missing engine reads as disabled, just like a start at login that is off;
    // hasActionEngine() tells the two apart.
    return engine && engine->isStartupEnabled();
}

void SettingsApplicationContext::enableStartup(bool on)
{
    if (ActionManager *engine = ActionManager::GetInstance())
        engine->enableStartup(on);
}

void SettingsApplicationContext::syncLog()
{
    AppLog::getInstance().sync();
}
