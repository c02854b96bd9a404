// A dial or accessory seen for the first time, in the window the program builds on the real
// accessory bridge over the stand-in accessory library, with the default profile sets the build
// wrote into the bundle: it gets its default profile and first page at once, the user picks it in
// the device menu, and an action dropped on its board stays there on the first try. Without a
// page to hold it, a drop says why instead of nothing.
#include "bundlehome.h"
#include "cataloguedrop.h"
#include "fakedialsdkcontrol.h"
#include "ownwindow.h"

#include <accessorypanel.h>
#include <appcontext.h>
#include <datapaths.h>
#include <devicecontrolitem.h>
#include <devicemanager.h>
#include <dialdevicemanager.h>
#include <dwidget.h>
#include <elementmanager.h>
#include <kevrakeywidget.h>
#include <kevraringwidget.h>
#include <kevratalkwidget.h>
#include <pluginslotwidget.h>
#include <profilemanager.h>
#include <turnletwidget.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {
const QString kHotkey = QStringLiteral("com.tavelo.tavelodeck.system.hotkey");
const QString kProfile = QStringLiteral("Default Profile");

// The types a serial's product code names, with the code: every device the window shows a board
// or panel for, apart from the decks.
void deviceTypes()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    QTest::newRow("Dial") << "Dial" << "QZ34";
    QTest::newRow("Dial, second code") << "Dial" << "QZ41";
    QTest::newRow("Turnlet Q150N") << "Q150N" << "QZ39";
    QTest::newRow("Kevra Key NQ705") << "NQ705" << "QZ36";
    QTest::newRow("Kevra Key NQ705-X") << "NQ705-X" << "QZ40";
    QTest::newRow("Kevra Key NQ705-B") << "NQ705-B" << "QZ42";
    QTest::newRow("KevraTalk NQ704") << "NQ704" << "QZ37";
    QTest::newRow("KevraRing NQ703") << "NQ703" << "QZ38";
}

// The action stored at key of the Keypad controller on the device's current page, from disk.
QString storedAction(const QString& sn, const QString& key)
{
    ProfileManager* store = ProfileManager::instance();
    QFile file(store->profileDir(sn, kProfile) + QStringLiteral("Profiles/") + store->currentPageUuid(sn, kProfile)
               + QStringLiteral("/manifest.json"));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    for (const QJsonValue& controller : QJsonDocument::fromJson(file.readAll()).object().value("Controllers").toArray()) {
        if (controller.toObject().value(QStringLiteral("Type")).toString() == QLatin1String("Keypad"))
            return controller.toObject().value(QStringLiteral("Actions")).toObject().value(key).toObject().value(
                QStringLiteral("Action")).toString();
    }
    return QString();
}
}  // namespace

class tst_MainWindowFirstConnection : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstConnectionBringsTheDefaultProfile_data() { deviceTypes(); }
    void firstConnectionBringsTheDefaultProfile();
    void aDropWithoutAPageSaysWhy_data();
    void aDropWithoutAPageSaysWhy();

private:
    // The accessory reports itself through the library as a device does: its connection, its
    // flash id and its serial, whose product code names its type.
    void connectAccessory(const QString& type, const QString& code);
    // The panel or board control the page's "0_0" key shows on for the shown device's type.
    QWidget* firstKeyWidget(const QString& type) const;
    // The record that control shows; null when it shows none.
    QSharedPointer<ItemBeanProfile> firstKeyRecord(const QString& type) const;

    QTemporaryDir m_home;
    QString m_dataRoot;
    std::unique_ptr<AppContext> m_context;
    FakeCatalogue m_actionTree;
    FakeDialSdkControl m_sdk;
    std::unique_ptr<DialDeviceManager> m_bridge;
    OwnWindow m_own;
    QString m_flashId;
    int m_connections = 0;
};

void tst_MainWindowFirstConnection::initTestCase()
{
    QVERIFY(m_home.isValid());
    m_dataRoot = prepareBundleHome(m_home);
    QVERIFY(!m_dataRoot.isEmpty());
    m_context = std::make_unique<AppContext>();
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
    m_actionTree.folders.insert(kHotkey, QString());
    QVERIFY(m_sdk.load());
}

