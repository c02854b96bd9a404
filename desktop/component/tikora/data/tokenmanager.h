#pragma once

#include "cloudrecords.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

class QTimer;

// One remembered access token: its lifetime in seconds from the moment it was stored.
struct TokenInfo
{
    QString token;
    qint64 expireIn = 0;
    QDateTime obtainedAt;

    bool isValid(const QDateTime& now = QDateTime::currentDateTime()) const;
    qint64 remainingSeconds(const QDateTime& now = QDateTime::currentDateTime()) const;
};

// Remembers per key (the token text) when a token was seen and how long it lasts, and reports
// tokenExpired once when its time is up. A lifetime longer than one timer can wait (about 24.8
// days) is covered by waiting in steps and asking the clock again at each step.
class TokenManager : public QObject
{
    Q_OBJECT
public:
    struct Clock
    {
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        // The longest single wait before the clock is asked again.
        qint64 maxWaitMs = 2147483647;
    };

    explicit TokenManager(QObject* parent = nullptr);
    TokenManager(const Clock& clock, QObject* parent = nullptr);
    ~TokenManager() override;

    bool checkToken(const QString& key, qint64 expireIn);
    bool contains(const QString& key) const;
    bool isTokenValid(const QString& key) const;
    qint64 remainingSeconds(const QString& key) const;
    int removeToken(const QString& key);
    void clear();

signals:
    void tokenExpired(const QString& key);
    void tokenInfoReceived(const QString& key, const TokenRemoteInfo& info);
    void tokenInfoFetchFailed(const QString& key, const QString& errorMsg);

public slots:
    void onWeiboTokenInfoReceived(const QString& key, const TokenRemoteInfo& info);

private slots:
    void onTimeout();

private:
    void startTimer(const QString& key, qint64 expireIn);
    void stopTimer(const QString& key);
    void arm(QTimer* timer, const QString& key);

    Clock m_clock;
    QMap<QString, TokenInfo> m_tokens;
    QMap<QString, QTimer*> m_timers;
};
