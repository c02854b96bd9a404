// Update checks of the main window: deck firmware offered by the update service is downloaded,
// verified against the announced size and MD5, and queued for the deck only when it is newer than
// what the deck runs; the application check's answer is evaluated into up to date, a new version
// (offered in the update dialog, whose package is opened only after its size and MD5 matched) or
// an error.
#include "updatechecks.h"
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <checkeddownload.h>
#include <downloadfilehttp.h>
#include <common.h>
#include <datapaths.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <settingdialog.h>
#include <updatedlg.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLocale>
#include <QNetworkReply>
#include <QSettings>
#include <QUrlQuery>

namespace {
const QString kCpu = QStringLiteral("x86_64");

QString uiLanguageCode()
{
    return QLocale().name();
}
}  // namespace

UpdateChecks::UpdateChecks(TaveloDeck *window) : m_window(window) {}

void UpdateChecks::init()
{
    // Queued: the notice runs its own event loop, never inside the reply's or the download's
    // signal that told it.
    connect(m_window, &TaveloDeck::firmwareUpdateMessage, this, &UpdateChecks::showFirmwareMessage, Qt::QueuedConnection);
}

void UpdateChecks::setFirmwareButton(bool enabled, const QString &label)
{
    SettingDialog *preferences = m_window->preferences().existingDialog();
    if (!preferences)
        return;
    preferences->setHwBtnState(enabled);
    if (!label.isEmpty())
        preferences->setHwBtnText(label);
}

void UpdateChecks::showFirmwareMessage(const QString &text)
{
    setFirmwareButton(true);
    m_window->showMessageBox(text, false);
}

void UpdateChecks::checkBinForUpdates_Bin(const QString &version)
{
    if (version.isEmpty())
        return;
    // Until the check is told or its package has gone to the deck.
    setFirmwareButton(false);
    m_firmwareCheckVersion = version;
    m_firmwareCheckSerial = m_window->currentDeviceSerial();
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("pid"), QStringLiteral("q310"));
    query.addQueryItem(QStringLiteral("ver"), version);
    query.addQueryItem(QStringLiteral("lang"), TaveloDeck::webLanguage(uiLanguageCode()));
    QNetworkReply *reply = m_window->updateService().check(QStringLiteral("/deck/firmware"), query);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleBinUpdateCheckResponse_Bin(reply); });
}

void UpdateChecks::handleBinUpdateCheckResponse_Bin(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit m_window->firmwareUpdateMessage(updateCheckFailure(reply));
        return;
    }
    const QByteArray body = reply->readAll();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        qCWarning(lcDeviceIo).noquote() << "Firmware check answer is not JSON:"
                                          << LogRedaction::redact(HttpDoor::logPrefix(body, UpdateService::kLoggedAnswerBytes));
        emit m_window->firmwareUpdateMessage(updateFailureText(UpdateServiceUnreadable));
        return;
    }
    UpdateService::logAnswer(body);
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("succ")).toBool()) {
        qCWarning(lcDeviceIo) << "Update service refused the firmware check:"
                              << object.value(QStringLiteral("message")).toString();
        emit m_window->firmwareUpdateMessage(updateFailureText(UpdateServiceRefused));
        return;
    }
    // Nothing to evaluate is no answer: the user is told, and may ask again.
    if (!object.value(QStringLiteral("data")).isObject()) {
        qCWarning(lcDeviceIo) << "Firmware check answer without data";
        emit m_window->firmwareUpdateMessage(updateFailureText(UpdateServiceUnreadable));
        return;
    }
    const QJsonObject data = object.value(QStringLiteral("data")).toObject();
    if (data.contains(QStringLiteral("needUpdate")) && !data.value(QStringLiteral("needUpdate")).toBool()) {
        emit m_window->firmwareUpdateMessage(TaveloDeck::tr("已是最新版本，不需要更新"));
        return;
    }
    // The service may answer for another variant or an older build: a deck is never downgraded.
    const QString offered = data.value(QStringLiteral("version")).toString();
    if (Common::compareVersionString(m_firmwareCheckVersion, offered) != Common::VersionLower) {
        qCWarning(lcDeviceIo) << "Firmware" << offered << "is not newer than" << m_firmwareCheckVersion
                              << "; not installed";
        emit m_window->firmwareUpdateMessage(TaveloDeck::tr("已是最新版本，不需要更新"));
        return;
    }
    CheckedDownload::Expected expected;
    expected.size = CheckedDownload::sizeFromJson(data.value(QStringLiteral("size")).toVariant());
    expected.md5 = data.value(QStringLiteral("md5")).toString();
    if (expected.size < 0) {
        qCWarning(lcDeviceIo) << "Firmware reply without a valid size; not downloaded";
        emit m_window->firmwareUpdateMessage(updateFailureText(UpdateServiceUnreadable));
        return;
    }
    // The preferences' firmware button fetches the package: it shows the download under way,
    // and only a package of the announced size and MD5 goes on to the deck it was fetched for,
    // with the upgrade notice. A download that fails is told here.
    SettingDialog *preferences = m_window->preferences().existingDialog();
    if (!preferences) {
        qCWarning(lcDeviceIo) << "Firmware download not started: no preferences dialog";
        emit m_window->firmwareUpdateMessage(updateFailureText(UpdateDownloadFailed));
        return;
    }
    const QString folder = QDir(DataPaths::dataRoot()).filePath(QStringLiteral("Version/hw_bin"));
    preferences->setDownloadPathBin(data.value(QStringLiteral("downloadUrl")).toString(), folder, expected.size,
                                    expected.md5, m_firmwareCheckSerial);
    DownloadFileHttp *download = preferences->downloader();
    if (!download->isDownloading()) {
        emit m_window->firmwareUpdateMessage(updateFailureText(UpdateDownloadFailed));
        return;
    }
    connect(
        download, &DownloadFileHttp::downloadFinished, this,
        [this](const QString &path, bool ok) {
            if (!ok || path.isEmpty())
                emit m_window->firmwareUpdateMessage(updateFailureText(UpdateDownloadFailed));
        },
        Qt::SingleShotConnection);
}