void tst_MainWindowFirstConnection::init()
{
    // The sets as the build placed them in the bundle, where the start-up copies them from.
    QDir(m_dataRoot + QStringLiteral("defProfile")).removeRecursively();
    QVERIFY(copyFolder(QStringLiteral(TAVELO_DEFPROFILE_DIR), m_dataRoot + QStringLiteral("defProfile")));
    m_sdk.takeCalls();
    m_bridge = std::make_unique<DialDeviceManager>(QStringLiteral(FAKE_DIAL_SDK));
    m_own.build(m_actionTree);
    m_own.window->resize(1280, 768);
    m_own.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_own.window.get()));
    // As the start-up does, with the program's bridge.
    m_own.window->accessoryLink().setPort(m_bridge.get());
    QVERIFY(m_own.window->accessoryLink().init());
}

void tst_MainWindowFirstConnection::cleanup()
{
    // The imports end with the window; the next function starts on a quiet pool.
    m_own.window.reset();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    m_bridge.reset();
    m_sdk.takeCalls();
}

void tst_MainWindowFirstConnection::connectAccessory(const QString& type, const QString& code)
{
    const QString id = QStringLiteral("dev-%1").arg(++m_connections);
    m_flashId = QStringLiteral("F%1-%2").arg(m_connections).arg(type);
    QSignalSpy connected(m_bridge.get(), &DialDeviceManager::signalDeviceConnected);
    m_sdk.connectDevice(id, 1, type);
    m_sdk.message(id, QStringLiteral("{\"type\":\"deviceFlashId\",\"flashId\":\"%1\"}").arg(m_flashId));
    QTRY_VERIFY_WITH_TIMEOUT(connected.size() >= 1, 10000);
    // A serial of 17 characters with the product code from its sixth.
    const QString serial = QStringLiteral("TAVEL%1%2").arg(code).arg(m_connections, 8, 10, QLatin1Char('0'));
    m_sdk.message(id, QStringLiteral("{\"type\":\"deviceSN\",\"code\":\"%1\"}").arg(serial));
    QTRY_VERIFY_WITH_TIMEOUT(m_own.window->deviceList().deviceAction(m_flashId), 10000);
    QCOMPARE(DeviceManager::instance().deviceType(m_flashId), type);
}

QWidget* tst_MainWindowFirstConnection::firstKeyWidget(const QString& type) const
{
    if (TaveloDeck::isDial(type))
        return dynamic_cast<DWidget*>(ElementManager::getInstance()->getElements(DECK_DIAL_TL).value(ELEMENT_DIAL_BUTTON));
    AccessoryPanel* panel = nullptr;
    if (TaveloDeck::isTurnlet(type))
        panel = m_own.window->findChild<TurnletWidget*>();
    else if (TaveloDeck::isKevraKey(type))
        panel = m_own.window->findChild<KevraKeyWidget*>();
    else if (TaveloDeck::isKevraTalk(type))
        panel = m_own.window->findChild<KevraTalkWidget*>();
    else if (TaveloDeck::isKevraRing(type))
        panel = m_own.window->findChild<KevraRingWidget*>();
    if (!panel)
        return nullptr;
    // The action tile's part that takes the mouse and the drops.
    for (PluginSlotWidget* slot : panel->findChildren<PluginSlotWidget*>()) {
        QWidget* target = slot->interactionTarget();
        const DeviceControlItem* item = target ? DeviceControlItem::fromWidget(target) : nullptr;
        if (item && item->getKeyPosString() == QLatin1String("0_0"))
            return target;
    }
    return nullptr;
}

QSharedPointer<ItemBeanProfile> tst_MainWindowFirstConnection::firstKeyRecord(const QString& type) const
{
    if (TaveloDeck::isDial(type))
        return ElementManager::getInstance()->getProfile(DECK_DIAL_TL);
    QWidget* target = firstKeyWidget(type);
    const DeviceControlItem* item = target ? DeviceControlItem::fromWidget(target) : nullptr;
    return item ? item->getProfile() : QSharedPointer<ItemBeanProfile>();
}

