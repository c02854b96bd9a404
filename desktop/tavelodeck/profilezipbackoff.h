#pragma once

#include <QByteArray>
#include <QHash>
#include <QPixmap>
#include <QString>

// Delays between attempts at a failing page package, per key: 1, 2, 5, 10, then 30 s.
class ProfileZipBackoff
{
public:
    bool canAttempt(const QString& key, qint64 nowMs) const;
    // Records a failure and returns the delay before the next attempt.
    qint64 recordFailure(const QString& key, qint64 nowMs);
    void recordSuccess(const QString& key) { m_states.remove(key); }
    void clear(const QString& key) { m_states.remove(key); }

private:
    struct State
    {
        int failures = 0;
        qint64 nextAttemptMs = 0;
    };
    QHash<QString, State> m_states;
};

// Image helpers of the key packages.
QPixmap byteArrayToPixmap(const QByteArray& bmp);
// The base64 JPEG data an SVG embeds in its first <image href="...;base64,...">; empty without.
QByteArray extractJpegBase64FromSvg(const QByteArray& svg);
// Base64 image data, a data URL, or an SVG data URL (drawn over its embedded JPEG).
QPixmap stringToPixmap(const QString& text);
