/*
 * Numbers the requests and lets a zero-delay timer emit only for the newest, so requests 1, 2 and
 * 3 made in one pass emit for 3 alone.
 */
#include "profileswitchpipeline.h"

#include <QTimer>

ProfileSwitchPipeline::ProfileSwitchPipeline(QObject* parent)
    : QObject(parent)
{
}

void ProfileSwitchPipeline::request(const QString& profileName, const QString& deviceSn)
{
    const qint64 ticket = ++m_sequence;
    QTimer::singleShot(0, Qt::PreciseTimer, this, [this, ticket, profileName, deviceSn] {
        if (ticket == m_sequence)
            emit applyRequested(profileName, deviceSn);
    });
}
