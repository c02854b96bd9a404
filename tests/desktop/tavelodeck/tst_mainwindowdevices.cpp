/*
 * Drives the main window's device menu, update checks, accessory link and plug-in removal on real
 * TaveloDeck windows, with a loopback HTTP server and a dial port steered by the test standing in
 * for the network and the SDK. Device records live in the DeviceManager singleton, which outlives
 * the single test functions, so init() empties it before a function builds its window. Tests that
 * switch to or delete a device first record it there and then add its menu row, which listDevice()
 * and connectDial() do in that order. Dialogs are answered through a runner set by a static call,
 * so the tests that set one reset it with a scope guard.
 */
#include "bundlehome.h"
#include "tavelodeck.h"

#include <appcontext.h>
#include <customwidgetaction.h>
#include <datapaths.h>
#include <devicemanager.h>
#include <modaldialogrunner.h>
#include <settingdialog.h>
#include <QJsonDocument>
#include <QJsonObject>

#include <QActionGroup>
#include <QDialog>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QCryptographicHash>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {
// Two decks listed under the same model and, by default, the same name: only the serial tells
// their rows and records apart.
const QString kDeckA = QStringLiteral("01aaaqz31000000aa");
const QString kDeckB = QStringLiteral("01bbbqz31000000bb");

// Fills the DeviceInfo by position: the third value is the uuid that rows and lookups are matched
// by, here the serial.
DeviceInfo deck(const QString& serial, const QString& name = QStringLiteral("Deck"))
{
    return DeviceInfo{name, QStringLiteral("Q310"), serial, QStringLiteral("Q310"), QString()};
}

// Counts the menu's own entries instead of asking deviceAction(), which yields one row at most and
// so could not show a duplicate. Entries that carry no DeviceInfo, such as a section header,
// convert to a default one with an empty uuid and do not match a real serial.
int rowsFor(const TaveloDeck& window, const QString& serial)
{
    int rows = 0;
    for (QAction* action : window.deviceList().deviceRows()->menu()->actions())
        rows += action->data().value<DeviceInfo>().uuid == serial ? 1 : 0;
    return rows;
}

// A loopback HTTP server answering GET requests from a table of paths.
class LoopbackHttp : public QObject
{
public:
    // Wires the whole server by signals, so it answers only while the test runs its event loop, as
    // the QTRY macros and qWait do. One newConnection may stand for several pending sockets, hence
    // the loop.
    LoopbackHttp()
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                // The request head may arrive in pieces, so each socket gets its own buffer, kept
                // on the heap because both handlers below need it after this loop has moved on.
                // The disconnected handler frees it.
                auto* buffer = new QByteArray;
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, buffer] {
                    delete buffer;
                    socket->deleteLater();
                });
                QObject::connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    // A blank line ends the head of a GET request; until it has come, the handler
                    // waits for the next readyRead.
                    if (!buffer->contains("\r\n\r\n"))
                        return;
                    // The second word of the request line is the target: "GET /files/fw.bin
                    // HTTP/1.1" gives "/files/fw.bin". A malformed line gives an empty path
                    // through value(), not an out-of-range access.
                    const QByteArray path = buffer->split(' ').value(1);
                    // Emptied so that bytes arriving later are not taken together with the head
                    // already answered.
                    buffer->clear();
                    // Recorded with the query, so a test can check the parameters sent.
                    requested << QString::fromLatin1(path);
                    // Looked up without the query: "/deck/firmware?pid=q310" finds the body stored
                    // for "/deck/firmware". A path not in the table is answered with status 200
                    // and an empty body, not with an error.
                    const QByteArray body = bodies.value(QString::fromLatin1(path.split('?').first()));
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                  + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
                    // Closes once the written bytes are sent. It stays the last statement, since
                    // the disconnected handler it leads to deletes the buffer.
                    socket->disconnectFromHost();
                });
            }
        });
    }
    // Port 0 lets the system choose a free port, so parallel runs do not collide. The port is
    // known only after this, so origin() has to be called later.
    bool listen() { return m_server.listen(QHostAddress::LocalHost, 0); }
    QUrl origin() const { return QUrl(QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort())); }

    // Keyed by path without query. It is read when a request comes in, so a body has to be
    // inserted before the request that needs it.
    QHash<QString, QByteArray> bodies;
    QStringList requested;

private:
    QTcpServer m_server;
};

// The dial SDK bridge as the main window sees it, driven by the test.
class FakeDialPort : public DialDevicePort
{
public:
    // The three overrides return the fields below as they are at the moment of the call. The test
    // changes a field first and then emits the port's signal by hand, so that the list and the
    // signal agree.
    bool init() override { return initOk; }
    QList<DialDeviceInfo> getAllDevices() const override { return devices; }
    bool isOtaBusy() const override { return otaBusy; }

    bool initOk = true;
    bool otaBusy = false;
    QList<DialDeviceInfo> devices;
};

