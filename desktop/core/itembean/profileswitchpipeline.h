#pragma once

#include <QObject>
#include <QString>

// Collapses a burst of profile-switch requests into the last one: a request is applied on a
// later pass of the event loop, and only when no newer request came in meanwhile. GUI thread.
class ProfileSwitchPipeline : public QObject
{
    Q_OBJECT

public:
    explicit ProfileSwitchPipeline(QObject* parent = nullptr);

    void request(const QString& profileName, const QString& deviceSn);

signals:
    void applyRequested(const QString& profileName, const QString& deviceSn);

private:
    qint64 m_sequence = 0;
};
