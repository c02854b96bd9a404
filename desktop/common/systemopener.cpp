#include "systemopener.h"

#include "commonlog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace {
SystemOpener::FailurePort &failurePort()
{
    static SystemOpener::FailurePort port;
    return port;
}

void reportFailure(const QUrl &url, const QString &why)
{
    qCWarning(lcCommon) << "The system could not open" << url.toDisplayString() << why;
    if (failurePort())
        failurePort()(url);
}

// Set by the handler below when it could not even start the opener.
bool g_failedAtOnce = false;

// Qt hands a URL to xdg-open detached and counts it opened once xdg-open started, so a URL that no
// program handles ends in silence. This handler, registered with Qt's URL handlers while the
// window listens for failures, runs xdg-open as a child instead and reads its exit status when it
// ends, without waiting for it in the GUI thread. Handlers set later (for a scheme of the
// program's own) still take their URLs.
class XdgOpener : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~XdgOpener() override
    {
        // Gone with the application: Qt's table of handlers must not keep it.
        for (const QString &scheme : schemes())
            QDesktopServices::unsetUrlHandler(scheme);
    }
    static QStringList schemes()
    {
        return {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("file"), QStringLiteral("mailto")};
    }

public slots:
    void open(const QUrl &url)
    {
        const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
        if (opener.isEmpty()) {
            g_failedAtOnce = true;
            reportFailure(url, QStringLiteral("(xdg-open is missing)"));
            return;
        }
        auto *process = new QProcess(this);
        process->setProgram(opener);
        process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setStandardOutputFile(QProcess::nullDevice());
        connect(process, &QProcess::finished, process, [process, url](int exitCode, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || exitCode != 0)
                reportFailure(url, QStringLiteral("(xdg-open ended with %1: no program handles it)").arg(exitCode));
            process->deleteLater();
        });
        connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            reportFailure(url, QStringLiteral("(xdg-open could not start)"));
            process->deleteLater();
        });
        process->start();
    }
};

void registerOpener()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    static QPointer<XdgOpener> opener;
    if (opener || !QCoreApplication::instance())
        return;
    opener = new XdgOpener(QCoreApplication::instance());
    for (const QString &scheme : XdgOpener::schemes())
        QDesktopServices::setUrlHandler(scheme, opener, "open");
#endif
}
}

bool SystemOpener::open(const QUrl &url)
{
    g_failedAtOnce = false;
    if (!QDesktopServices::openUrl(url)) {
        reportFailure(url, QStringLiteral("(no program handles it, or xdg-open is missing)"));
        return false;
    }
    return !g_failedAtOnce;
}

void SystemOpener::setFailurePort(FailurePort port)
{
    if (port)
        registerOpener();
    failurePort() = std::move(port);
}

#include "systemopener.moc"