// The window with a dial bridge the test drives, and the window's preferences dialog.
struct DialWindow
{
    // The port is set before the link's init(), which asks it whether the SDK works. False also
    // means that the window has no preferences dialog yet, so a test that checks the result may
    // use the pointer.
    bool init()
    {
        window.accessoryLink().setPort(&port);
        preferences = window.preferences().existingDialog();
        return window.accessoryLink().init() && preferences;
    }

    TaveloDeck window;
    FakeDialPort port;
    SettingDialog* preferences = nullptr;
};

// The MAC address is derived from the flash id, "A" giving "AA:BB:A", so a test can compute the
// address it expects. The id of the connection and the flash id are separate: the first may be
// empty, the second identifies the accessory in the device list.
DialDeviceInfo accessory(const QString& id, const QString& flashId, bool active = true, int mode = 1)
{
    DialDeviceInfo info;
    info.deviceId = id;
    info.flashId = flashId;
    info.macAddress = QStringLiteral("AA:BB:") + flashId;
    info.isActive = active;
    info.connectionMode = mode;
    return info;
}
} // namespace

// The device menu's rows, switching the shown device and removing devices.
class tst_MainWindowDevices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rowIsUpdatedNotDuplicated();
    void unknownTypeAddsNoRow();
    void deletingTheOnlyDeviceFallsBackToTheVirtualDeck();
    void deletingSwitchesToTheRemainingDevice();
    void deletionOfAnotherThanTheCurrentDeviceIsRejected();
    void newDeviceReplacesTheVirtualDeck();
    void deleteButtonFollowsTheCurrentDevice();
    void firmwareDownloadIsChecked_data();
    void firmwareDownloadIsChecked();
    void webLanguage();
    void updateReplyWhileTheDialogIsOpenRaisesIt();
    void synchronizeAccessoryTable();
    void accessoryConnectsAndIsListedOnce();
    void accessoryValuesReachThePreferences();
    void accessoryKeysPassTheOtaGate();
    void accessoryPredicates();
    void onlyPluginFoldersAreDeleted();

private:
    void listDevice(TaveloDeck& window, const QString& serial);
    // A dial the bridge reports active, registered and listed as the program does.
    void connectDial(TaveloDeck& window, FakeDialPort& port, const QString& flashId);

    // Declared before the context and so destroyed after it: the folder is still there while the
    // context is torn down.
    QTemporaryDir m_home;
    std::unique_ptr<AppContext> m_context;
};

// The temporary home is prepared before the context and DeviceManager are set up, so that they
// start on the bundle's files there and not on the user's own.
void tst_MainWindowDevices::initTestCase()
{
    QVERIFY(m_home.isValid());
    QVERIFY(!prepareBundleHome(m_home).isEmpty());
    m_context = std::make_unique<AppContext>();
    // The property holds a plain pointer and m_context keeps the ownership, so the context has to
    // outlive the windows the tests build.
    qApp->setProperty("AppContext", QVariant::fromValue(m_context.get()));
    DeviceManager::instance().init();
}

// Qt Test calls this before each test function and each data row. Without it a deck recorded by
// one test would be in the list the next window starts from, and checks on the remaining device or
// on row counts would depend on the order of the tests.
void tst_MainWindowDevices::init()
{
    DeviceManager& devices = DeviceManager::instance();
    for (const QString& serial : devices.deviceList())
        devices.removeDeviceByUUID(serial);
}

// Records the deck in DeviceManager before its row is added, so that the lookups made by serial
// find it. A failed check here marks the test as failed but returns only from this helper.
void tst_MainWindowDevices::listDevice(TaveloDeck& window, const QString& serial)
{
    DeviceManager& devices = DeviceManager::instance();
    devices.addDeviceIfNotExists(QStringLiteral("Q310"), QStringLiteral("Deck"), QStringLiteral("Q310"), serial,
                                 QString());
    QVERIFY(devices.AddDeviceToProfile(serial, QStringLiteral("Q310")));
    window.deviceList().AddDevice(deck(serial));
}

// Plays the bridge's two reports in their order: the connection, which makes the accessory known
// to the link, then the serial number, which registers it in DeviceManager. The flash id serves as
// the device's serial from there on.
void tst_MainWindowDevices::connectDial(TaveloDeck& window, FakeDialPort& port, const QString& flashId)
{
    port.devices = {accessory(QStringLiteral("7"), flashId)};
    emit port.signalDeviceConnected(flashId, port.devices.first());
    // A serial number too short for a product code registers the dial.
    emit port.deviceSnReceived(flashId, QStringLiteral("short"));
    // Checked before the row is added, because deviceInfo() of an unregistered id would hand
    // AddDevice() an empty record.
    QCOMPARE(DeviceManager::instance().deviceType(flashId), QStringLiteral("Dial"));
    window.deviceList().AddDevice(DeviceManager::instance().deviceInfo(flashId));
    QVERIFY(window.deviceList().deviceAction(flashId));
}

