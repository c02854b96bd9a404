// The firmware checks: one request per checked part to the update service, the answers kept,
// the settings dialog's buttons set from them, and the wireless key's upgrade offered once.
#include "kevraotamanager.h"

#include "kevraotarun.h"
#include "otasettingsview.h"

#include <checkeddownload.h>
#include <decktypes.h>
#include <dialdeviceport.h>
#include <firmwareupdatedialog.h>
#include <httpdoor.h>
#include <logredaction.h>

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
// The pids the update service is asked with, one for each part. requestKevraKeyOtaCheck() also
// compares with the receiver's to choose which serial and version to send.
const char kReceiverPid[] = "NQ705_USB";
const char kTransmitterPid[] = "NQ705_Device";
}  // namespace

// Shared by the callbacks of one checkFirmwareAvailability() run, so that overlapping runs each
// count their own answers. pending is the number of answers still awaited; the callback that
// brings it to 0 completes the check.
struct KevraOtaManager::CheckState
{
    QString flashId;
    bool bluetooth = false;
    bool dongleNeed = false;
    bool micNeed = false;
    int pending = 2;
};

QString KevraOtaManager::webLanguage() const
{
    // A language without an entry in the map is sent as en-US.
    return LOCALE_FORMAT_MAP.value(m_language, QStringLiteral("en-US"));
}

QUrl KevraOtaManager::checkUrl(const QString &path, const QString &serial, const QString &pid,
                               const QString &version) const
{
    // Every value is percent-encoded: a version such as "1.0&x=1" must stay one value.
    const auto encoded = [](const QString &value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); };
    QString base = m_serviceBase.toString(QUrl::FullyEncoded);
    // The paths appended below begin with a slash, so those at the end of the base are removed,
    // however many there are.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    // One arg() call fills all four places in a single pass. With chained calls, a %20 left by the
    // encoding of a space in the serial would itself be taken for a place marker.
    const QString query = QStringLiteral("?deviceSn=%1&pid=%2&ver=%3&lang=%4")
                              .arg(encoded(serial), encoded(pid), encoded(version), encoded(webLanguage()));
    // Strict parsing takes the encoded text as it stands; a malformed address gives an invalid URL
    // instead of a repaired one.
    return QUrl(base + path + query, QUrl::StrictMode);
}

// Builds a fresh result, so nothing of an earlier answer survives. A negative check comes with an
// empty object, which leaves the address, version and checksum empty.
KevraOtaManager::FirmwareCheckResult KevraOtaManager::resultOf(bool needUpdate, const QJsonObject &data)
{
    FirmwareCheckResult result;
    result.needUpdate = needUpdate;
    result.downloadUrl = data.value(QLatin1String("downloadUrl")).toString();
    result.version = data.value(QLatin1String("version")).toString();
    result.versionInfo = data.value(QLatin1String("versionInfo")).toString();
    result.size = CheckedDownload::sizeFromJson(data.value(QLatin1String("size")).toVariant());
    result.md5 = data.value(QLatin1String("md5")).toString();
    return result;
}

// Calls back once, when the reply finishes. A network error, an answer over the size limit and
// unusable JSON all arrive as false with an empty object, so to the callers a failed check looks
// the same as "no update".
void KevraOtaManager::sendCheck(const QUrl &url, const char *prefix, CheckCallback callback)
{
    // A manager for this one request, released together with the reply. As a child of this object
    // it also goes when the object is destroyed before the answer.
    auto *network = new QNetworkAccessManager(this);
    // The door refuses an address with a user part; the line does not show one either.
    qCInfo(lcKevraOta).noquote() << prefix << "Checking:"
                                 << LogRedaction::redact(url.toString(QUrl::FullyEncoded | QUrl::RemoveUserInfo));
    const QString tag = QString::fromLatin1(prefix);
    // The answer is read whole: it gets the bound of every web service answer.
    QNetworkReply *reply = HttpDoor::get(network, QNetworkRequest(url), HttpDoor::serviceAnswer(m_checkTimes));
    // The reply's own end: the manager's finished is told of every hop of a redirect.
    connect(reply, &QNetworkReply::finished, this, [network, reply, tag, callback] {
        // Deferred, because this code runs inside the reply's own signal; the reply can still be
        // read until control is back in the event loop.
        reply->deleteLater();
        network->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            qCWarning(lcKevraOta).noquote() << tag << "Check error:"
                                            << (HttpDoor::isOverLimit(reply) ? QStringLiteral("answer too large")
                                                                             : reply->errorString());
            callback(false, QJsonObject());
            return;
        }
        // A body that is not a JSON object gives an empty object here and so ends as "no update".
        const QJsonObject answer = QJsonDocument::fromJson(reply->readAll()).object();
        bool needUpdate = false;
        const QJsonValue succ = answer.value(QLatin1String("succ"));
        // Both flags must be real JSON booleans: a succ of 1 or "true" counts as a failure, and a
        // needUpdate of another type reads as false.
        if (succ.isBool() && succ.toBool() && answer.contains(QLatin1String("data")))
            needUpdate = answer.value(QLatin1String("data")).toObject().value(QLatin1String("needUpdate")).toBool(false);
        // Data sent along with a negative answer is dropped, so callers never see a version or
        // address without an update.
        const QJsonObject data = needUpdate ? answer.value(QLatin1String("data")).toObject() : QJsonObject();
        if (tag.startsWith(QLatin1String("[Kevra")))
            qCDebug(lcKevraOta).noquote()
                << "[Kevra OTA] data result:"
                << LogRedaction::redact(HttpDoor::logPrefix(QJsonDocument(data).toJson(QJsonDocument::Compact)));
        qCInfo(lcKevraOta).noquote() << tag << "Check result:" << (needUpdate ? "UPDATE" : "no update");
        callback(needUpdate, data);
    });
}

