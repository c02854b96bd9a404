#include "deckappfixture.h"

#include <simulatedaccessorypeer.h>

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {
// The accessory's identities as the library reads them: a 16-byte flash id (shown as 32 hex
// digits) and a serial whose product code QZ36 makes it a Kevra Key.
const QByteArray kFlashIdBytes = QByteArray::fromHex("0A1B2C3D4E5F60718293A4B5C6D7E8F9");
const QString kFlashId = QStringLiteral("0A1B2C3D4E5F60718293A4B5C6D7E8F9");
const QByteArray kSerial = "01TAVQZ3600000027";
const QString kOpen = QStringLiteral("com.tavelo.tavelodeck.system.open");

QJsonObject receiverProperties()
{
    return {{QStringLiteral("VendorID"), 0xFFF1},           {QStringLiteral("ProductID"), 0x00DE},
            {QStringLiteral("PrimaryUsagePage"), 0xFFFE},  {QStringLiteral("MaxInputReportSize"), 64},
            {QStringLiteral("MaxOutputReportSize"), 64},   {QStringLiteral("Product"), QStringLiteral("Kevra Key")}};
}

// One half of the serial-number read: its length, which half, then up to ten characters.
QByteArray serialHalf(int half, const QByteArray& text)
{
    QByteArray m = fake::message({1, 1, 0x0B, 0x11, int(text.size()), half});
    m.replace(6, int(text.size()), text);
    return m;
}
}  // namespace

using e2e::DeckAppFixture;

// A key pressed on a Kevra Key, behind its USB receiver on the simulated link, reaches the
// running application through the real accessory library and runs the action bound to that key
// in the accessory's profile: an "Open" of a script that leaves a file behind.
class tst_KevraKeyAction : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void keyPressRunsBoundAction();

private:
    int runs() const;

    std::unique_ptr<DeckAppFixture> m_fixture;
    std::unique_ptr<SimulatedAccessoryPeer> m_key;
    QString m_marker;
};

// Each run is a run of its own: its programs, root and peers are made afresh.
void tst_KevraKeyAction::init()
{
    m_fixture = std::make_unique<DeckAppFixture>();
    QVERIFY2(m_fixture->init(), qPrintable(m_fixture->errorString()));
    const QString hid = m_fixture->path(QStringLiteral("hid"));
    const QString ble = m_fixture->path(QStringLiteral("ble"));
    QVERIFY(QDir().mkpath(hid) && QDir().mkpath(ble));

    // The bound action starts this script; each run adds a line to the marker.
    m_marker = m_fixture->path(QStringLiteral("ran.txt"));
    const QString script = m_fixture->path(QStringLiteral("talk-key.sh"));
    QVERIFY(DeckAppFixture::writeFile(script, "#!/bin/sh\necho ran >> '" + QFile::encodeName(m_marker) + "'\n"));
    QVERIFY(QFile::setPermissions(script, QFile::permissions(script) | QFileDevice::ExeOwner));

    // The talk key (position 0, key 0_0) carries the action in the accessory's own profile.
    m_fixture->writeProfile({DeckAppFixture::keypadPage(
                               {{QStringLiteral("0_0"), DeckAppFixture::keyAction(kOpen, QStringLiteral("Talk"),
                                                                                  {{QStringLiteral("Path"), script}})}})},
                           QStringLiteral("Default Profile"), kFlashId, nullptr, {}, QStringLiteral("NQ705"));
    QVERIFY(m_fixture->markInstalled());

    m_key = std::make_unique<SimulatedAccessoryPeer>(hid, QStringLiteral("kevrakey"), receiverProperties(),
                                                     SimulatedAccessoryPeer::Hid);
    fake::Accessory& accessory = m_key->accessory;
    accessory.scripted[fake::Accessory::key(1, 4, 0x0B)] = kFlashIdBytes;
    accessory.scripted[fake::Accessory::key(1, 4, 0x04)] = QByteArray::fromHex("410000000000010203");
    accessory.scriptedReplies[fake::Accessory::key(1, 1, 0x0B)] = {serialHalf(0, kSerial.left(10)),
                                                                   serialHalf(1, kSerial.mid(10))};

    e2e::AppOptions app;
    app.environment.insert(QStringLiteral("TAVELO_STUDIO_SIMULATED_HID"), hid);
    app.environment.insert(QStringLiteral("TAVELO_STUDIO_SIMULATED_BLE"), ble);
    QVERIFY2(m_fixture->startApp(app), qPrintable(m_fixture->errorString()));
}

void tst_KevraKeyAction::cleanup()
{
    m_fixture->stopAll(false);
    m_key.reset();
    m_fixture.reset();
}

int tst_KevraKeyAction::runs() const
{
    QFile file(m_marker);
    return file.open(QIODevice::ReadOnly) ? int(file.readAll().count("ran\n")) : 0;
}

void tst_KevraKeyAction::keyPressRunsBoundAction()
{
    m_key->plug();
    // The library authenticates the receiver, and the application asks for the accessory's
    // identities, then lists it under its flash id as a Kevra Key.
    QTRY_VERIFY_WITH_TIMEOUT(m_key->connected(), 60000);
    const auto deviceListed = [this] {
        QFile file(m_fixture->deviceFile());
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray devices = file.readAll();
        return devices.contains(kFlashId.toLatin1()) && devices.contains("NQ705");
    };
    QTRY_VERIFY_WITH_TIMEOUT(deviceListed(), 60000);
    QCOMPARE(runs(), 0);

    // Pressed and released once: the bound action runs once.
    m_key->send(fake::keyNotice(0, 1, 0));
    m_key->send(fake::keyNotice(0, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(runs(), 1, 30000);

    // Another key, with nothing bound, then the talk key again: its action runs once more.
    m_key->send(fake::keyNotice(1, 1, 1));
    m_key->send(fake::keyNotice(1, 0, 1));
    m_key->send(fake::keyNotice(0, 1, 0));
    m_key->send(fake::keyNotice(0, 0, 0));
    QTRY_COMPARE_WITH_TIMEOUT(runs(), 2, 30000);
}

QTEST_GUILESS_MAIN(tst_KevraKeyAction)
#include "tst_kevrakeyaction.moc"