void tst_MainWindowDevices::rowIsUpdatedNotDuplicated()
{
    TaveloDeck window;
    // The spy is made before the first AddDevice(), or the one import request counted below would
    // be missed.
    QSignalSpy imports(&window.deviceList(), &WindowDeviceList::defaultProfileImportRequested);
    window.deviceList().AddDevice(deck(kDeckA, QStringLiteral("Old name")));
    window.deviceList().AddDevice(deck(kDeckA, QStringLiteral("New name")));
    QCOMPARE(rowsFor(window, kDeckA), 1);
    // A row belongs to the menu and to the action group that holds the check mark, so a duplicate
    // could remain in either; both are counted.
    QCOMPARE(window.deviceList().deviceRows()->group()->actions().size(), 1);
    QCOMPARE(window.deviceList().deviceAction(kDeckA)->text(), QStringLiteral("New name"));
    // The text and the stored DeviceInfo are separate copies of the name, and the second
    // AddDevice() has to refresh both.
    QCOMPARE(window.deviceList().deviceAction(kDeckA)->data().value<DeviceInfo>().name, QStringLiteral("New name"));
    // Only the first listing starts the default-profile import.
    QCOMPARE(imports.size(), 1);
    // A disconnected device sits in the offline section, after its header.
    const QList<QAction*> entries = window.deviceList().deviceRows()->menu()->actions();
    // An index above 2 means that at least three entries come before the row. A row missing from
    // the menu gives -1 and fails as well.
    QVERIFY(entries.indexOf(window.deviceList().deviceAction(kDeckA)) > 2);
}

void tst_MainWindowDevices::unknownTypeAddsNoRow()
{
    TaveloDeck window;
    window.deviceList().AddDevice(DeviceInfo{QStringLiteral("X"), QStringLiteral("X"), kDeckA, QStringLiteral("NOPE"),
                                             QString()});
    QVERIFY(!window.deviceList().deviceAction(kDeckA));
    QCOMPARE(window.deviceList().deviceRows()->group()->actions().size(), 0);
}

void tst_MainWindowDevices::deletingTheOnlyDeviceFallsBackToTheVirtualDeck()
{
    TaveloDeck window;
    listDevice(window, kDeckA);
    // Made current first, because a request to delete a device that is not the current one is
    // rejected.
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(kDeckA));
    QCOMPARE(window.currentDeviceSerial(), kDeckA);

    QSignalSpy names(&window.deviceList(), &WindowDeviceList::OnSetDeviceName);
    window.deviceList().onDeleteDeviceRequested(kDeckA, false);
    QCOMPARE(window.currentDeviceSerial(), WindowDeviceList::virtualDeviceSerial());
    QVERIFY(window.deviceList().deviceAction(WindowDeviceList::virtualDeviceSerial()));
    // The check mark has to move with the current device; a menu that still marked the deleted row
    // would disagree with the window.
    QCOMPARE(window.deviceList().deviceRows()->checkedRow(),
             window.deviceList().deviceAction(WindowDeviceList::virtualDeviceSerial()));
    QCOMPARE(rowsFor(window, kDeckA), 0);
    QVERIFY(!window.deviceList().deviceAction(kDeckA));
    // DeviceManager answers an unknown serial with a record whose uuid is empty, which is how
    // these tests ask whether a device is still recorded.
    QVERIFY(DeviceManager::instance().deviceInfo(kDeckA).uuid.isEmpty());
    QCOMPARE(DeviceManager::instance().currentDevice(), WindowDeviceList::virtualDeviceSerial());
    QVERIFY(!names.isEmpty());
    QCOMPARE(names.last().at(0).toString(), QStringLiteral("Tavelo Studio"));
    // The stand-in deck cannot be deleted, nor picked from the menu.
    window.deviceList().onDeleteDeviceRequested(WindowDeviceList::virtualDeviceSerial(), true);
    QVERIFY(window.deviceList().deviceAction(WindowDeviceList::virtualDeviceSerial()));
}

void tst_MainWindowDevices::deletingSwitchesToTheRemainingDevice()
{
    TaveloDeck window;
    listDevice(window, kDeckA);
    listDevice(window, kDeckB);
    // The deck listed second is made current, so that deleting it forces a real switch to the
    // other one.
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(kDeckB));
    QCOMPARE(window.currentDeviceSerial(), kDeckB);
    window.deviceList().onDeleteDeviceRequested(kDeckB, true);
    QCOMPARE(window.currentDeviceSerial(), kDeckA);
    QCOMPARE(window.deviceList().deviceRows()->checkedRow(), window.deviceList().deviceAction(kDeckA));
    QVERIFY(!window.deviceList().deviceAction(kDeckB));
    QVERIFY(!window.deviceList().deviceAction(WindowDeviceList::virtualDeviceSerial()));
    QVERIFY(!DeviceManager::instance().deviceInfo(kDeckA).uuid.isEmpty());
    QVERIFY(DeviceManager::instance().deviceInfo(kDeckB).uuid.isEmpty());
}