// The callback may run before this method returns, when the device is unknown or its serial or
// version is empty; otherwise it runs later from the event loop. Callers must have their state
// ready before calling.
void KevraOtaManager::requestKevraKeyOtaCheck(const QString &flashId, const QString &pid, CheckCallback callback)
{
    const std::optional<DialDeviceInfo> info = deviceInfo(flashId);
    if (!info) {
        qCWarning(lcKevraOta) << "[Kevra OTA] Device not found:" << flashId;
        callback(false, QJsonObject());
        return;
    }
    // The receiver's pid selects the dongle's serial and version; any other pid selects those of
    // the device itself.
    const bool receiver = pid == QLatin1String(kReceiverPid);
    const QString serial = receiver ? info->dongleSn : info->sn;
    const QString version = receiver ? info->dongleVersion : info->deviceVersion;
    qCInfo(lcKevraOta) << "[Kevra OTA] requestKevraKeyOtaCheck | pid:" << pid << "| sn:" << serial
                       << "| currentVer:" << version;
    if (serial.isEmpty() || version.isEmpty()) {
        qCWarning(lcKevraOta) << "[Kevra OTA] requestKevraKeyOtaCheck | sn or ver is empty, return." << serial << version;
        // The check of the other part waits for this answer: without one it would never complete.
        callback(false, QJsonObject());
        return;
    }
    sendCheck(checkUrl(QStringLiteral("/kevrakey/firmware/checkUpdate"), serial, pid, version), "[Kevra OTA]",
              std::move(callback));
}

void KevraOtaManager::requestTurnletOtaCheck(const QString &flashId, CheckCallback callback)
{
    const std::optional<DialDeviceInfo> info = deviceInfo(flashId);
    if (!info) {
        qCWarning(lcKevraOta) << "[Turnlet OTA] Device not found:" << flashId;
        callback(false, QJsonObject());
        return;
    }
    const QString serial = info->sn;
    // The pid is cut from the serial, four characters from the sixth on: "ABCDE1234XY" gives
    // "1234". A serial of five characters or fewer gives an empty pid.
    sendCheck(checkUrl(QStringLiteral("/dial/firmware/checkUpdate"), serial, serial.mid(5, 4), info->deviceVersion),
              "[Turnlet OTA]", std::move(callback));
}

