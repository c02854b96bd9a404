#pragma once

#include "kevraotamanager.h"

#include <devicemessagehandler.h>

#include <QCoreApplication>
#include <QLoggingCategory>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcKevraOta)

// One upgrade run, from its dialog's creation until the dialog has closed. Everything the run's
// handlers act on is captured here, so a later selection in the window or a later run cannot
// redirect them.
struct KevraOtaManager::Run
{
    QPointer<FirmwareUpdateDialog> dialog;
    QString flashId;                  // the accessory the run was started for
    std::optional<QString> deviceId;  // its SDK id, taken when the transfer starts
    bool turnlet = false;
    bool failed = false;              // a failure was shown; latched for the whole run
    bool ended = false;               // the result page is shown; later reports are ignored
    QStringList leftovers;            // downloaded files to remove when the run ends
};

// The manager's texts are shared with the desk-clock module's translations.
inline QString otaText(const char *text)
{
    return QCoreApplication::translate("TikoraStrTranslations", text);
}

template <typename Signal, typename Slot>
void KevraOtaManager::connectUpgrade(Signal signal, Slot slot)
{
    if (m_messageHandler)
        m_upgradeConnections.append(connect(m_messageHandler.data(), signal, this, slot));
}