void tst_MainWindowDevices::deletionOfAnotherThanTheCurrentDeviceIsRejected()
{
    TaveloDeck window;
    listDevice(window, kDeckA);
    listDevice(window, kDeckB);
    window.deviceList().activateDeviceAction(window.deviceList().deviceAction(kDeckA));
    // Has to come before the call that logs. Besides silencing the warning it requires it: the
    // test fails if no message matches the pattern.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Rejected invalid device deletion request")));
    window.deviceList().onDeleteDeviceRequested(kDeckB, true);
    QCOMPARE(window.currentDeviceSerial(), kDeckA);
    QVERIFY(window.deviceList().deviceAction(kDeckB));
    // The row and the record are checked separately, since a rejected request must leave both in
    // place.
    QVERIFY(!DeviceManager::instance().deviceInfo(kDeckB).uuid.isEmpty());
}

void tst_MainWindowDevices::newDeviceReplacesTheVirtualDeck()
{
    TaveloDeck window;
    QVERIFY(window.deviceList().switchToVirtualFallbackDevice());
    // The stand-in alone: nothing to replace.
    window.deviceList().deleteDeviceDefault(QStringLiteral("Q310"), WindowDeviceList::virtualDeviceSerial());
    QCOMPARE(window.currentDeviceSerial(), WindowDeviceList::virtualDeviceSerial());

    listDevice(window, kDeckA);
    window.deviceList().deleteDeviceDefault(QStringLiteral("Q310"), kDeckA);
    QCOMPARE(window.currentDeviceSerial(), kDeckA);
    QVERIFY(!window.deviceList().deviceAction(WindowDeviceList::virtualDeviceSerial()));
    QCOMPARE(rowsFor(window, WindowDeviceList::virtualDeviceSerial()), 0);
    QVERIFY(DeviceManager::instance().deviceInfo(WindowDeviceList::virtualDeviceSerial()).uuid.isEmpty());
}

// The preferences' delete button is there for a real device of the device file, and deletes only
// one that is not connected: a connected one is told to be disconnected first.
void tst_MainWindowDevices::deleteButtonFollowsTheCurrentDevice()
{
    DialWindow f;
    QVERIFY(f.init());
    auto* button = f.preferences->findChild<QPushButton*>(QStringLiteral("delDevBtn"));
    QVERIFY(button);
    QStringList opened;
    // Notes which dialog would open and answers Rejected, so a click deletes nothing and the same
    // device can be used for the next step.
    ModalDialogRunner::setRunner([&opened](QDialog* dialog) {
        opened << dialog->objectName();
        return int(QDialog::Rejected);
    });
    // The runner refers to the local list above, so it must not outlive this function. The guard
    // also resets it when a failed check returns early.
    const auto restoreRunner = qScopeGuard([] { ModalDialogRunner::setRunner({}); });

    // What a click on the shown button opens.
    const auto click = [&opened, button] {
        // Emptied per click, so the result names only what this click opened. A hidden button
        // gives an empty list, which fails the comparisons below.
        opened.clear();
        // isHidden() and not isVisible(): the dialog is not shown in this test, so isVisible()
        // would be false for a button that is offered.
        if (!button->isHidden())
            button->click();
        return opened;
    };
    const QStringList confirm{QStringLiteral("deleteDeviceConfirm")};

    listDevice(f.window, kDeckA);
    f.window.deviceList().activateDeviceAction(f.window.deviceList().deviceAction(kDeckA));
    QCOMPARE(click(), confirm);

    const QString dial = QStringLiteral("d1a1f1a5");
    connectDial(f.window, f.port, dial);
    f.window.deviceList().activateDeviceAction(f.window.deviceList().deviceAction(dial));
    QCOMPARE(f.window.currentDeviceSerial(), dial);
    // The dial is reported as connected, so the click leads to the notice and not to the
    // confirmation the unplugged deck gets.
    QCOMPARE(click(), QStringList{QStringLiteral("deleteDeviceNotice")});

    // After a deletion the button follows the device shown in its place: the deck, then the
    // stand-in deck, which cannot be deleted.
    f.window.deviceList().onDeleteDeviceRequested(dial, false);
    QCOMPARE(f.window.currentDeviceSerial(), kDeckA);
    QCOMPARE(click(), confirm);
    f.window.deviceList().onDeleteDeviceRequested(kDeckA, false);
    QCOMPARE(f.window.currentDeviceSerial(), WindowDeviceList::virtualDeviceSerial());
    QVERIFY(button->isHidden());
}

