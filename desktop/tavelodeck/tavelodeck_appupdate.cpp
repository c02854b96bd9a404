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
