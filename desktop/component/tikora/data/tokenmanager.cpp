/*
 * Keeps token lifetimes and the timers that end them in two maps under the same key. checkToken
 * stores the entry before starting the timer, because arm reads the lifetime back from the map. A
 * timeout either arms the same timer again or reports the expiry and drops both entries. The maps
 * have no lock, so calls belong in the object's own thread.
 */
#include "tokenmanager.h"

#include <QTimer>

#include <algorithm>

bool TokenInfo::isValid(const QDateTime& now) const
{
    if (token.isEmpty())
        return false;
    // The end itself counts as expired: with expireIn 60, a token is valid after 59 s but not
    // after 60 s.
    return now < obtainedAt.addSecs(expireIn);
}

qint64 TokenInfo::remainingSeconds(const QDateTime& now) const
{
    if (!obtainedAt.isValid())
        return 0;
    return now.secsTo(obtainedAt.addSecs(expireIn));
}

TokenManager::TokenManager(QObject* parent)
    : TokenManager(Clock(), parent)
{
}

TokenManager::TokenManager(const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
{
}

TokenManager::~TokenManager()
{
    clear();
}

bool TokenManager::checkToken(const QString& key, qint64 expireIn)
{
    if (key.isEmpty())
        return false;
    m_tokens.insert(key, TokenInfo{key, expireIn, m_clock.now()});
    startTimer(key, expireIn);
    // An expired key keeps a default entry: it is known, and known to be invalid, so that its
    // facts are not asked for again.
    return m_tokens[key].isValid(m_clock.now());
}

bool TokenManager::contains(const QString& key) const
{
    return m_tokens.contains(key);
}

bool TokenManager::isTokenValid(const QString& key) const
{
    const auto it = m_tokens.constFind(key);
    return it != m_tokens.cend() && it->isValid(m_clock.now());
}

qint64 TokenManager::remainingSeconds(const QString& key) const
{
    const auto it = m_tokens.constFind(key);
    // -1 means the key is unknown, 0 that it is known but its time is up.
    if (it == m_tokens.cend())
        return -1;
    return std::max<qint64>(0, it->remainingSeconds(m_clock.now()));
}

int TokenManager::removeToken(const QString& key)
{
    stopTimer(key);
    return int(m_tokens.remove(key));
}

void TokenManager::clear()
{
    // Forgets everything without emitting tokenExpired.
    for (QTimer* timer : std::as_const(m_timers)) {
        timer->stop();
        delete timer;
    }
    m_timers.clear();
    m_tokens.clear();
}

void TokenManager::onWeiboTokenInfoReceived(const QString& key, const TokenRemoteInfo& info)
{
    // Stored before the signal goes out, so receivers can already query the key. Invalid info is
    // passed on but not stored.
    if (info.isValid)
        checkToken(key, info.expireIn);
    emit tokenInfoReceived(key, info);
}

void TokenManager::startTimer(const QString& key, qint64 expireIn)
{
    stopTimer(key);
    if (expireIn <= 0) {
        emit tokenExpired(key);
        m_tokens.remove(key);
        return;
    }
    auto* timer = new QTimer(this);
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);
    connect(timer, &QTimer::timeout, this, &TokenManager::onTimeout);
    m_timers.insert(key, timer);
    arm(timer, key);
}

void TokenManager::arm(QTimer* timer, const QString& key)
{
    const TokenInfo& info = m_tokens[key];
    const qint64 remainingMs = std::max<qint64>(0, m_clock.now().msecsTo(info.obtainedAt.addSecs(info.expireIn)));
    // Capped to fit the timer's int. With the default maxWaitMs, 30 days (2592000000 ms) waits
    // 2147483647 ms first, then the remaining 444516353 ms.
    timer->start(int(std::min<qint64>({remainingMs, m_clock.maxWaitMs, 2147483647})));
}

void TokenManager::stopTimer(const QString& key)
{
    QTimer* timer = m_timers.take(key);
    if (timer) {
        timer->stop();
        // Deleted later because onTimeout gets here while this timer is still emitting its signal.
        timer->deleteLater();
    }
}

void TokenManager::onTimeout()
{
    auto* timer = qobject_cast<QTimer*>(sender());
    if (!timer)
        return;
    for (auto it = m_timers.cbegin(); it != m_timers.cend(); ++it) {
        if (it.value() != timer)
            continue;
        // A copy, since stopTimer removes the map entry the iterator points to.
        const QString key = it.key();
        const auto token = m_tokens.constFind(key);
        // A long lifetime is waited for in steps: until the clock reaches the end, wait again.
        if (token != m_tokens.cend() && token->isValid(m_clock.now())) {
            arm(timer, key);
            return;
        }
        emit tokenExpired(key);
        stopTimer(key);
        m_tokens.remove(key);
        return;
    }
}