// The installed version is 1.1.0 in each row, and the reply claims that an update is needed in
// each. The two last columns differ where the fault can only be seen in the received bytes: the
// package is fetched and then refused.
void tst_MainWindowDevices::firmwareDownloadIsChecked_data()
{
    QTest::addColumn<QString>("offered");    // version in the reply
    QTest::addColumn<QString>("md5");        // "good" for the package's own MD5
    QTest::addColumn<QString>("size");       // "good" for the package's own size
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("downloaded");    // whether the package was fetched at all

    QTest::newRow("newer, matching") << "1.2.0" << "good" << "good" << true << true;
    // Thirty-two zeros have the length of an MD5 in hex, so the row fails on the value and not on
    // the form.
    QTest::newRow("wrong MD5") << "1.2.0" << QString(32, QLatin1Char('0')) << "good" << false << true;
    // The announced size is below the real one here and above it in the next row, so the sizes
    // have to be equal, not merely large enough.
    QTest::newRow("wrong size") << "1.2.0" << "good" << "5" << false << true;
    QTest::newRow("shorter than announced") << "1.2.0" << "good" << "100" << false << true;
    // An empty cell leaves the key out of the reply. Without a checksum or a size there is nothing
    // to check the package against, so it is not even requested.
    QTest::newRow("missing checksum") << "1.2.0" << "" << "good" << false << false;
    QTest::newRow("missing size") << "1.2.0" << "good" << "" << false << false;
    // The reply still says needUpdate, so this row and the next pass only if the window compares
    // the versions itself.
    QTest::newRow("older: never downgraded") << "1.0.9" << "good" << "good" << false << false;
    QTest::newRow("same version") << "1.1.0" << "good" << "good" << false << false;
}

// Runs one check against the loopback server and expects one of two ends: the preferences dialog
// passes on the path of a checked file, or the window reports a message and no file is left.
void tst_MainWindowDevices::firmwareDownloadIsChecked()
{
    QFETCH(QString, offered);
    QFETCH(QString, md5);
    QFETCH(QString, size);
    QFETCH(bool, installed);
    QFETCH(bool, downloaded);

    // The matching size is taken from the array itself, 41 bytes, and not from the number in its
    // text.
    const QByteArray package = QByteArrayLiteral("firmware package body, 42 bytes long.....");
    LoopbackHttp http;
    QVERIFY(http.listen());
    QJsonObject data{{QStringLiteral("needUpdate"), true},
                     {QStringLiteral("version"), offered},
                     {QStringLiteral("downloadUrl"), http.origin().toString() + QStringLiteral("/files/fw.bin")}};
    // The digest is sent in capitals although toHex() yields small letters, so the matching row
    // also requires that the check copes with capitals.
    if (!md5.isEmpty())
        data.insert(QStringLiteral("md5"), md5 == QLatin1String("good")
                        ? QString::fromLatin1(QCryptographicHash::hash(package, QCryptographicHash::Md5).toHex().toUpper())
                        : md5);
    // Sent as a JSON string, not as a number, so the window has to convert it.
    if (!size.isEmpty())
        data.insert(QStringLiteral("size"), size == QLatin1String("good") ? QString::number(package.size()) : size);
    http.bodies.insert(QStringLiteral("/deck/firmware"),
                       QJsonDocument(QJsonObject{{QStringLiteral("succ"), true}, {QStringLiteral("code"), 200},
                                                 {QStringLiteral("data"), data}})
                           .toJson());
    http.bodies.insert(QStringLiteral("/files/fw.bin"), package);

    // A check that ends without a package tells it in the window's notice: answered at once.
    ModalDialogRunner::setRunner([](QDialog *) { return int(QDialog::Accepted); });
    // Resets the runner on an early return too, so the automatic answer does not reach later
    // tests.
    const auto restoreRunner = qScopeGuard([] { ModalDialogRunner::setRunner({}); });
    TaveloDeck window;
    // Set before the check starts, so that the request goes to the loopback server.
    window.updateService().setOrigin(http.origin());
    // The preferences' firmware button fetches the package and hands it to the deck.
    SettingDialog* preferences = window.preferences().existingDialog();
    QVERIFY(preferences);
    // Success is told by the dialog and failure by the window, hence two spies. Both exist before
    // the check starts.
    QSignalSpy ready(preferences, &SettingDialog::signalsSendUpdateBin);
    QSignalSpy messages(&window, &TaveloDeck::firmwareUpdateMessage);
    window.updateChecks().checkBinForUpdates_Bin(QStringLiteral("1.1.0"));
    // Waits for whichever end comes first, so a failing row does not have to run into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(ready.size() + messages.size() > 0, 15000);
    QTest::qWait(100);  // a late second report would show here

    // The first request is the version query. value(0) gives an empty string if nothing was
    // requested, which fails the check cleanly; the language is left open as it depends on the
    // settings.
    QVERIFY(http.requested.value(0).startsWith(QStringLiteral("/deck/firmware?pid=q310&ver=1.1.0&lang=")));
    QCOMPARE(http.requested.contains(QStringLiteral("/files/fw.bin")), downloaded);
    // Together with the next line: exactly one of the two reports, and exactly once.
    QCOMPARE(ready.size(), installed ? 1 : 0);
    QCOMPARE(messages.size(), installed ? 0 : 1);
    // Whatever the outcome, the button can be pressed again once it is told.
    QTRY_VERIFY(preferences->findChild<QPushButton*>(QStringLiteral("btnUpdateBin"))->isEnabled());
    const QDir folder(DataPaths::dataRoot() + QStringLiteral("/Version/hw_bin"));
    if (installed) {
        QFile file(ready.first().at(0).toString());
        QCOMPARE(QFileInfo(file).absolutePath(), folder.absolutePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), package);
        // Removed so that the rows after this one, which expect an empty folder, do not find this
        // row's package.
        QVERIFY(QFile::remove(file.fileName()));
    } else {
        // A refused package must not stay on disk, in part or whole. A folder that was not created
        // lists no files either and passes.
        QCOMPARE(folder.entryList(QDir::Files), QStringList());
    }
}

