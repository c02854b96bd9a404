// Update checks of the main window: deck firmware offered by the update service is downloaded,
// verified against the announced size and MD5, and queued for the deck only when it is newer than
// what the deck runs; the application check hands its answer to the shell.
#include "tavelodeck.h"

#include "deviceiolog.h"
#include "dialogtoast.h"

#include <checkeddownload.h>
#include <common.h>
#include <datapaths.h>
#include <decktypes.h>
#include <httpdoor.h>
#include <logredaction.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrlQuery>
#include <settingdialog.h>

namespace {
const QString kCpu = QStringLiteral("x86_64");

QString uiLanguageCode()
{
    return QLocale().name();
}

// File name for a downloaded package: the last part of the URL's path, never a path of its own.
QString packageFileName(const QUrl &url)
{
    const QString name = QFileInfo(url.path()).fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") || name.startsWith(QLatin1Char('.')))
        return QStringLiteral("firmware.bin");
    return name;
}
}  // namespace

QString TaveloDeck::webLanguage(const QString &code)
{
    return LOCALE_FORMAT_MAP.value(code, QStringLiteral("en-US"));
}

void TaveloDeck::checkBinForUpdates_Bin(const QString &version)
{
    if (version.isEmpty())
        return;
    m_firmwareCheckVersion = version;
    m_firmwareCheckSerial = mCurrentDeviceSN;
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("pid"), QStringLiteral("q310"));
    query.addQueryItem(QStringLiteral("ver"), version);
    query.addQueryItem(QStringLiteral("lang"), webLanguage(uiLanguageCode()));
    QNetworkReply *reply = m_updateService.check(QStringLiteral("/deck/firmware"), query);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { handleBinUpdateCheckResponse_Bin(reply); });
}

void TaveloDeck::handleBinUpdateCheckResponse_Bin(QNetworkReply *reply)
{
    if (!reply)
        return;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        emit firmwareUpdateMessage(updateCheckFailure(reply));
        return;
    }
    const QByteArray body = reply->readAll();
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (!document.isObject()) {
        qCWarning(lcDeviceIo).noquote() << "Firmware check answer is not JSON:"
                                          << LogRedaction::redact(HttpDoor::logPrefix(body, UpdateService::kLoggedAnswerBytes));
        emit firmwareUpdateMessage(updateFailureText(UpdateServiceUnreadable));
        return;
    }
    UpdateService::logAnswer(body);
    const QJsonObject object = document.object();
    if (!object.value(QStringLiteral("succ")).toBool()) {
        qCWarning(lcDeviceIo) << "Update service refused the firmware check:"
                              << object.value(QStringLiteral("message")).toString();
        emit firmwareUpdateMessage(updateFailureText(UpdateServiceRefused));
        return;
    }
    if (!object.value(QStringLiteral("data")).isObject())
        return;
    const QJsonObject data = object.value(QStringLiteral("data")).toObject();
    if (data.contains(QStringLiteral("needUpdate")) && !data.value(QStringLiteral("needUpdate")).toBool()) {
        emit firmwareUpdateMessage(tr("已是最新版本，不需要更新"));
        return;
    }
    // The service may answer for another variant or an older build: a deck is never downgraded.
    const QString offered = data.value(QStringLiteral("version")).toString();
    if (Common::compareVersionString(m_firmwareCheckVersion, offered) != Common::VersionLower) {
        qCWarning(lcDeviceIo) << "Firmware" << offered << "is not newer than" << m_firmwareCheckVersion
                              << "; not installed";
        emit firmwareUpdateMessage(tr("已是最新版本，不需要更新"));
        return;
    }
    CheckedDownload::Expected expected;
    expected.size = CheckedDownload::sizeFromJson(data.value(QStringLiteral("size")).toVariant());
    expected.md5 = data.value(QStringLiteral("md5")).toString();
    if (expected.size < 0) {
        qCWarning(lcDeviceIo) << "Firmware reply without a valid size; not downloaded";
        emit firmwareUpdateMessage(updateFailureText(UpdateServiceUnreadable));
        return;
    }
    const QUrl url(data.value(QStringLiteral("downloadUrl")).toString());
    const QString target = QDir(DataPaths::dataRoot()).filePath(QStringLiteral("Version/hw_bin/") + packageFileName(url));
    delete m_firmwareDownload;
    m_firmwareDownload = new CheckedDownload(m_updateService.network(), this);
    const QString serial = m_firmwareCheckSerial;
    connect(m_firmwareDownload, &CheckedDownload::finished, this,
            [this, serial](bool ok, const QString &path, const QString &error) {
                if (!ok) {
                    qCWarning(lcDeviceIo) << "Firmware download failed:" << error;
                    emit firmwareUpdateMessage(updateFailureText(UpdateDownloadFailed));
                    return;
                }
                emit firmwarePackageReady(path, serial);
                OnSendUpdateBin(path, serial);
            });
    if (!m_firmwareDownload->start(url, target, expected)) {
        qCWarning(lcDeviceIo) << "Firmware download not started:" << m_firmwareDownload->errorString();
        emit firmwareUpdateMessage(updateFailureText(UpdateDownloadFailed));
    }
}

void TaveloDeck::checkForUpdates(const QString &version, bool silent)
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
    query.addQueryItem(QStringLiteral("lang"), webLanguage(uiLanguageCode()));
    query.addQueryItem(QStringLiteral("cpu"), kCpu);
    QNetworkReply *reply = m_updateService.check(QStringLiteral("/deck/software"), query);
    connect(reply, &QNetworkReply::finished, this, [this, reply, silent] { handleUpdateCheckResponse(reply, silent); });
    m_appUpdateCheck = reply;
}

void TaveloDeck::showUpdateCheckUnderWay(bool underWay)
{
    if (m_preferences)
        m_preferences->setSwBtnState(!underWay);
    if (m_viewPorts.settings)
        m_viewPorts.settings->setUpdateCheckActive(underWay);
}

void TaveloDeck::OnSetUpdateBin()
{
    if (m_preferences)
        checkBinForUpdates_Bin(m_preferences->getVersionBin());
}

void TaveloDeck::onUpdateFirmwareToast()
{
    auto *dialog = new DialogToast(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(tr("更新固件"));
    dialog->setDuration(30);
    dialog->setClosable(false);
    dialog->setDes(tr("正在为当前设备升级固件，本次升级约30秒左右，过程中：") + QLatin1Char('\n') + tr("• 严禁拔除USB连接线")
                   + QLatin1Char('\n') + tr("• 禁止电脑进入睡眠模式") + QLatin1Char('\n') + tr("• 避免使用设备按钮"));
    connect(dialog, &DialogToast::progressFinished, this, [this] {
        qCInfo(lcDeviceIo) << "升级完成 SN:" << mCurrentDeviceSN;
        SendCurrentPageZip(mCurrentDeviceSN);
    });
    connect(dialog, &QDialog::finished, this, [this] { m_firmwareUpdateStarted = false; });
    dialog->open();
}
