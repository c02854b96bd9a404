#include "singleclickworker.h"

#include "actionmanagerlog.h"

#include <QDateTime>
#include <QTimer>

namespace {

void printDebugInfo(const QObject *object, const char *function)
{
    qCDebug(lcActionEngine).noquote() << QStringLiteral("[Class:%1][Func:%2][Time:%3]")
                                             .arg(QString::fromLatin1(object ? object->metaObject()->className()
                                                                             : "Global"),
                                                  QString::fromLatin1(function),
                                                  QDateTime::currentDateTime().toString(QStringLiteral("hh:mm:ss.zzz")));
}

} // namespace

SingleClickWorker::SingleClickWorker(QString hotkey)
    : IHotkeyWorker(std::move(hotkey))
{
}

void SingleClickWorker::onStart()
{
    printDebugInfo(this, "onStart");
    KeyDown();
    m_releaseTimer = new QTimer(this);
    connect(m_releaseTimer, &QTimer::timeout, this, &IHotkeyWorker::stop);
    m_releaseTimer->setSingleShot(true);
    m_releaseTimer->start(kHoldMs);
}

void SingleClickWorker::onStop()
{
    printDebugInfo(this, "onStop");
    KeyUp();
    if (m_releaseTimer) {
        m_releaseTimer->stop();
        m_releaseTimer->deleteLater();
        m_releaseTimer = nullptr;
    }
}