namespace {
// Globals because a Qt message handler is a plain function and cannot capture the test's locals.
int g_droppedReplies = 0;
QtMessageHandler g_previousHandler = nullptr;
// Counts by the wording of the log line, so a change of that text in the program has to be made
// here too. Messages are passed on to the earlier handler, which keeps them in the test's output.
void countDroppedReplies(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (text.contains(QLatin1String("update check reply dropped")))
        ++g_droppedReplies;
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}
} // namespace

// Plays the shell's part: it takes the first offer, opens a dialog and hands it to the update
// check. From then on it is the state of that dialog that decides whether a reply is offered.
void tst_MainWindowDevices::updateReplyWhileTheDialogIsOpenRaisesIt()
{
    LoopbackHttp http;
    QVERIFY(http.listen());
    http.bodies.insert(QStringLiteral("/deck/software"),
                       QJsonDocument(QJsonObject{{QStringLiteral("succ"), true},
                                                 {QStringLiteral("data"),
                                                  QJsonObject{{QStringLiteral("needUpdate"), true},
                                                              {QStringLiteral("version"), QStringLiteral("9.0.0")}}}})
                           .toJson());
    TaveloDeck window;
    window.updateService().setOrigin(http.origin());
    QSignalSpy offered(&window, &TaveloDeck::applicationUpdateAvailable);

    // The first offer goes to the shell, which opens its dialog.
    window.updateChecks().checkForUpdates(QStringLiteral("3.4.16"), true);
    QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 1, 15000);
    QDialog dialog;
    dialog.show();
    window.updateChecks().setUpdateDialog(&dialog);

    // A second reply while it is open is dropped: the open dialog stays and no second offer goes out.
    g_droppedReplies = 0;
    g_previousHandler = qInstallMessageHandler(countDroppedReplies);
    window.updateChecks().checkForUpdates(QStringLiteral("3.4.16"), false);
    // A dropped reply sends no signal, so its log line is what the test waits for. Checking the
    // number of offers right after the call would pass before the reply had arrived. The result is
    // kept and checked later, so that a failure cannot return with the handler still installed.
    const bool dropped = QTest::qWaitFor([] { return g_droppedReplies == 1; }, 15000);
    qInstallMessageHandler(g_previousHandler);
    QVERIFY(dropped);
    QCOMPARE(offered.size(), 1);
    QVERIFY(dialog.isVisible());
    // The dropped reply must not replace or clear the dialog the shell has set.
    QCOMPARE(window.updateChecks().updateDialog(), &dialog);

    // Once it is closed, the next reply is offered again.
    dialog.close();
    // The dialog is closed but still exists, and the test does not unset it: closing alone has to
    // let the next offer through.
    window.updateChecks().checkForUpdates(QStringLiteral("3.4.16"), false);
    QTRY_COMPARE_WITH_TIMEOUT(offered.size(), 2, 15000);
}

void tst_MainWindowDevices::webLanguage()
{
    // A known locale becomes a language tag with a hyphen; one the program does not know falls
    // back to English.
    QCOMPARE(TaveloDeck::webLanguage(QStringLiteral("zh_CN")), QStringLiteral("zh-CN"));
    QCOMPARE(TaveloDeck::webLanguage(QStringLiteral("xx_YY")), QStringLiteral("en-US"));
}

// Edits the local list in place to match the bridge's. A is not reported and goes, C matches and
// is updated where it stands, B is dropped and added anew, D is new: A, B, C becomes C, B, D.
void tst_MainWindowDevices::synchronizeAccessoryTable()
{
    QList<DialDeviceInfo> local{accessory(QStringLiteral("1"), QStringLiteral("A")),
                                accessory(QStringLiteral("2"), QStringLiteral("B")),
                                accessory(QStringLiteral("3"), QStringLiteral("C"))};
    DialDeviceInfo updatedC = accessory(QStringLiteral("3"), QStringLiteral("C"), false);
    // B has no connection id: it does not protect the old record, which goes and comes back last.
    const QList<DialDeviceInfo> actual{updatedC, accessory(QString(), QStringLiteral("B")),
                                       accessory(QStringLiteral("4"), QStringLiteral("D"))};
    AccessoryLink::synchronizeDeviceListsWithDialDeviceInfo(local, actual);
    QStringList order;
    for (const DialDeviceInfo& info : local)
        order << info.flashId;
    QCOMPARE(order, (QStringList{QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("D")}));
    QCOMPARE(local.first().isActive, false);
    // The id is empty and not "2": B's entry is the reported record, not the old one moved to
    // another place.
    QCOMPARE(local.at(1).deviceId, QString());
}

