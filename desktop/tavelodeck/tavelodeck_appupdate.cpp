// The application's own update: the update service's reply is evaluated into up to date, a new
// version (offered in the update dialog, whose package is opened only after its size and MD5
// matched) or an error; the software record that accompanies log uploads; the log upload itself;
// and the relauncher.
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <checkeddownload.h>
#include <confirmdialogimpl.h>
#include <datapaths.h>
#include <httpdoor.h>
#include <logredaction.h>
#include <loguploaderthread.h>
#include <modaldialogrunner.h>
#include <serviceorigin.h>
#include <settingdialog.h>
#include <settingsstore.h>
#include <updatedlg.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QOperatingSystemVersion>
#include <QSettings>
#include <QSysInfo>

void TaveloDeck::handleUpdateCheckResponse(QNetworkReply *reply, bool silent)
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
            showMessageBox(tr("已是最新版本，不需要更新"), false);
        else if (outcome == Failed)
            showMessageBox(errorText, false);
    }
    enableButton();
}

QString TaveloDeck::updateCheckFailure(const QNetworkReply *reply)
{
    if (HttpDoor::isOverLimit(reply)) {
        qCWarning(lcDeviceIo) << "检查更新时出错: answer larger than" << HttpDoor::kMaxServiceAnswerBytes << "bytes";
        return updateFailureText(UpdateServiceUnreadable);
    }
    qCWarning(lcDeviceIo) << "检查更新时出错:" << reply->errorString();
    return updateFailureText(UpdateServiceUnreachable, ReplyFailure::of(reply));
}

QString TaveloDeck::updateFailureText(UpdateFailure failure, const ReplyFailure &cause)
{
    // The service's own wording and the network error stay in the log: the user is told what
    // failed and what to do about it.
    switch (failure) {
    case UpdateServiceUnreachable:
        if (cause.isFailure())
            return tr("无法检查更新：%1。请稍后再试。").arg(cause.text());
        return tr("无法连接更新服务。请检查网络连接后重试。");
    case UpdateServiceRefused:
        return tr("更新服务暂时无法检查更新。请稍后再试。");
    case UpdateServiceUnreadable:
        break;
    case UpdateDownloadFailed:
        return tr("无法下载更新。请检查网络连接后重试。");
    }
    return tr("更新服务没有返回更新信息。请稍后再试。");
}

void TaveloDeck::offerApplicationUpdate(const QJsonObject &data, bool silent)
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
        if (!silent && m_preferences)
            m_preferences->setSwBtnState(true);
    });
    emit applicationUpdateAvailable(data, silent);
    dialog->show();
}

QJsonObject TaveloDeck::getSwInfo() const
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    const QJsonObject deck{{QStringLiteral("sn"), m_deckReports.deckSerial()},
                           {QStringLiteral("pid"), QStringLiteral("Q310")},
                           {QStringLiteral("softwareVersion"), QString::fromLatin1(AppContext::kAppVersion)},
                           {QStringLiteral("firmwareVersion"), m_deckReports.deckFirmwareVersion()}};
    const QJsonObject system{
        {QStringLiteral("os"),
         os.name() + QStringLiteral("%1.%2.%3").arg(os.majorVersion()).arg(os.minorVersion()).arg(os.microVersion())},
        {QStringLiteral("cpu"), QSysInfo::currentCpuArchitecture()}};
    const QJsonObject user{{QStringLiteral("phone"), QString()}, {QStringLiteral("email"), QString()}};
    return QJsonObject{{QStringLiteral("manual"), true},
                       {QStringLiteral("deck"), deck},
                       {QStringLiteral("system"), system},
                       {QStringLiteral("user"), user}};
}

bool TaveloDeck::showMessageBox(const QString &text, bool withCancel)
{
    ConfirmDialogImpl notice(withCancel ? DialogQuestion : DialogNotice, this);
    notice.setObjectName(QStringLiteral("windowNotice"));
    notice.setContent(text);
    return ModalDialogRunner::run(&notice) == QDialog::Accepted;
}

bool TaveloDeck::IsSaturday()
{
    return QDate::currentDate().dayOfWeek() == Qt::Saturday;
}

QDate TaveloDeck::readFlagDate() const
{
    QFile file(m_flagDateFile);
    if (m_flagDateFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QDate();
    return QDate::fromString(QString::fromUtf8(file.readAll()).trimmed(), Qt::ISODate);
}

void TaveloDeck::writeFlagDate(const QDate &date)
{
    QFile file(m_flagDateFile);
    if (m_flagDateFile.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(date.toString(Qt::ISODate).toUtf8());
}

void TaveloDeck::setSslCertificate(QNetworkRequest &request)
{
    // Requests keep the platform's certificate verification.
    Q_UNUSED(request)
}

void TaveloDeck::initLogUploader()
{
    // The service hosts are settings of the installation; the built-in ones serve otherwise.
    // Read through the one settings store, so the clock module's help links see the same file.
    const auto settings = SettingsStore::open(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
    m_updateService.setOrigin(
        ServiceOrigin::fromSetting(QStringLiteral("UpdateServiceOrigin"),
                                   settings->value(QStringLiteral("UpdateServiceOrigin")).toString(),
                                   QUrl(QString::fromLatin1(UpdateService::kBuiltInOrigin))));
    m_playMenus.setDocsOrigin(ServiceOrigin::fromSetting(QStringLiteral("DocsOrigin"),
                                                         settings->value(QStringLiteral("DocsOrigin")).toString(),
                                                         m_playMenus.docsOrigin()));

    m_logUploader = new LogUploaderThread(this);
    connect(m_logUploader, &LogUploaderThread::uploadFinished, this, &TaveloDeck::onUploadFinished);
}

void TaveloDeck::shutdownLogUploader()
{
    if (!m_logUploader)
        return;
    m_logUploader->disconnect(this);
    m_logUploader->quit();
    m_logUploader->wait();
    delete m_logUploader;
    m_logUploader = nullptr;
}

void TaveloDeck::onLogUploader()
{
    if (!m_logUploader)
        return;
    // One upload at a time; the running one reports as usual.
    if (m_logUploader->isRunning()) {
        qCInfo(lcDeviceIo) << "Log upload already running; request ignored";
        return;
    }
    QUrl url(m_updateService.origin());
    url.setPath(QStringLiteral("/deck/uploadLogs"));
    url.setQuery(QStringLiteral("ver=%1").arg(QString::fromLatin1(AppContext::kAppVersion)));
    m_logUploader->startUpload(getSwInfo(), url.toString(), 0);
    m_logUploader->start();
}
