#include "board.h"
#include "hid_device.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

class tst_DeckHIDDevice : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void onlyHidType();
    void missingNodeIsNotCreated();
    void receiveWaitsOneSecond();
    void closeAndWakeEndTheWait();
    void keyboardNodeIsIndependent();
    void descriptorZeroIsValid();

private:
    QString root(const QString &path) const { return m_dir->path() + path; }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DeckHIDDevice::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Board::setRoot(m_dir->path());
    Board::setLinkPath(QString());
    QDir().mkpath(root("/dev"));
}

void tst_DeckHIDDevice::onlyHidType()
{
    QVERIFY(!CommunicationDevice::getDevice("USB", ""));
    QVERIFY(CommunicationDevice::getDevice("HID", ""));
}

void tst_DeckHIDDevice::missingNodeIsNotCreated()
{
    HIDDevice device;
    QVERIFY(!device.open(kHidName));
    QVERIFY(!device.isOpen());
    QVERIFY(!QFileInfo::exists(root("/dev/hidg0")));
    const char report[4] = {1, 2, 3, 4};
    QVERIFY(!device.send(report, 4));
}

void tst_DeckHIDDevice::receiveWaitsOneSecond()
{
    const QByteArray fifo = QFile::encodeName(root("/dev/hidg0"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    HIDDevice device;
    QVERIFY(device.open(kHidName));
    QVERIFY(device.isOpen());

    char buffer[1024] = {};
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(device.receive(buffer, sizeof(buffer)), -1);
    QVERIFY(timer.elapsed() >= 900);

    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    QVERIFY(writer >= 0);
    QCOMPARE(::write(writer, "\x7c\x7c", 2), ssize_t(2));
    QCOMPARE(device.receive(buffer, sizeof(buffer)), 2);
    ::close(writer);

    // Opening again closes the first descriptor before it opens a new one.
    QVERIFY(device.open(kHidName));
    device.close();
    QVERIFY(!device.isOpen());
    QCOMPARE(device.receive(buffer, sizeof(buffer)), -1);
}

// The reader waits on the worker's thread while a reset closes the node from the main thread, and
// a call handed to the worker wakes it between frames; neither may have to sit out the wait.
void tst_DeckHIDDevice::closeAndWakeEndTheWait()
{
    const QByteArray fifo = QFile::encodeName(root("/dev/hidg0"));
    QCOMPARE(::mkfifo(fifo.constData(), 0600), 0);
    HIDDevice device;
    QVERIFY(device.open(kHidName));

    std::future<bool> waiting = std::async(std::launch::async, [&device] { return device.waitForReport(60000); });
    device.wake();
    QCOMPARE(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    QVERIFY(!waiting.get());

    // A wake does not cut a report short: receive() still waits for it.
    device.wake();
    std::future<int> report = std::async(std::launch::async, [&device] {
        char buffer[1024] = {};
        return device.receive(buffer, sizeof(buffer));
    });
    const int writer = ::open(fifo.constData(), O_WRONLY | O_NONBLOCK);
    QVERIFY(writer >= 0);
    QTest::qWait(200);
    QCOMPARE(::write(writer, "\x7c\x7c", 2), ssize_t(2));
    QCOMPARE(report.get(), 2);
    ::close(writer);
    QVERIFY(!device.waitForReport(0)); // the wake waited for the next pause between frames

    waiting = std::async(std::launch::async, [&device] { return device.waitForReport(60000); });
    QTest::qWait(100);
    device.close();
    QCOMPARE(waiting.wait_for(std::chrono::seconds(10)), std::future_status::ready);
    QVERIFY(!waiting.get());
    QVERIFY(!device.isOpen());
}

void tst_DeckHIDDevice::keyboardNodeIsIndependent()
{
    QFile node(root("/dev/hidg1"));
    QVERIFY(node.open(QIODevice::WriteOnly));
    node.close();
    HIDDevice device; // framed node never opened
    const QByteArray report = QByteArray::fromHex("0100060000000000");
    QVERIFY(device.sendbk(report.constData(), 8));
    QVERIFY(device.sendbk(report.constData(), 8));
    QVERIFY(node.open(QIODevice::ReadOnly));
    QCOMPARE(node.readAll(), report + report);
}

void tst_DeckHIDDevice::descriptorZeroIsValid()
{
    QFile node(root("/dev/hidg0"));
    QVERIFY(node.open(QIODevice::WriteOnly));
    node.close();
    // With standard input closed the node is opened as descriptor 0. The device is made before:
    // made after, its own wake descriptor took 0, and closed standard input when it went.
    HIDDevice device;
    const int savedInput = ::dup(0);
    QVERIFY(savedInput >= 0);
    ::close(0);
    const bool opened = device.open(kHidName);
    const bool open = device.isOpen();
    const bool sent = device.send("\x7c\x7c", 2);
    device.close();
    ::dup2(savedInput, 0);
    ::close(savedInput);
    QVERIFY(opened);
    QVERIFY(open);
    QVERIFY(sent);
    QVERIFY(node.open(QIODevice::ReadOnly));
    QCOMPARE(node.readAll(), QByteArray("\x7c\x7c"));
}

QTEST_GUILESS_MAIN(tst_DeckHIDDevice)
#include "tst_deckhiddevice.moc"