void UpdateChecks::checkForUpdates(const QString &version, bool silent)
{
    qCInfo(lcDeviceIo) << "checkForUpdates" << ". current version = " << version;
    if (version.isEmpty())
        return;
    if (m_appUpdateCheck) {
        qCInfo(lcDeviceIo) << "An update check is already under way; no other is started";
        if (!silent && m_appUpdateCheckSilent) {
            m_appUpdateCheckSilent = false;
            showUpdateCheckUnderWay(true);
        }
        return;
    }
    m_appUpdateCheckSilent = silent;
    // The button comes back once the reply has been presented.
    if (!silent)
        showUpdateCheckUnderWay(true);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("os"), QStringLiteral("Mac"));
    query.addQueryItem(QStringLiteral("ver"), version);
    query.addQueryItem(QStringLiteral("lang"), TaveloDeck::webLanguage(uiLanguageCode()));
    query.addQueryItem(QStringLiteral("cpu"), kCpu);
    QNetworkReply *reply = m_window->updateService().check(QStringLiteral("/deck/software"), query);
    connect(reply, &QNetworkReply::finished, this, [this, reply, silent] { handleUpdateCheckResponse(reply, silent); });
    m_appUpdateCheck = reply;
}

void UpdateChecks::showUpdateCheckUnderWay(bool underWay)
{
    if (SettingDialog *preferences = m_window->preferences().existingDialog())
        preferences->setSwBtnState(!underWay);
    if (SettingsPort *settings = m_window->deviceViewPorts().settings)
        settings->setUpdateCheckActive(underWay);
}

void UpdateChecks::OnSetUpdateBin()
{
    if (SettingDialog *preferences = m_window->preferences().existingDialog())
        checkBinForUpdates_Bin(preferences->getVersionBin());
}

void UpdateChecks::handleUpdateCheckResponse(QNetworkReply *reply, bool silent)
{
    if (!reply)
        return;
    reply->deleteLater();
    if (reply == m_appUpdateCheck) {
        m_appUpdateCheck = nullptr;
        // A click while it ran made it the user's.
        silent = m_appUpdateCheckSilent;
    }
    const auto enableButton = [this, silent] {
        if (!silent)
            showUpdateCheckUnderWay(false);
    };
    // A dialog that is open may be running its own event loop or a download: it is never torn
    // down under the user. It comes to the front and this reply is dropped.
    if (m_updateDialog && m_updateDialog->isVisible()) {
        qCInfo(lcDeviceIo) << "Update dialog already open; update check reply dropped";
        m_updateDialog->raise();
        m_updateDialog->activateWindow();
        enableButton();
        return;
    }

    enum { UpToDate, Offered, Failed } outcome = Failed;
    QString errorText;
    if (reply->error() != QNetworkReply::NoError) {
        errorText = updateCheckFailure(reply);
    } else {
        const QByteArray body = reply->readAll();
        const QJsonDocument document = QJsonDocument::fromJson(body);
        UpdateService::logAnswer(body);
        const QJsonObject object = document.object();
        const QJsonValue data = object.value(QStringLiteral("data"));
        if (document.isNull()) {
            errorText = updateFailureText(UpdateServiceUnreadable);
        } else if (object.value(QStringLiteral("succ")) != QJsonValue(true)) {
            qCWarning(lcDeviceIo) << "Update service refused the check:" << object.value(QStringLiteral("message")).toString();
            errorText = updateFailureText(UpdateServiceRefused);
        } else if (!data.isObject()) {
            errorText = updateFailureText(UpdateServiceUnreadable);
        } else if (data.toObject().value(QStringLiteral("needUpdate")) != QJsonValue(true)) {
            outcome = UpToDate;
        } else {
            outcome = Offered;
            offerApplicationUpdate(data.toObject(), silent);
        }
    }

    if (!silent) {
        if (outcome == UpToDate)
            m_window->showMessageBox(TaveloDeck::tr("已是最新版本，不需要更新"), false);
        else if (outcome == Failed)
            m_window->showMessageBox(errorText, false);
    }
    enableButton();
}