void KevraOtaManager::checkFirmwareAvailability()
{
    qCInfo(lcKevraOta) << "[OTA Check] ===== checkFirmwareAvailability START | sn:" << m_currentFlashId;
    // Without a lookup function the type is empty, and the check ends below as it does for a
    // device of another type, with no signal.
    const QString type = m_deviceType ? m_deviceType(m_currentFlashId) : QString();
    if (!type.contains(QLatin1String("NQ705")) && !type.contains(QLatin1String("NQ704"))
        && !type.contains(QLatin1String("NQ703"))) {
        qCInfo(lcKevraOta) << "[OTA Check] Not a Kevra device, skip";
        return;
    }
    // The first flag tells whether a check has completed: false here, true in
    // completeKevraCheck(). Sent before the connection test, so a disconnected device does not
    // keep showing its last answer.
    emit kevraUpdateAvailabilityChanged(m_currentFlashId, false, false, false, false);
    const std::optional<DialDeviceInfo> info = deviceInfo(m_currentFlashId);
    if (!info || !info->isActive) {
        qCInfo(lcKevraOta) << "[OTA Check] Device not connected (isActive=false or not found), skip HTTP check";
        return;
    }
    // The callbacks hold the state, which keeps it alive after this method has returned until the
    // last answer is in.
    auto state = std::make_shared<CheckState>();
    state->flashId = m_currentFlashId;
    // Connection modes 1 and 3 count as Bluetooth. The receiver is not asked then, and one answer
    // is awaited instead of two.
    state->bluetooth = info->connectionMode == 1 || info->connectionMode == 3;
    // Set before the first request, which may call back at once. From 2, an immediate receiver
    // answer leaves 1, and the check still waits for the transmitter.
    state->pending = state->bluetooth ? 1 : 2;

    qCInfo(lcKevraOta) << "[OTA Check] Hiding both update buttons...";
    if (m_settingDialog) {
        m_settingDialog->setKevraMicUpdateBtn(false, QString());
        m_settingDialog->setKevraDongleUpdateBtn(false, QString());
    }
    // Cleared along with the buttons, since onMicUpdateClicked() reads it to choose between the
    // single and the chained upgrade.
    m_pendingDongle = false;
    qCInfo(lcKevraOta) << "[OTA Check] Sending HTTP checks...";
    if (state->bluetooth) {
        qCInfo(lcKevraOta) << "[OTA Check] Bluetooth mode, skip dongle(RX) check";
    } else {
        requestKevraKeyOtaCheck(state->flashId, QString::fromLatin1(kReceiverPid),
                                [this, state](bool needUpdate, const QJsonObject &data) {
                                    qCInfo(lcKevraOta) << "[OTA Check] Dongle(NQ705_USB) result | needUpdate:" << needUpdate
                                                       << "| ver:" << data.value(QLatin1String("version")).toString();
                                    // The result is stored before completeKevraCheck() runs,
                                    // because that call may go straight on to start an upgrade.
                                    m_dongleResult = resultOf(needUpdate, data);
                                    state->dongleNeed = needUpdate;
                                    --state->pending;
                                    completeKevraCheck(state);
                                });
    }
    requestKevraKeyOtaCheck(state->flashId, QString::fromLatin1(kTransmitterPid),
                            [this, state](bool needUpdate, const QJsonObject &data) {
                                qCInfo(lcKevraOta) << "[OTA Check] Mic(NQ705_Device) result | needUpdate:" << needUpdate
                                                   << "| ver:" << data.value(QLatin1String("version")).toString();
                                m_micResult = resultOf(needUpdate, data);
                                state->micNeed = needUpdate;
                                --state->pending;
                                completeKevraCheck(state);
                            });
}

// Called after each answer and does nothing until the last one, so the signal, the buttons and the
// offer come once per check, whichever part answers first.
void KevraOtaManager::completeKevraCheck(const std::shared_ptr<CheckState> &state)
{
    if (state->pending != 0)
        return;
    qCInfo(lcKevraOta) << "[OTA Check] Both checks done | dongleNeed:" << state->dongleNeed << "| micNeed:" << state->micNeed;
    // The fourth value is false over Bluetooth: the receiver was not asked, so the false
    // dongleNeed that follows says nothing about its firmware.
    emit kevraUpdateAvailabilityChanged(state->flashId, true, state->micNeed, !state->bluetooth, state->dongleNeed);
    const QString label = otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","固件升级"));
    if (m_settingDialog) {
        // When both parts need an update, just the microphone's button is shown; m_pendingDongle
        // makes its click start the chained upgrade instead of the single one.
        if (state->dongleNeed && state->micNeed) {
            m_settingDialog->setKevraMicUpdateBtn(true, label);
            m_settingDialog->setKevraDongleUpdateBtn(false, QString());
            m_pendingDongle = true;
            qCInfo(lcKevraOta) << "[OTA Check] → Show Mic btn, hide Dongle btn";
        } else if (state->dongleNeed) {
            m_settingDialog->setKevraDongleUpdateBtn(true, label);
            m_settingDialog->setKevraMicUpdateBtn(false, QString());
            m_pendingDongle = false;
            qCInfo(lcKevraOta) << "[OTA Check] → Show Dongle btn, hide Mic btn";
        } else if (state->micNeed) {
            m_settingDialog->setKevraMicUpdateBtn(true, label);
            m_settingDialog->setKevraDongleUpdateBtn(false, QString());
            m_pendingDongle = false;
            qCInfo(lcKevraOta) << "[OTA Check] → Show Mic btn, hide Dongle btn 1";
        } else {
            m_settingDialog->setKevraMicUpdateBtn(false, QString());
            m_settingDialog->setKevraDongleUpdateBtn(false, QString());
            m_pendingDongle = false;
            qCInfo(lcKevraOta) << "[OTA Check] → No update needed, both buttons hidden";
        }
    }
    // An upgrade is offered unasked only while the checked device is still the current one and is
    // not in m_promptedFlashIds. The signal and the buttons above are updated regardless.
    if (state->flashId != m_currentFlashId || m_promptedFlashIds.contains(state->flashId))
        return;
    if (state->dongleNeed && state->micNeed)
        performKevraKeyChainOta();
    else if (state->dongleNeed)
        performKevraKeyOta(Dongle);
    else if (state->micNeed)
        performKevraKeyOta(Mic);
}

