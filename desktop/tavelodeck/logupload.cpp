// The log upload: the record of software, deck and system that goes with the logs, the upload on
// the uploader's thread, and its outcome.
#include "logupload.h"
#include "tavelodeck.h"

#include "deviceiolog.h"

#include <loguploaderthread.h>
#include <settingdialog.h>

#include <QFile>
#include <QOperatingSystemVersion>
#include <QSysInfo>

LogUpload::LogUpload(TaveloDeck *window) : m_window(window) {}

void LogUpload::init()
{
    m_logUploader = new LogUploaderThread(m_window);
    // With this object as the receiver, a signal emitted on the worker thread is queued to this
    // object's own thread, where the handler may touch widgets.
    connect(m_logUploader, &LogUploaderThread::uploadFinished, this, &LogUpload::onUploadFinished);
}

QJsonObject LogUpload::getSwInfo() const
{
    const QOperatingSystemVersion os = QOperatingSystemVersion::current();
    const QJsonObject deck{{QStringLiteral("sn"), m_window->deckReports().deckSerial()},
                           {QStringLiteral("pid"), QStringLiteral("Q310")},
                           {QStringLiteral("softwareVersion"), QString::fromLatin1(AppContext::kAppVersion)},
                           {QStringLiteral("firmwareVersion"), m_window->deckReports().deckFirmwareVersion()}};
    const QJsonObject system{
        {QStringLiteral("os"),
         os.name() + QStringLiteral("%1.%2.%3").arg(os.majorVersion()).arg(os.minorVersion()).arg(os.microVersion())},
        {QStringLiteral("cpu"), QSysInfo::currentCpuArchitecture()}};
    // Phone and email are sent as empty strings, so the record keeps both keys but carries no
    // contact data.
    const QJsonObject user{{QStringLiteral("phone"), QString()}, {QStringLiteral("email"), QString()}};
    return QJsonObject{{QStringLiteral("manual"), true},
                       {QStringLiteral("deck"), deck},
                       {QStringLiteral("system"), system},
                       {QStringLiteral("user"), user}};
}

bool LogUpload::IsSaturday()
{
    return QDate::currentDate().dayOfWeek() == Qt::Saturday;
}

QDate LogUpload::readFlagDate() const
{
    QFile file(m_flagDateFile);
    if (m_flagDateFile.isEmpty() || !file.open(QIODevice::ReadOnly))
        return QDate();
    // Trimming lets a trailing newline pass. Text that is not an ISO date gives an invalid QDate,
    // the same result as a missing file, so callers need to test isValid().
    return QDate::fromString(QString::fromUtf8(file.readAll()).trimmed(), Qt::ISODate);
}

void LogUpload::writeFlagDate(const QDate &date)
{
    QFile file(m_flagDateFile);
    if (m_flagDateFile.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    file.write(date.toString(Qt::ISODate).toUtf8());
}

void LogUpload::setSslCertificate(QNetworkRequest &request)
{
    // Requests keep the platform's certificate verification.
    Q_UNUSED(request)
}

void LogUpload::shutdown()
{
    if (!m_logUploader)
        return;
    // The order matters here: disconnecting first keeps a result emitted during the wind-down from
    // being passed on, and wait() must return before the delete because destroying a running
    // QThread aborts the program. quit() only ends an event loop, so wait() blocks for as long as
    // the thread's run() still has work.
    m_logUploader->disconnect(this);
    m_logUploader->quit();
    m_logUploader->wait();
    delete m_logUploader;
    // The null pointer makes a second shutdown() do nothing and turns later upload requests into
    // an early return.
    m_logUploader = nullptr;
}

void LogUpload::onLogUploader()
{
    if (!m_logUploader)
        return;
    // One upload at a time; the running one reports as usual.
    if (m_logUploader->isRunning()) {
        qCInfo(lcDeviceIo) << "Log upload already running; request ignored";
        return;
    }
    // The origin supplies scheme and host, while setPath() and setQuery() replace any path or
    // query it had, which gives <origin>/deck/uploadLogs?ver=<kAppVersion>.
    QUrl url(m_window->updateService().origin());
    url.setPath(QStringLiteral("/deck/uploadLogs"));
    url.setQuery(QStringLiteral("ver=%1").arg(QString::fromLatin1(AppContext::kAppVersion)));
    // The record is gathered here, on the calling thread, before start() launches the worker, so
    // the worker need not read the window's state for it.
    m_logUploader->startUpload(getSwInfo(), url.toString(), 0);
    m_logUploader->start();
}

void LogUpload::onUploadFinished(bool success)
{
    // Both views are optional and are told on success and failure alike; only a failure also
    // raises a toast, with 3000 as its duration argument.
    if (SettingDialog *preferences = m_window->preferences().existingDialog())
        preferences->setUpLogBtnState(true);
    if (SettingsPort *settings = m_window->deviceViewPorts().settings)
        settings->onLogUploadFinished();
    qCInfo(lcDeviceIo) << (success ? "Log uploaded successfully." : "Failed to upload log.");
    if (!success)
        m_window->plugins().onPopToast(TaveloDeck::tr("日志上传失败，请检查网络连接后重试。"), 3000);
}
