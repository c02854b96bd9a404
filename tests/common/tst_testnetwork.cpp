// The suite runs where only loopback is: no test may reach past this machine, whatever addresses
// the programs under test carry. `make test` makes that place (tests/run-isolated); this test
// fails when the suite runs anywhere else, so that the guard cannot quietly fall away.
#include <QFile>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QTest>

namespace {

// The first field of a route table line is its interface; a default route has destination 0
// and prefix 0 (IPv4: "Iface Destination Gateway ..." in hex; IPv6: destination, prefix length).
QStringList defaultRoutes()
{
    QStringList routes;
    QFile ipv4(QStringLiteral("/proc/net/route"));
    if (ipv4.open(QIODevice::ReadOnly)) {
        ipv4.readLine();  // the column names
        while (!ipv4.atEnd()) {
            const QList<QByteArray> fields = ipv4.readLine().simplified().split(' ');
            if (fields.size() > 7 && fields.at(1) == "00000000" && fields.at(7) == "00000000")
                routes << QStringLiteral("IPv4 default route via ") + QString::fromLatin1(fields.at(0));
        }
    }
    QFile ipv6(QStringLiteral("/proc/net/ipv6_route"));
    if (ipv6.open(QIODevice::ReadOnly)) {
        while (!ipv6.atEnd()) {
            const QList<QByteArray> fields = ipv6.readLine().simplified().split(' ');
            if (fields.size() > 9 && fields.at(0) == QByteArray(32, '0') && fields.at(1) == "00"
                && fields.at(9) != "lo")
                routes << QStringLiteral("IPv6 default route via ") + QString::fromLatin1(fields.at(9));
        }
    }
    return routes;
}

}  // namespace

class tst_TestNetwork : public QObject
{
    Q_OBJECT
private slots:
    void onlyLoopbackIsReachable();
};

void tst_TestNetwork::onlyLoopbackIsReachable()
{
    const bool shared = !qEnvironmentVariableIsEmpty("TAVELO_TEST_SHARED_NETWORK");
    QStringList outward = defaultRoutes();
    bool loopbackUp = false;
    for (const QNetworkInterface& iface : QNetworkInterface::allInterfaces()) {
        const bool up = iface.flags().testFlag(QNetworkInterface::IsUp);
        if (iface.flags().testFlag(QNetworkInterface::IsLoopBack)) {
            loopbackUp = loopbackUp || up;
            continue;
        }
        QStringList addresses;
        for (const QNetworkAddressEntry& entry : iface.addressEntries())
            addresses << entry.ip().toString();
        if (up || !addresses.isEmpty())
            outward << QStringLiteral("interface %1 (%2%3)")
                           .arg(iface.name(), up ? QStringLiteral("up") : QStringLiteral("down"),
                                addresses.isEmpty() ? QString() : QStringLiteral(", ") + addresses.join(QStringLiteral(", ")));
    }

    if (shared)
        QSKIP("TAVELO_TEST_SHARED_NETWORK is set: the suite runs on this machine's network on purpose");
    QVERIFY2(outward.isEmpty(),
             qPrintable(QStringLiteral("the tests can reach past this machine: %1. Run them with `make test` "
                                       "(a network namespace holding only loopback, tests/run-isolated), or set "
                                       "TAVELO_TEST_SHARED_NETWORK=1 to run them on the shared network on purpose.")
                            .arg(outward.join(QStringLiteral("; ")))));
    // The tests' servers listen on loopback addresses: a namespace whose loopback is down fails
    // them all, one by one, with less telling messages.
    QVERIFY2(loopbackUp, "the loopback interface is down: bring it up (ip link set lo up) before the tests run");
}

QTEST_GUILESS_MAIN(tst_TestNetwork)
#include "tst_testnetwork.moc"