// Follows one dial from connection through registration and listing to disconnection, with the
// port's list changed before each signal that reports the change.
void tst_MainWindowDevices::accessoryConnectsAndIsListedOnce()
{
    TaveloDeck window;
    FakeDialPort port;
    window.accessoryLink().setPort(&port);
    QVERIFY(window.accessoryLink().init());
    QSignalSpy installs(&window, &TaveloDeck::SignInstallDeviceToList);
    QSignalSpy disconnects(&window, &TaveloDeck::deviceDisconnected);

    const QString flashId = QStringLiteral("f1a5h1d0");
    port.devices = {accessory(QStringLiteral("7"), flashId)};
    emit port.signalDeviceConnected(flashId, port.devices.first());
    // The connection alone puts the dial into the link's list; the device list gets it only with
    // the serial number below.
    QCOMPARE(window.accessoryLink().devices().size(), 1);

    // A serial number too short for a product code registers the dial.
    emit port.deviceSnReceived(flashId, QStringLiteral("short"));
    QCOMPARE(installs.size(), 1);
    QCOMPARE(installs.first().at(0).toString(), QStringLiteral("Dial"));
    QCOMPARE(DeviceManager::instance().deviceType(flashId), QStringLiteral("Dial"));
    QCOMPARE(DeviceManager::instance().deviceMacAddr(flashId), QStringLiteral("AA:BB:") + flashId);
    // The test adds the row itself; the link's updates of the connection type need a row to act
    // on.
    window.deviceList().AddDevice(DeviceManager::instance().deviceInfo(flashId));
    emit port.deviceSnReceived(flashId, QStringLiteral("short"));
    // The same serial number reported again must not ask for a second installation.
    QCOMPARE(installs.size(), 1);

    QVERIFY(window.accessoryLink().updateDeviceActionStatus(flashId, ::ConnectionBluetooth));
    QCOMPARE(window.deviceList().deviceAction(flashId)->connectionType(), ::ConnectionBluetooth);
    // False tells the caller that no row has this serial.
    QVERIFY(!window.accessoryLink().updateDeviceActionStatus(QStringLiteral("unlisted"), ::ConnectionUsb));

    port.devices.clear();
    emit port.signalDeviceDisconnected(flashId, accessory(QStringLiteral("7"), flashId, false));
    QCOMPARE(window.accessoryLink().devices().size(), 0);
    QCOMPARE(disconnects.size(), 1);
    // The row stays after the disconnection and only loses its connection type, as the device is
    // still recorded.
    QCOMPARE(window.deviceList().deviceAction(flashId)->connectionType(), ::ConnectionNone);
}

// What the shown accessory reports of itself appears on the preferences' device page; another
// accessory's reports do not.
void tst_MainWindowDevices::accessoryValuesReachThePreferences()
{
    DialWindow f;
    QVERIFY(f.init());
    // Found by object name, so renaming these labels in the dialog breaks the lookup, which the
    // check below reports.
    auto* dongle = f.preferences->findChild<QLabel*>(QStringLiteral("serialNum_2"));
    auto* firmware = f.preferences->findChild<QLabel*>(QStringLiteral("firmware"));
    QVERIFY(dongle && firmware);

    const QString dial = QStringLiteral("d1a1f1a5");
    connectDial(f.window, f.port, dial);
    // The dial has to be the shown device, since the page takes values from that one only.
    f.window.deviceList().activateDeviceAction(f.window.deviceList().deviceAction(dial));
    QCOMPARE(f.window.currentDeviceSerial(), dial);
    emit f.port.deviceDongleSNReceived(dial, QStringLiteral("DONGLE-42"));
    QCOMPARE(dongle->text(), QStringLiteral("DONGLE-42"));
    emit f.port.deviceFirmwareVersionReceived(dial, QStringLiteral("2.3.4"), 2);
    // Only part of the label is compared, as it may hold more than the bare version.
    QVERIFY2(firmware->text().contains(QStringLiteral("2.3.4")), qPrintable(firmware->text()));

    emit f.port.deviceDongleSNReceived(QStringLiteral("other"), QStringLiteral("DONGLE-7"));
    // The first dial's value has to survive: the report carries another flash id and must not
    // overwrite it.
    QCOMPARE(dongle->text(), QStringLiteral("DONGLE-42"));
}

// Key events pass from the port to the link's own signal unless an OTA transfer is running.
void tst_MainWindowDevices::accessoryKeysPassTheOtaGate()
{
    TaveloDeck window;
    FakeDialPort port;
    window.accessoryLink().setPort(&port);
    QVERIFY(window.accessoryLink().init());
    QSignalSpy keys(&window.accessoryLink(), &AccessoryLink::sigDialKeyEvent);
    emit port.dialKeyPressed(QStringLiteral("f"), 3, 1);
    // Checked without running the event loop, so the event has to be passed on within the emit.
    QCOMPARE(keys.size(), 1);
    QCOMPARE(keys.first().at(1).toInt(), 3);
    // Set after init(), so the link has to ask the port at the time of the key and not remember an
    // earlier answer.
    port.otaBusy = true;
    emit port.dialKeyPressed(QStringLiteral("f"), 3, 0);
    QCOMPARE(keys.size(), 1);

    // Without a working SDK nothing is wired.
    TaveloDeck other;
    FakeDialPort broken;
    broken.initOk = false;
    other.accessoryLink().setPort(&broken);
    // A failed init() reports false and leaves the port's signals unconnected, which the key below
    // shows.
    QVERIFY(!other.accessoryLink().init());
    QSignalSpy none(&other.accessoryLink(), &AccessoryLink::sigDialKeyEvent);
    emit broken.dialKeyPressed(QStringLiteral("f"), 1, 1);
    QCOMPARE(none.size(), 0);
}