QString UpdateChecks::updateCheckFailure(const QNetworkReply *reply)
{
    if (HttpDoor::isOverLimit(reply)) {
        qCWarning(lcDeviceIo) << "检查更新时出错: answer larger than" << HttpDoor::kMaxServiceAnswerBytes << "bytes";
        return updateFailureText(UpdateServiceUnreadable);
    }
    qCWarning(lcDeviceIo) << "检查更新时出错:" << reply->errorString();
    return updateFailureText(UpdateServiceUnreachable, ReplyFailure::of(reply));
}

QString UpdateChecks::updateFailureText(UpdateFailure failure, const ReplyFailure &cause)
{
    // The service's own wording and the network error stay in the log: the user is told what
    // failed and what to do about it.
    switch (failure) {
    case UpdateServiceUnreachable:
        if (cause.isFailure())
            return TaveloDeck::tr("无法检查更新：%1。请稍后再试。").arg(cause.text());
        return TaveloDeck::tr("无法连接更新服务。请检查网络连接后重试。");
    case UpdateServiceRefused:
        return TaveloDeck::tr("更新服务暂时无法检查更新。请稍后再试。");
    case UpdateServiceUnreadable:
        break;
    case UpdateDownloadFailed:
        return TaveloDeck::tr("无法下载更新。请检查网络连接后重试。");
    }
    return TaveloDeck::tr("更新服务没有返回更新信息。请稍后再试。");
}

void UpdateChecks::offerApplicationUpdate(const QJsonObject &data, bool silent)
{
    const QString version = data.value(QStringLiteral("version")).toString();
    const QJsonValue versionUrl = data.value(QStringLiteral("versionUrl"));
    const QString downloadUrl = data.value(QStringLiteral("downloadUrl")).toString();
    const int priority = data.value(QStringLiteral("priority")).toInt(2);
    const qint64 size = CheckedDownload::sizeFromJson(data.value(QStringLiteral("size")).toVariant());
    const QString md5 = data.value(QStringLiteral("md5")).toString();

    if (m_updateDialog) {
        // Hidden, so not inside its own event loop: safe to let it go. A dialog installed from
        // outside belongs to its installer.
        if (qobject_cast<updatedlg *>(m_updateDialog))
            m_updateDialog->deleteLater();
        m_updateDialog = nullptr;
    }
    if (priority != 1 && silent) {
        const QString skipped =
            QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck")).value(updatedlg::skipVersionsKey()).toString();
        qCInfo(lcDeviceIo) << "Check SkipVersions:" << skipped;
        if (!skipped.isEmpty() && skipped.split(QLatin1Char(',')).contains(version))
            return;
    }

    auto *dialog = new updatedlg;
    dialog->setObjectName(QStringLiteral("updatedlg"));
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    m_updateDialog = dialog;
    dialog->setContext(version, QString::fromLatin1(AppContext::kAppVersion));
    dialog->setForceUpdate(priority == 1);
    if (versionUrl.isString() && !versionUrl.toString().isEmpty())
        dialog->setUrl(versionUrl.toString());
    dialog->setDownloadPath(downloadUrl);
    dialog->setSavePath(QDir(DataPaths::dataRoot()).filePath(QStringLiteral("Version/sw_app")));
    // A package is opened only when it matches what the service announced; a reply without an
    // MD5 is fetched only over https, under a size cap.
    dialog->setExpectedPackage(size, md5);
    if (m_updateDialogSetup)
        m_updateDialogSetup(dialog);
    connect(dialog, &updatedlg::closeDialog, this, [this, silent] {
        SettingDialog *preferences = m_window->preferences().existingDialog();
        if (!silent && preferences)
            preferences->setSwBtnState(true);
    });
    emit m_window->applicationUpdateAvailable(data, silent);
    dialog->show();
}