// Checks the current Turnlet and publishes the outcome. The paths end in turnletOtaSettled, apart
// from an answer overtaken by a newer check: that one returns silently and leaves the signal to
// the newer check.
void KevraOtaManager::checkTurnletFirmwareAvailability()
{
    qCInfo(lcKevraOta) << "[Turnlet OTA] checkTurnletFirmwareAvailability | sn:" << m_currentFlashId;
    if (m_settingDialog)
        m_settingDialog->setTurnletUpdateBtn(false, QString());
    emit turnletUpdateAvailabilityChanged(m_currentFlashId, false, false);
    const std::optional<DialDeviceInfo> info = deviceInfo(m_currentFlashId);
    if (info && info->isActive && !info->deviceVersion.isEmpty()) {
        // Numbers the checks that are sent. If check 1 is answered after check 2 went out, 1 no
        // longer equals the counter and the answer is dropped, while m_turnletCheckPending stays
        // true for check 2.
        const int seq = ++m_turnletCheckSeq;
        // Set before the request, because the callback clears it and can run at once when the
        // device is no longer found.
        m_turnletCheckPending = true;
        const QString flashId = m_currentFlashId;
        requestTurnletOtaCheck(flashId, [this, flashId, seq](bool needUpdate, const QJsonObject &data) {
            if (seq != m_turnletCheckSeq) {
                qCInfo(lcKevraOta) << "[Turnlet OTA] Stale result discarded | seq:" << seq << m_turnletCheckSeq << flashId;
                return;
            }
            m_turnletCheckPending = false;
            // The number alone does not settle this: the current device can change without a new
            // check being sent, for example to one that is not connected.
            if (flashId == m_currentFlashId) {
                qCInfo(lcKevraOta) << "[Turnlet OTA] Check result | needUpdate:" << needUpdate
                                   << data.value(QLatin1String("version")).toString();
                m_turnletResult = resultOf(needUpdate, data);
                // Kept beside the result to record which device it belongs to, as the current
                // device may change later.
                m_turnletResultFlashId = flashId;
                if (m_settingDialog)
                    m_settingDialog->setTurnletUpdateBtn(needUpdate, otaText(QT_TRANSLATE_NOOP("TikoraStrTranslations","固件升级")));
                emit turnletUpdateAvailabilityChanged(flashId, true, needUpdate);
            } else {
                qCInfo(lcKevraOta) << "[Turnlet OTA] Stale result for" << flashId << ", current sn is" << m_currentFlashId
                                   << ", discarding";
            }
            // Also sent when the answer was for a device no longer current, since the newest check
            // has ended either way.
            emit turnletOtaSettled();
        });
        return;
    }
    if (info && info->isActive)
        qCInfo(lcKevraOta) << "[Turnlet OTA] deviceVersion empty, skip HTTP check";
    else
        qCInfo(lcKevraOta) << "[Turnlet OTA] Device not connected, skip HTTP check";
    emit turnletUpdateAvailabilityChanged(m_currentFlashId, false, false);
    emit turnletOtaSettled();
}

// ---- Update buttons ----

void KevraOtaManager::onMicUpdateClicked()
{
    qCInfo(lcKevraOta) << "[Kevra OTA] Mic update button clicked" << "|" << "pendingDongle:" << m_pendingDongle;
    if (m_settingDialog)
        m_settingDialog->hide();
    // The flag stands for the last completed check: true only when both parts needed an update and
    // this button was offered for the two.
    if (m_pendingDongle)
        performKevraKeyChainOta();
    else
        performKevraKeyOta(Mic);
}

void KevraOtaManager::onDongleUpdateClicked()
{
    qCInfo(lcKevraOta) << "[Kevra OTA] Dongle update button clicked";
    if (m_settingDialog)
        m_settingDialog->hide();
    // completeKevraCheck() shows this button only when the transmitter needs no update, so the
    // receiver is upgraded alone.
    performKevraKeyOta(Dongle);
}

void KevraOtaManager::onTurnletUpdateClicked()
{
    qCInfo(lcKevraOta) << "[Turnlet OTA] Update button clicked";
    // A click while an upgrade dialog is open has no effect, so a second upgrade is not started
    // beside the first.
    if (isDialogAlive()) {
        qCInfo(lcKevraOta) << "[Turnlet OTA] Another OTA dialog is active, ignore";
        return;
    }
    performTurnletOta();
}