void tst_MainWindowDevices::accessoryPredicates()
{
    // A lower-case code with a suffix has to be recognised too.
    QVERIFY(TaveloDeck::isKevraKey(QStringLiteral("nq705-b")));
    QVERIFY(TaveloDeck::isTurnlet(QStringLiteral("Q150N")));
    QVERIFY(!TaveloDeck::isDial(QStringLiteral("Q150N")));
    QCOMPARE(AccessoryLink::connectionTypeOfMode(2), ::ConnectionUsb);
    QCOMPARE(AccessoryLink::connectionTypeOfMode(3), ::ConnectionBluetooth);
    // A mode outside the known ones counts as not connected.
    QCOMPARE(AccessoryLink::connectionTypeOfMode(7), ::ConnectionNone);
    // Sixteen characters that hold no known product code still give a model: the dial is the
    // fallback.
    QCOMPARE(AccessoryLink::accessoryModelOfSerial(QString(16, QLatin1Char('x'))), QStringLiteral("Dial"));
}

// Checks first the rule that decides which folder may be deleted, then that unloading obeys it.
// Each refused path breaks the rule in its own way, while good.taveloPlugin shows that a proper
// folder does go.
void tst_MainWindowDevices::onlyPluginFoldersAreDeleted()
{
    const QString plugins = WindowPlugins::userPluginsFolder();
    const QString outside = m_home.filePath(QStringLiteral("precious"));
    // What this function makes goes with it, whatever the removal left.
    const auto tidy = qScopeGuard([plugins, outside] {
        QFile::remove(plugins + QStringLiteral("/link.taveloPlugin"));
        for (const QString& folder : {plugins + QStringLiteral("/good.taveloPlugin"), plugins + QStringLiteral("/notaplugin"), outside})
            QDir(folder).removeRecursively();
    });
    for (const QString& folder : {plugins + QStringLiteral("/good.taveloPlugin"), plugins + QStringLiteral("/notaplugin"),
                                  outside + QStringLiteral("/evil.taveloPlugin")})
        QVERIFY(QDir().mkpath(folder));
    // The link has the right suffix and lies in the right folder; only its target is outside, so
    // name and place alone cannot rule it out.
    QVERIFY(QFile::link(outside + QStringLiteral("/evil.taveloPlugin"), plugins + QStringLiteral("/link.taveloPlugin")));

    // In the plug-ins folder, but without the suffix of a plug-in.
    QVERIFY(!WindowPlugins::isRemovablePluginFolder(plugins + QStringLiteral("/notaplugin"), plugins));
    // Starts with the plug-ins folder as text and leaves it through "..", so comparing prefixes of
    // the raw path would let it pass.
    QVERIFY(!WindowPlugins::isRemovablePluginFolder(plugins + QStringLiteral("/../precious/evil.taveloPlugin"), plugins));
    QVERIFY(!WindowPlugins::isRemovablePluginFolder(outside + QStringLiteral("/evil.taveloPlugin"), plugins));
    QVERIFY(!WindowPlugins::isRemovablePluginFolder(plugins + QStringLiteral("/link.taveloPlugin"), plugins));
    // The plug-ins folder itself is refused, or one request could remove the user's whole set.
    QVERIFY(!WindowPlugins::isRemovablePluginFolder(plugins, plugins));

    TaveloDeck window;
    QSignalSpy unloaded(&window.plugins(), &WindowPlugins::pluginUnloaded);
    window.plugins().onUnloadPlugin(plugins + QStringLiteral("/link.taveloPlugin"));
    window.plugins().onUnloadPlugin(plugins + QStringLiteral("/notaplugin"));
    window.plugins().onUnloadPlugin(plugins + QStringLiteral("/good.taveloPlugin"));
    // One signal per request, also for the two folders that are kept: unloading a plug-in and
    // deleting its folder are separate outcomes.
    QCOMPARE(unloaded.size(), 3);
    // The deletion may finish after the call returns, so it is waited for. The proper folder was
    // requested last, which gives a wrong deletion of the other two time to show before they are
    // checked.
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(plugins + QStringLiteral("/good.taveloPlugin")), 10000);
    QVERIFY(QFileInfo::exists(plugins + QStringLiteral("/notaplugin")));
    // The link's target must survive, whatever became of the link itself.
    QVERIFY(QFileInfo::exists(outside + QStringLiteral("/evil.taveloPlugin")));
}

QTEST_MAIN(tst_MainWindowDevices)
#include "tst_mainwindowdevices.moc"
