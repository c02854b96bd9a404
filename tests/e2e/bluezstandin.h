#pragma once

// The computer's Bluetooth daemon as a program started by a test sees it: a system bus of the
// test's own, on which this process owns "org.bluez" and serves one powered adapter
// (/org/bluez/hci0, org.bluez.Adapter1) through the object manager on "/" and the adapter's
// properties. Nothing else is served; every call that reaches it is recorded, and a call it does
// not serve gets an error, so a test sees what a program asked.

#include "dbusstandin.h"

#include <QMap>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace e2e {

class BluezStandIn
{
public:
    BluezStandIn();
    ~BluezStandIn();

    // The private system bus in this folder, and the adapter on it with these properties on top
    // of a powered adapter's.
    bool start(const QString& folder, const QVariantMap& adapter = {});
    void stop();
    QString errorString() const { return m_error; }

    // What a program needs in its environment to take this bus as its system bus.
    QMap<QString, QString> environment() const;
    // Each call that reached the stand-in: "interface.member path"; those it answered with an
    // error.
    QStringList calls() const;
    QStringList unserved() const;

private:
    QString m_error;
    DBusStandIn m_standIn;
    mutable QMutex m_mutex;
    QStringList m_calls;
    QStringList m_unserved;
};

}  // namespace e2e
