#include "accessibilitybus.h"
#include "deckappfixture.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QObject>

namespace e2e {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kComponent = QStringLiteral("org.a11y.atspi.Component");
const QString kRoot = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr int kCallTimeoutMs = 5000;
// AT-SPI state bits of the first word.
constexpr uint kStateShowing = 1u << 25;
constexpr uint kStateVisible = 1u << 30;

// Answers as the accessibility bus launcher: the accessibility bus is the private bus itself.
class Launcher : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.a11y.Bus")

public:
    explicit Launcher(const DBusStandIn* standIn) : m_standIn(standIn) {}

public slots:
    QString GetAddress() { return m_standIn->address(); }

private:
    const DBusStandIn* m_standIn;
};

QDBusMessage call(const QDBusConnection& bus, const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    return bus.call(message, QDBus::Block, kCallTimeoutMs);
}

QVariant firstArgument(const QDBusMessage& reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    return reply.arguments().constFirst();
}

QString property(const QDBusConnection& bus, const QString& service, const QString& path, const QString& name)
{
    const QVariant value = firstArgument(call(bus, service, path, QStringLiteral("org.freedesktop.DBus.Properties"),
                                              QStringLiteral("Get"), {kAccessible, name}));
    return value.value<QDBusVariant>().variant().toString();
}

QList<QPair<QString, QString>> children(const QDBusConnection& bus, const QString& service, const QString& path)
{
    QList<QPair<QString, QString>> out;
    const QVariant value = firstArgument(call(bus, service, path, kAccessible, QStringLiteral("GetChildren")));
    if (!value.canConvert<QDBusArgument>())
        return out;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginArray();
    while (!argument.atEnd()) {
        QString childService;
        QDBusObjectPath childPath;
        argument.beginStructure();
        argument >> childService >> childPath;
        argument.endStructure();
        out.append({childService, childPath.path()});
    }
    argument.endArray();
    return out;
}

bool showing(const QDBusConnection& bus, const QString& service, const QString& path)
{
    const QVariant value = firstArgument(call(bus, service, path, kAccessible, QStringLiteral("GetState")));
    QList<uint> words;
    if (value.canConvert<QDBusArgument>())
        value.value<QDBusArgument>() >> words;
    else
        words = value.value<QList<uint>>();
    return !words.isEmpty() && (words.first() & kStateShowing) && (words.first() & kStateVisible);
}

QRect extents(const QDBusConnection& bus, const QString& service, const QString& path)
{
    const QVariant value = firstArgument(call(bus, service, path, kComponent, QStringLiteral("GetExtents"), {uint(0)}));
    if (value.canConvert<QRect>() && value.userType() == QMetaType::QRect)
        return value.toRect();
    if (!value.canConvert<QDBusArgument>())
        return {};
    int x = 0, y = 0, w = 0, h = 0;
    const QDBusArgument argument = value.value<QDBusArgument>();
    argument.beginStructure();
    argument >> x >> y >> w >> h;
    argument.endStructure();
    return QRect(x, y, w, h);
}

}  // namespace

AccessibilityBus::AccessibilityBus() = default;

AccessibilityBus::~AccessibilityBus()
{
    stop();
}

bool AccessibilityBus::start(const QString& folder)
{
    if (m_standIn.start(folder, "session", QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                        new Launcher(&m_standIn)))
        return true;
    m_error = m_standIn.errorString();
    return false;
}

void AccessibilityBus::stop()
{
    m_standIn.stop();
}

QMap<QString, QString> AccessibilityBus::environment() const
{
    return {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_standIn.address()},
            // The bridge serves its tree without waiting for a screen reader to be announced.
            {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")},
            {QStringLiteral("QT_ACCESSIBILITY"), QStringLiteral("1")}};
}

QString AccessibilityBus::serviceOf(qint64 pid) const
{
    const QDBusConnection bus = m_standIn.connection();
    if (!bus.isConnected())
        return {};
    const QStringList names = bus.interface()->registeredServiceNames().value();
    for (const QString& name : names) {
        if (!name.startsWith(QLatin1Char(':')) || name == bus.baseService())
            continue;
        if (qint64(bus.interface()->servicePid(name).value()) != pid)
            continue;
        // The application's bridge is up once its root answers.
        const QDBusMessage reply = call(bus, name, kRoot, kAccessible, QStringLiteral("GetChildren"));
        if (reply.type() == QDBusMessage::ReplyMessage)
            return name;
    }
    return {};
}

QList<AccessibleNode> AccessibilityBus::tree(const QString& service, int maxDepth, bool hiddenToo) const
{
    QList<AccessibleNode> nodes;
    const QDBusConnection bus = m_standIn.connection();
    if (!bus.isConnected() || service.isEmpty())
        return nodes;
    // Depth first, so each parent comes before its children.
    const std::function<void(const QString&, const QString&, int, int)> visit =
        [&](const QString& childService, const QString& path, int parent, int depth) {
            if (depth > maxDepth)
                return;
            const bool isShowing = showing(bus, childService, path);
            if (!isShowing && (!hiddenToo || parent < 0 || !nodes.at(parent).showing))
                return;
            AccessibleNode node;
            node.service = childService;
            node.path = path;
            node.parent = parent;
            node.depth = depth;
            node.role = firstArgument(call(bus, childService, path, kAccessible, QStringLiteral("GetRoleName"))).toString();
            node.name = property(bus, childService, path, QStringLiteral("Name"));
            node.description = property(bus, childService, path, QStringLiteral("Description"));
            node.rect = extents(bus, childService, path);
            node.showing = isShowing;
            const int index = int(nodes.size());
            nodes.append(node);
            for (const auto& child : children(bus, childService, path))
                visit(child.first, child.second, index, depth + 1);
        };
    for (const auto& window : children(bus, service, kRoot))
        visit(window.first, window.second, -1, 0);
    return nodes;
}

QList<AccessibleNode> findNodes(const QList<AccessibleNode>& nodes, const std::function<bool(const AccessibleNode&)>& match)
{
    QList<AccessibleNode> out;
    for (const AccessibleNode& node : nodes)
        if (match(node))
            out.append(node);
    return out;
}

bool insideAncestors(const QList<AccessibleNode>& nodes, int index)
{
    const QRect rect = nodes.at(index).rect;
    for (int at = nodes.at(index).parent; at >= 0; at = nodes.at(at).parent) {
        const QRect outer = nodes.at(at).rect.adjusted(-1, -1, 1, 1);
        if (outer.isValid() && !outer.contains(rect))
            return false;
    }
    return true;
}

}  // namespace e2e

#include "accessibilitybus.moc"
