#pragma once

#include "updatecheckresult.h"

#include <QObject>
#include <QPointer>
#include <QString>

class DialogToast;
class ProtocolClient;
class TaveloDeck;

// Firmware update of a desk clock: one run at a time, followed by a toast, and the offers of the
// module's automatic check, asked as a question first. Its dialogs are the window's.
class DeskClockFirmwareUpdate : public QObject
{
public:
    explicit DeskClockFirmwareUpdate(TaveloDeck *window);

    bool isTikoraUpdateViewOpen() const;
    void showTikoraUpdateDialog(const QString &deviceSn, const UpdateCheckResult &result);
    void startTikoraFirmwareUpdate(const QString &deviceSn, const UpdateCheckResult &result);
    void onTikoraUpdateCheckResult(QString deviceSn, UpdateCheckResult result);
    void onTikoraUpdateStarted(bool success, QString message);
    // The module's automatic check found an update: offered in a question dialog first.
    void onTikoraAutomaticFirmwareOffer(const QString &serial, const UpdateCheckResult &result,
                                        const QString &title, const QString &text);

private:
    void showTikoraNotice(const QString &text);
    void onTikoraUpdateNetworkError(const QString &message);
    void finishTikoraUpdateRun();
    bool tikoraOfferValid(const QString &serial, const UpdateCheckResult &result) const;

    TaveloDeck *m_window = nullptr;
    bool m_tikoraUpdateInProgress = false;
    QPointer<DialogToast> m_tikoraUpdateToast;
    QPointer<ProtocolClient> m_tikoraUpdateClient;
    bool m_tikoraOfferOpen = false;
};
