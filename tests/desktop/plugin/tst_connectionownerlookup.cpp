#include "connectionownerlookup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const int kWait = 20000;

bool writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

const QByteArray kTcpTitles =
    "  sl  local_address rem_address   st tx_queue rx_queue tr tm->when retrnsmt   uid  timeout inode\n";

// One socket table line; addresses and ports as the kernel prints them.
QByteArray tableLine(const QByteArray& local, const QByteArray& remote, const QByteArray& state, quint64 inode)
{
    return "   0: " + local + ' ' + remote + ' ' + state
           + " 00000000:00000000 00:00000000 00000000  1000        0 " + QByteArray::number(inode)
           + " 1 0000000000000000 20 4 30 10 -1\n";
}

} // namespace

// Which process holds the client end of a loopback connection: over a made-up proc tree that
// shows the table formats, and over real connections of this process and of a child process.
class tst_ConnectionOwnerLookup : public QObject
{
    Q_OBJECT

private slots:
    void readsTheTablesOfAProcTree_data();
    void readsTheTablesOfAProcTree();
    void findsRealProcessesAndTheirParents();
};

void tst_ConnectionOwnerLookup::readsTheTablesOfAProcTree_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<QList<qint64>>("chain");

    // Server port 3906 (0F42), client port 40000 (9C40); 127.0.0.1 as printed on this machine.
    const QByteArray server = "0100007F:0F42";
    const QByteArray client = "0100007F:9C40";
    const QByteArray server6 = "0000000000000000FFFF00000100007F:0F42";
    const QByteArray client6 = "0000000000000000FFFF00000100007F:9C40";
    const QList<qint64> holder{300, 200, 1};
    QTest::newRow("IPv4 client end") << "tcp"
                                     << tableLine(server, client, "01", 11)  // our own end
                                            + tableLine(client, server, "01", 22)
                                     << holder;
    QTest::newRow("IPv4-mapped client end") << "tcp6" << tableLine(client6, server6, "01", 22) << holder;
    QTest::newRow("only the server's end") << "tcp" << tableLine(server, client, "01", 11) << QList<qint64>();
    QTest::newRow("closing, not established") << "tcp" << tableLine(client, server, "08", 22) << QList<qint64>();
    QTest::newRow("same ports on another address")
        << "tcp" << tableLine("0501A8C0:9C40", "0501A8C0:0F42", "01", 22) << QList<qint64>();
}

void tst_ConnectionOwnerLookup::readsTheTablesOfAProcTree()
{
    QFETCH(QString, table);
    QFETCH(QByteArray, lines);
    QFETCH(QList<qint64>, chain);

    QTemporaryDir proc;
    QVERIFY(proc.isValid());
    const QString root = proc.path();
    QVERIFY(writeFile(root + "/net/tcp", kTcpTitles + (table == "tcp" ? lines : QByteArray())));
    QVERIFY(writeFile(root + "/net/tcp6", kTcpTitles + (table == "tcp6" ? lines : QByteArray())));
    // 300 holds socket 22 and is a child of 200, a child of 1; 11 holds the server's end. A name
    // with blanks and brackets must not shift the parent field.
    const QList<std::tuple<qint64, qint64, QByteArray, QByteArray>> processes{
        {1, 0, "(init)", "socket:[5]"},
        {200, 1, "(sh)", "pipe:[7]"},
        {300, 200, "(node (a) b)", "socket:[22]"},
        {11, 1, "(app)", "socket:[11]"}};
    for (const auto& [pid, parent, name, link] : processes) {
        const QString folder = QStringLiteral("%1/%2").arg(root).arg(pid);
        QVERIFY(writeFile(folder + "/stat", QByteArray::number(pid) + ' ' + name + " S " + QByteArray::number(parent)
                                                + " 300 300 0 -1 4194304\n"));
        QVERIFY(QDir().mkpath(folder + "/fd"));
        QVERIFY(QFile::link(QString::fromLatin1(link), folder + "/fd/3"));
    }
    ConnectionOwnerLookup lookup(root, 1);
    QCOMPARE(lookup.ownerChain(3906, 40000), chain);
    QVERIFY(lookup.ownerChain(3906, 40001).isEmpty());
}

void tst_ConnectionOwnerLookup::findsRealProcessesAndTheirParents()
{
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const ConnectionOwnerLookup lookup;
    const qint64 self = QCoreApplication::applicationPid();

    // A client of this very process.
    QTcpSocket own;
    own.connectToHost(QHostAddress::LocalHost, server.serverPort());
    QVERIFY(own.waitForConnected(kWait));
    QVERIFY(server.waitForNewConnection(kWait));
    std::unique_ptr<QTcpSocket> ownPeer(server.nextPendingConnection());
    const QList<qint64> ownChain = lookup.ownerChain(server.serverPort(), ownPeer->peerPort());
    QVERIFY(!ownChain.isEmpty());
    QCOMPARE(ownChain.first(), self);

    // A grandchild: a shell that starts Python, which connects and prints its process id.
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"),
                 QStringLiteral("/usr/bin/python3 -c 'import os, socket, sys, time\n"
                                "s = socket.create_connection((\"127.0.0.1\", %1))\n"
                                "print(os.getpid(), flush=True)\n"
                                "sys.stdin.read()'; exit 0")
                     .arg(server.serverPort())});
    QVERIFY(shell.waitForStarted(kWait));
    QVERIFY(server.waitForNewConnection(kWait));
    std::unique_ptr<QTcpSocket> childPeer(server.nextPendingConnection());
    QTRY_VERIFY_WITH_TIMEOUT(shell.canReadLine(), kWait);
    const qint64 python = shell.readLine().trimmed().toLongLong();
    QVERIFY(python > 0);

    const QList<qint64> chain = lookup.ownerChain(server.serverPort(), childPeer->peerPort());
    QVERIFY2(chain.size() >= 3, qPrintable(QString::number(chain.size())));
    QCOMPARE(chain.at(0), python);
    QCOMPARE(chain.at(1), shell.processId());
    QCOMPARE(chain.at(2), self);
    // Only the family of the given process is searched.
    const ConnectionOwnerLookup shellFamily(QStringLiteral("/proc"), shell.processId());
    QCOMPARE(shellFamily.ownerChain(server.serverPort(), childPeer->peerPort()).value(0), python);
    QVERIFY(shellFamily.ownerChain(server.serverPort(), ownPeer->peerPort()).isEmpty());

    shell.closeWriteChannel();
    QVERIFY(shell.waitForFinished(kWait));
    // Once the connection is gone nobody holds it.
    QTRY_VERIFY_WITH_TIMEOUT(lookup.ownerChain(server.serverPort(), childPeer->peerPort()).isEmpty(), kWait);
}

QTEST_GUILESS_MAIN(tst_ConnectionOwnerLookup)
#include "tst_connectionownerlookup.moc"
