#include "systemopener.h"

#include "commonlog.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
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
}

bool SystemOpener::open(const QUrl &url)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt hands the URL to xdg-open detached and counts it opened once xdg-open started; a URL
    // that no program handles would end in silence. xdg-open runs here as a child instead, and
    // its exit status is read when it ends, without waiting for it in the GUI thread.
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty()) {
        reportFailure(url, QStringLiteral("(xdg-open is missing)"));
        return false;
    }
    auto *process = new QProcess(QCoreApplication::instance());
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process, [process, url](int exitCode, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || exitCode != 0)
            reportFailure(url, QStringLiteral("(xdg-open ended with %1: no program handles it)").arg(exitCode));
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, url](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        reportFailure(url, QStringLiteral("(xdg-open could not start)"));
        process->deleteLater();
    });
    process->start();
    return true;
#else
    if (QDesktopServices::openUrl(url))
        return true;
    reportFailure(url, QStringLiteral("(no program handles it)"));
    return false;
#endif
}

void SystemOpener::setFailurePort(FailurePort port)
{
    failurePort() = std::move(port);
}
