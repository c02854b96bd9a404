#include "bluezstandin.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutexLocker>

#include <functional>

using InterfaceList = QMap<QString, QVariantMap>;
using ManagedObjectList = QMap<QDBusObjectPath, InterfaceList>;
// Needed to carry the nested maps in a QVariant; with the registration in start(), QtDBus sends
// them as a{oa{sa{sv}}}.
Q_DECLARE_METATYPE(InterfaceList)
Q_DECLARE_METATYPE(ManagedObjectList)

namespace e2e {

namespace {

const QString kAdapterPath = QStringLiteral("/org/bluez/hci0");
const QString kAdapter = QStringLiteral("org.bluez.Adapter1");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kObjectManager = QStringLiteral("org.freedesktop.DBus.ObjectManager");

// One object sees the calls for the whole tree and dispatches them itself. Nothing changes the
// adapter map after construction: a Set gets the error reply.
class BluezTree : public QDBusVirtualObject
{
public:
    BluezTree(const QVariantMap& adapter, std::function<void(const QString&, bool)> record)
        : m_adapter(adapter), m_record(std::move(record))
    {
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        const QString path = message.path();
        // D-Bus lets a caller leave the interface out; the text then starts with a dot, matches no
        // branch and ends in the error reply.
        const QString call = message.interface() + QLatin1Char('.') + message.member();
        const QVariantList arguments = message.arguments();
        QDBusMessage reply;
        if (path == QLatin1String("/") && call == kObjectManager + QStringLiteral(".GetManagedObjects")) {
            ManagedObjectList objects;
            objects.insert(QDBusObjectPath(kAdapterPath), InterfaceList{{kAdapter, m_adapter}});
            reply = message.createReply(QVariant::fromValue(objects));
        } else if (path == kAdapterPath && call == kProperties + QStringLiteral(".GetAll")
                   && arguments.value(0).toString() == kAdapter) {
            reply = message.createReply(QVariant::fromValue(m_adapter));
        } else if (path == kAdapterPath && call == kProperties + QStringLiteral(".Get")
                   && arguments.value(0).toString() == kAdapter && m_adapter.contains(arguments.value(1).toString())) {
            // Get returns a variant, hence the QDBusVariant; the values of the map that GetAll
            // returns are sent as variants anyway.
            reply = message.createReply(QVariant::fromValue(QDBusVariant(m_adapter.value(arguments.value(1).toString()))));
        } else if (call.startsWith(QLatin1String("org.freedesktop.DBus.Introspectable."))) {
            m_record(call + QLatin1Char(' ') + path, true);
            return false;  // answered from introspect()
        } else {
            reply = message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod"),
                                             QStringLiteral("not served by the test's stand-in: ") + call);
        }
        // Recorded before the reply leaves, so a test that sees the program act on an answer finds
        // the call in the list already.
        m_record(call + QLatin1Char(' ') + path, reply.type() == QDBusMessage::ReplyMessage);
        connection.send(reply);
        return true;
    }

    QString introspect(const QString& path) const override
    {
        if (path == QLatin1String("/"))
            return QStringLiteral("<interface name=\"org.freedesktop.DBus.ObjectManager\">"
                                  "<method name=\"GetManagedObjects\"><arg type=\"a{oa{sa{sv}}}\" direction=\"out\"/>"
                                  "</method></interface><node name=\"org\"/>");
        if (path == QLatin1String("/org"))
            return QStringLiteral("<node name=\"bluez\"/>");
        if (path == QLatin1String("/org/bluez"))
            return QStringLiteral("<node name=\"hci0\"/>");
        return {};
    }

private:
    QVariantMap m_adapter;
    std::function<void(const QString&, bool)> m_record;
};

}  // namespace

BluezStandIn::BluezStandIn() = default;

BluezStandIn::~BluezStandIn()
{
    // Members are destroyed in reverse order, the lists and the mutex before m_standIn. Without
    // this stop, a late call could still record into destroyed members.
    stop();
}

bool BluezStandIn::start(const QString& folder, const QVariantMap& adapter)
{
    qDBusRegisterMetaType<InterfaceList>();
    qDBusRegisterMetaType<ManagedObjectList>();
    // The uint casts fix the wire type: a plain int would go out as a signed number, where BlueZ's
    // interface has unsigned ones.
    QVariantMap properties{{QStringLiteral("Address"), QStringLiteral("00:1A:7D:DA:71:13")},
                           {QStringLiteral("AddressType"), QStringLiteral("public")},
                           {QStringLiteral("Name"), QStringLiteral("standin")},
                           {QStringLiteral("Alias"), QStringLiteral("standin")},
                           {QStringLiteral("Class"), uint(0x6c010c)},
                           {QStringLiteral("Powered"), true},
                           {QStringLiteral("Discoverable"), false},
                           {QStringLiteral("DiscoverableTimeout"), uint(180)},
                           {QStringLiteral("Pairable"), true},
                           {QStringLiteral("PairableTimeout"), uint(0)},
                           {QStringLiteral("Discovering"), false},
                           {QStringLiteral("UUIDs"), QStringList()}};
    // insert() replaces a default of the same name: {"Powered", false} gives an adapter that is
    // off and otherwise unchanged.
    for (auto it = adapter.cbegin(); it != adapter.cend(); ++it)
        properties.insert(it.key(), it.value());
    // DBusStandIn::start() owns the tree from the call on, even when it fails, so nothing is
    // deleted here.
    auto* tree = new BluezTree(properties, [this](const QString& call, bool served) {
        QMutexLocker lock(&m_mutex);
        m_calls.append(call);
        if (!served)
            m_unserved.append(call);
    });
    if (m_standIn.start(folder, "system", QStringLiteral("org.bluez"), QStringLiteral("/"), tree))
        return true;
    m_error = m_standIn.errorString();
    return false;
}

void BluezStandIn::stop()
{
    m_standIn.stop();
}

QMap<QString, QString> BluezStandIn::environment() const
{
    return {{QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_standIn.address()}};
}

QStringList BluezStandIn::calls() const
{
    // The copy is taken under the lock. Neither start() nor stop() clears the lists, so they can
    // be read after a stop and go on growing after a restart.
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QStringList BluezStandIn::unserved() const
{
    QMutexLocker lock(&m_mutex);
    return m_unserved;
}

}  // namespace e2e