void tst_MainWindowFirstConnection::firstConnectionBringsTheDefaultProfile()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    connectAccessory(type, code);

    // In the store: the set's profile, current, with its first page.
    ProfileManager* store = ProfileManager::instance();
    QTRY_COMPARE_WITH_TIMEOUT(store->profileNamesList(m_flashId), QStringList{kProfile}, 30000);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceManager::instance().getDefProfileState(m_flashId), 1, 10000);
    QCOMPARE(DeviceManager::instance().currentProfile(m_flashId), kProfile);
    QVERIFY(store->profilePageSize(m_flashId, kProfile) >= 1);
    const QString page = store->currentPageUuid(m_flashId, kProfile);
    QVERIFY(!page.isEmpty());

    // The user picks it in the device menu; its board shows the page's records.
    m_own.window->deviceList().activateDeviceAction(m_own.window->deviceList().deviceAction(m_flashId));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), m_flashId);
    QWidget* target = firstKeyWidget(type);
    QVERIFY(target);
    // The board takes the device first and its page after, in a later turn on busy cores.
    QTRY_VERIFY_WITH_TIMEOUT(firstKeyRecord(type) && firstKeyRecord(type)->m_deviceSn == m_flashId
                                 && !firstKeyRecord(type)->m_profile.isEmpty(),
                             10000);
    QCOMPARE(firstKeyRecord(type)->m_profile, kProfile);
    QCOMPARE(firstKeyRecord(type)->m_pageUuid, page);

    // The first drop is taken, shown and stored.
    QVERIFY(dropOn(target, kHotkey));
    QCOMPARE(firstKeyRecord(type)->m_actionUuid, kHotkey);
    QTRY_COMPARE(storedAction(m_flashId, QStringLiteral("0_0")), kHotkey);
    QVERIFY(!refusalNotice(m_own.window.get()));
}

void tst_MainWindowFirstConnection::aDropWithoutAPageSaysWhy_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("code");
    QTest::newRow("the dial's board") << "Dial" << "QZ34";
    QTest::newRow("an accessory's panel") << "NQ705" << "QZ36";
}

// A device whose default set is missing has no profile. Shown after a device of its type that has
// one, its board shows its own empty controls; a drop on them is refused with a notice in the
// user's language and a log line, and lands on no page, the other device's neither.
void tst_MainWindowFirstConnection::aDropWithoutAPageSaysWhy()
{
    QFETCH(QString, type);
    QFETCH(QString, code);
    connectAccessory(type, code);
    const QString before = m_flashId;
    QTRY_COMPARE_WITH_TIMEOUT(DeviceManager::instance().getDefProfileState(before), 1, 30000);
    m_own.window->deviceList().activateDeviceAction(m_own.window->deviceList().deviceAction(before));
    QTRY_VERIFY_WITH_TIMEOUT(firstKeyRecord(type) && firstKeyRecord(type)->m_deviceSn == before
                                 && !firstKeyRecord(type)->m_profile.isEmpty(),
                             10000);
    QVERIFY(dropOn(firstKeyWidget(type), kHotkey));
    QTRY_COMPARE(storedAction(before, QStringLiteral("0_0")), kHotkey);

    QVERIFY(QDir(m_dataRoot + QStringLiteral("defProfile/") + type).removeRecursively());
    m_own.window->language().switchToLanguage(QStringLiteral("de_DE"));
    connectAccessory(type, code);
    m_own.window->deviceList().activateDeviceAction(m_own.window->deviceList().deviceAction(m_flashId));
    QTRY_COMPARE(m_own.window->currentDeviceSerial(), m_flashId);
    // Without its set the device gets no profile, whenever its import runs.
    QVERIFY(ProfileManager::instance()->profileNamesList(m_flashId).isEmpty());
    QTRY_VERIFY(firstKeyRecord(type) && firstKeyRecord(type)->m_deviceSn != before);
    QVERIFY(firstKeyRecord(type)->m_actionUuid.isEmpty());

    QWidget* target = firstKeyWidget(type);
    QVERIFY(target);
    expectRefusedDrop(target, kHotkey, QStringLiteral("^Drop refused on control .*no profile or page"),
                      QStringLiteral("Dieses Gerät hat noch kein Profil"));
    if (QTest::currentTestFailed())
        return;
    QVERIFY(firstKeyRecord(type)->m_actionUuid.isEmpty());
    QVERIFY(ProfileManager::instance()->profileNamesList(m_flashId).isEmpty());
    QCOMPARE(storedAction(before, QStringLiteral("0_0")), kHotkey);
    // It goes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!refusalNotice(m_own.window.get()), 10000);
}

QTEST_MAIN(tst_MainWindowFirstConnection)
#include "tst_mainwindowfirstconnection.moc"
