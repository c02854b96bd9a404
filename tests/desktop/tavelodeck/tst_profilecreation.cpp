#include "datapaths.h"
#include "filefunc.h"
#include "dispatchfakes.h"
#include "tavelodeck.h"

#include <confirmdialogimpl.h>
#include <inputdialogimpl.h>
#include <profilecreatedialog.h>
#include <profiledialogs.h>
#include <profilemainwidget.h>
#include <refusalnotice.h>
#include <toastdialogimpl.h>
#include <typecontrol.h>

#include <algorithm>

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextDocumentFragment>
#include <QUuid>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QToolButton>

#include "decktypes.h"

namespace {

// The names a spy saw announced for one device.
QStringList announcedFor(const QSignalSpy& spy, const QString& sn)
{
    QStringList names;
    for (const QList<QVariant>& args : spy)
        if (args.at(1).toString() == sn)
            names << args.at(0).toString();
    return names;
}

// How often the spy's signal named the device as its second argument.
int timesFor(const QSignalSpy& spy, const QString& sn)
{
    return int(std::count_if(spy.cbegin(), spy.cend(), [&sn](const QList<QVariant>& args) { return args.at(1).toString() == sn; }));
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray manifestOf(const QStringList& entries)
{
    return QJsonDocument(QJsonObject{{"Profiles", QJsonArray::fromStringList(entries)}}).toJson();
}

QString setFolder(const QString& type)
{
    return DataPaths::dataRoot() + "defProfile/" + type + "/Default_Profile/";
}

// A device with its entry in the settings file (where its "hasLoadDefProfile" lives).
DeviceInfo listedDevice(const QString& sn, const QString& type)
{
    DeviceManager::instance().addDeviceIfNotExists(type, "Deck", type, sn, QString());
    DeviceManager::instance().AddDeviceToProfile(sn, type);
    return DeviceInfo{"Deck", type, sn, type, QString()};
}

// The action ids the built-in plug-ins of the bundle define, and the status key's own.
QSet<QString> builtInActions()
{
    QSet<QString> ids{QStringLiteral("com.tavelo.tavelodeck.smallwindow.window")};
    const QString plugins = QStringLiteral(TAVELO_BUNDLE_PLUGINS_DIR);
    for (const QString& plugin : QDir(plugins).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile file(plugins + '/' + plugin + "/manifest.json");
        if (!file.open(QIODevice::ReadOnly))
            continue;
        for (const QJsonValue& action : QJsonDocument::fromJson(file.readAll()).object().value("Actions").toArray())
            ids.insert(action.toObject().value("UUID").toString());
    }
    return ids;
}

// The texts of the refusal-style notices shown over a window, each as it is shown, and whether a
// modal dialog showed meanwhile.
struct ShownNotices : QObject {
    explicit ShownNotices(QWidget* window) : m_window(window) { qApp->installEventFilter(this); }
    ~ShownNotices() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isModal())
            modalSeen = true;
        auto* notice = qobject_cast<ToastDialogImpl*>(widget);
        if (notice && notice->objectName() == QLatin1String(RefusalNotice::kObjectName)
            && notice->parentWidget() == m_window) {
            QStringList labels;
            for (const QLabel* label : notice->findChildren<QLabel*>())
                labels << label->text();
            texts << labels.join(" | ");
        }
        return false;
    }
    QStringList texts;
    bool modalSeen = false;

private:
    QWidget* m_window;
};

// QObject::receivers is protected; a member pointer taken through a class that makes it public
// reads it on the window.
struct ReceiverCount : QObject {
    using QObject::receivers;
};

// A profile folder of `count` empty pages for the device sn, as an earlier build let one be made;
// its page ids in the manifest's order.
QStringList writeLongProfile(const QString& folder, const QString& sn, const QString& name, int count)
{
    QJsonArray ids;
    for (int i = 0; i < count; ++i) {
        ids.append(QUuid::createUuid().toString(QUuid::WithoutBraces));
        writeBytes(folder + "Profiles/" + ids.last().toString() + "/manifest.json",
                   R"({"Controllers":[{"Actions":{},"Type":"Keypad"}],"Icon":"","Name":""})");
    }
    const QJsonObject manifest{{"Device", QJsonObject{{"Model", "Q310"}, {"UUID", sn}}},
                               {"Name", name},
                               {"Icon", ""},
                               {"Version", "2.0"},
                               {"Pages", QJsonObject{{"Current", ids.at(0)}, {"Pages", ids}}}};
    writeBytes(folder + "manifest.json", QJsonDocument(manifest).toJson());
    QStringList list;
    for (const QJsonValue& id : ids)
        list << id.toString();
    return list;
}

QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList pageFolders(const QString& profileFolder)
{
    return QDir(profileFolder + "Profiles").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

bool copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + '/' + entry.fileName();
        if (entry.isDir() ? !copyTree(entry.absoluteFilePath(), target) : !QFile::copy(entry.absoluteFilePath(), target))
            return false;
    }
    return true;
}

}  // namespace

// Default-profile import, new profiles and the switch of any device to a profile, on real
// profile folders and real exported archives in a temporary home.
class tst_ProfileCreation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void importDefaultSet_data();
    void importDefaultSet();
    void flagAlreadySetOnlyAsksToDropStandIn();
    void scheduling();
    void newProfileNames();
    void addProfileRefusesMenuTexts();
    void profileChangedForAnotherDevice();
    void currentProfileFallsBackToFirst_data();
    void currentProfileFallsBackToFirst();
    void shippedSetReachesNewDeck_data();
    void shippedSetReachesNewDeck();
    void importsDoNotOutliveTheWindow();
    void defaultProfileNoticeIsHandledOnce();
    void longArchiveEntersWithTenPagesAndIsTold();
    void longStoredProfileKeepsItsManifest();
    void longStoredProfilesAreAllToldAsShown();

private:
    QTemporaryDir m_home;
    FakeCatalogue m_catalogue;
    CallLog m_log;
    std::unique_ptr<FakeDeckLink> m_link;
    std::unique_ptr<TaveloDeck> m_window;
    QString m_work;   // archive of a profile "Work"
    QString m_play;   // archive of a profile "Play"
};

void tst_ProfileCreation::initTestCase()
{
    QVERIFY(m_home.isValid());
    // The settings file holds each device's "hasLoadDefProfile"; it is chosen when the device
    // store is made.
    writeBytes(m_home.path() + "/config/setting_source.json", R"({"CurrentDeviceType":"","Devices":[]})");
    useTemporaryHome(m_home);
    PluginActionParameter::instance()->setActionTree(&m_catalogue);
    m_link = std::make_unique<FakeDeckLink>(m_log);

    // Two profile archives exported from another device of this store.
    ProfileManager* store = ProfileManager::instance();
    addDeviceWithProfile("source-sn", "Q310", "Work", 2);
    store->createProfile("source-sn", "Play", QPixmap(), QString());
    m_work = m_home.filePath("archives/Work.taveloDeckProfile");
    m_play = m_home.filePath("archives/Play.taveloDeckProfile");
    QVERIFY(store->writeProfileArchive({store->profileDir("source-sn", "Work")}, m_work));
    QVERIFY(store->writeProfileArchive({store->profileDir("source-sn", "Play")}, m_play));
}

// A window of each function's own: its menus list only what the function made. (Built with
// the devices of earlier functions listed, it imports their sets too: the checks below count
// only what concerns their own device.)
void tst_ProfileCreation::init()
{
    m_window.reset();
    m_window = std::make_unique<TaveloDeck>();
    TaveloDeckPorts ports;
    ports.deckLink = m_link.get();
    m_window->setDispatchPorts(ports);
}

void tst_ProfileCreation::importDefaultSet_data()
{
    QTest::addColumn<QByteArray>("manifest");  // empty: the type has no default set
    QTest::addColumn<QStringList>("files");    // archives placed in the set: "work", "play" or "broken"
    QTest::addColumn<QStringList>("imported");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<int>("flag");
    QTest::addColumn<bool>("signalled");

    QTest::newRow("two archives in order") << manifestOf({"a.tdp", "b.tdp"}) << QStringList{"a.tdp:work", "b.tdp:play"}
                                           << QStringList{"Work", "Play"} << "Work" << 1 << true;
    QTest::newRow("first archive missing") << manifestOf({"a.tdp", "b.tdp"}) << QStringList{"b.tdp:play"}
                                           << QStringList{"Play"} << "" << 1 << true;
    // Nothing imported: the set is tried again the next time the device is listed.
    QTest::newRow("empty list") << manifestOf({}) << QStringList{} << QStringList{} << "" << 0 << true;
    QTest::newRow("manifest not JSON") << QByteArray("{not json") << QStringList{} << QStringList{} << "" << 0 << true;
    QTest::newRow("every import fails") << manifestOf({"a.tdp"}) << QStringList{"a.tdp:broken"} << QStringList{} << ""
                                        << 0 << true;
    QTest::newRow("entry outside the set") << manifestOf({"../../source/Default_Profile/a.tdp"}) << QStringList{}
                                           << QStringList{} << "" << 0 << true;
    QTest::newRow("no default set") << QByteArray() << QStringList{} << QStringList{} << "" << 0 << false;
}

void tst_ProfileCreation::importDefaultSet()
{
    QFETCH(QByteArray, manifest);
    QFETCH(QStringList, files);
    QFETCH(QStringList, imported);
    QFETCH(QString, chosen);
    QFETCH(int, flag);
    QFETCH(bool, signalled);

    static int run = 0;
    const QString type = QStringLiteral("T%1").arg(++run);
    const QString sn = QStringLiteral("import-%1").arg(run);
    listedDevice(sn, type);
    const QString folder = setFolder(type);
    if (!manifest.isEmpty())
        writeBytes(folder + "manifest.json", manifest);
    // An archive one level up, which an entry must not reach.
    QDir().mkpath(DataPaths::dataRoot() + "defProfile/source/Default_Profile");
    QFile::copy(m_work, DataPaths::dataRoot() + "defProfile/source/Default_Profile/a.tdp");
    for (const QString& file : files) {
        const QString name = file.section(':', 0, 0);
        const QString kind = file.section(':', 1);
        if (kind == "broken")
            writeBytes(folder + name, "PK not an archive");
        else
            QVERIFY(QFile::copy(kind == "work" ? m_work : m_play, folder + name));
    }

    QSignalSpy dropStandIn(&m_window->deviceList(), &WindowDeviceList::requestDeleteDeviceDefault);
    QSignalSpy current(m_window.get(), &TaveloDeck::sigCurrentDefaultProfile);
    m_window->pageTabs().importProfileExForCurrentDevice(type, sn);

    QCOMPARE(ProfileManager::instance()->profileNamesList(sn), imported);
    QCOMPARE(DeviceManager::instance().getDefProfileState(sn), flag);
    QCOMPARE(timesFor(dropStandIn, sn), signalled ? 1 : 0);
    if (signalled) {
        QTRY_COMPARE_WITH_TIMEOUT(announcedFor(current, sn), QStringList{chosen}, 10000);
        if (!chosen.isEmpty())
            QCOMPARE(DeviceManager::instance().currentProfile(sn), chosen);
    } else {
        QTest::qWait(800);
        QVERIFY(announcedFor(current, sn).isEmpty());
    }
}

void tst_ProfileCreation::flagAlreadySetOnlyAsksToDropStandIn()
{
    const QString sn = QStringLiteral("flagged-sn");
    listedDevice(sn, "TF");
    writeBytes(setFolder("TF") + "manifest.json", manifestOf({"a.tdp"}));
    QFile::copy(m_work, setFolder("TF") + "a.tdp");
    DeviceManager::instance().setDefProfileState2Setting(sn, 1);
    QSignalSpy dropStandIn(&m_window->deviceList(), &WindowDeviceList::requestDeleteDeviceDefault);
    QSignalSpy current(m_window.get(), &TaveloDeck::sigCurrentDefaultProfile);
    QVERIFY(!m_window->pageTabs().importProfileExForCurrentDevice("TF", sn));
    QCOMPARE(timesFor(dropStandIn, sn), 1);
    QVERIFY(ProfileManager::instance()->profileNamesList(sn).isEmpty());
    QTest::qWait(800);
    QVERIFY(announcedFor(current, sn).isEmpty());
}

void tst_ProfileCreation::scheduling()
{
    static int run = 0;
    const QString one = QStringLiteral("sched-%1-1").arg(++run);
    const QString two = QStringLiteral("sched-%1-2").arg(run);
    writeBytes(setFolder("TS") + "manifest.json", manifestOf({"a.tdp"}));
    QFile::copy(m_work, setFolder("TS") + "a.tdp");
    const DeviceInfo first = listedDevice(one, "TS");
    const DeviceInfo second = listedDevice(two, "TS");
    const DeviceInfo standIn{"Tavelo Studio", "Q310", "20GBQ310", "TS", QString()};
    DeviceInfo unnamed = first;
    unnamed.uuid.clear();

    QSignalSpy current(m_window.get(), &TaveloDeck::sigCurrentDefaultProfile);
    m_window->pageTabs().scheduleDefaultProfileImport(standIn);
    m_window->pageTabs().scheduleDefaultProfileImport(unnamed);
    // Two devices at once: each gets its own set.
    m_window->pageTabs().scheduleDefaultProfileImport(first);
    m_window->pageTabs().scheduleDefaultProfileImport(second);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QTRY_COMPARE_WITH_TIMEOUT(announcedFor(current, one), QStringList{"Work"}, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(announcedFor(current, two), QStringList{"Work"}, 10000);
    ProfileManager* store = ProfileManager::instance();
    QCOMPARE(store->profileNamesList(one), QStringList{"Work"});
    QCOMPARE(store->profileNamesList(two), QStringList{"Work"});
    QVERIFY(store->profileNamesList("20GBQ310").isEmpty());
    QCOMPARE(DeviceManager::instance().getDefProfileState("20GBQ310"), 0);

    // Listed again: the flag holds, nothing is imported twice.
    m_window->pageTabs().scheduleDefaultProfileImport(first);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCOMPARE(store->profileNamesList(one), QStringList{"Work"});

    // The end of a removal of the device's profiles brings the set back for a device that is
    // still listed (its row's own type has no set, so listing it imports nothing).
    m_window->deviceList().AddDevice(DeviceInfo{"Deck", "Q310", two, "Q310", QString()});
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    DeviceManager::instance().setDefProfileState2Setting(two, 0);
    QVERIFY(store->removeProfilesAsync(two));
    QVERIFY(store->profileNamesList(two).isEmpty());
    m_window->pageTabs().scheduleDefaultProfileImport(second);
    QTRY_COMPARE_WITH_TIMEOUT(store->profileNamesList(two), QStringList{"Work"}, 30000);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QCOMPARE(store->profileNamesList(two), QStringList{"Work"});
}

void tst_ProfileCreation::newProfileNames()
{
    const QString sn = QStringLiteral("names-sn");
    DeviceManager::instance().AddDeviceToProfile(sn, "Q310");
    addDeviceWithProfile(sn, "Q310", "Default", 1);
    DeviceManager::instance().setCurrentDevice(sn);
    const QString base = m_window->findChild<QToolButton*>("profile_tool")->toolTip();
    QVERIFY(!base.isEmpty());

    // A gap is filled first, then the next number follows.
    m_window->pageTabs().AddProfile(base + "2");
    m_window->pageTabs().OnAddProfile();
    QVERIFY(ProfileManager::instance()->profileNamesList(sn).contains(base + "1"));
    QCOMPARE(DeviceManager::instance().currentProfile(sn), base + "1");
    m_window->pageTabs().OnAddProfile();
    QCOMPARE(DeviceManager::instance().currentProfile(sn), base + "3");
    QStringList entries;
    for (QAction* entry : m_window->pageTabs().profileActionGroup()->actions())
        entries << entry->text();
    QCOMPARE(entries, (QStringList{base + "2", base + "1", base + "3"}));
    QCOMPARE(m_window->pageTabs().profileActionGroup()->checkedAction()->text(), base + "3");
    // The new profile's first page is shown.
    QCOMPARE(ProfileManager::instance()->profilePageSize(sn, base + "3"), 1);
}

void tst_ProfileCreation::addProfileRefusesMenuTexts()
{
    static int run = 0;
    const QString sn = QStringLiteral("refuse-%1").arg(++run);
    addDeviceWithProfile(sn, "Q310", "Default", 1);
    DeviceManager::instance().setCurrentDevice(sn);
    const QStringList before = ProfileManager::instance()->profileNamesList(sn);
    m_window->pageTabs().AddProfile("Mine");
    m_window->pageTabs().AddProfile("Mine");
    for (QAction* entry : m_window->pageTabs().profileMenu()->actions()) {
        if (!entry->text().isEmpty() && !entry->isSeparator() && entry->text() != "Mine")
            m_window->pageTabs().AddProfile(entry->text());
    }
    QCOMPARE(ProfileManager::instance()->profileNamesList(sn), before + QStringList{"Mine"});
}

void tst_ProfileCreation::profileChangedForAnotherDevice()
{
    const QString shown = QStringLiteral("shown-sn");
    const QString other = QStringLiteral("other-sn");
    DeviceManager::instance().AddDeviceToProfile(shown, "Q310");
    DeviceManager::instance().AddDeviceToProfile(other, "Q310");
    addDeviceWithProfile(shown, "Q310", "Default", 1);
    const QStringList pages = addDeviceWithProfile(other, "Q310", "First", 1);
    ProfileManager* store = ProfileManager::instance();
    store->createProfile(other, "Second", QPixmap(), QString());
    store->addNewPage(other, "Second", QJsonObject());
    store->addNewPage(other, "Second", QJsonObject());
    store->setCurrentPage(other, "Second", 1);
    DeviceManager::instance().setCurrentDevice(shown);
    DeviceManager::instance().setCurrentProfile("First", other);
    store->addSubKey(other, "First", pages[0]);
    m_link->running.insert(other);
    m_link->submitted.clear();

    m_window->ProfileChangedForSn("Second", other);
    QCOMPARE(DeviceManager::instance().currentProfile(other), QString("Second"));
    QCOMPARE(store->currentPageIndex(other, "Second"), 1);
    QVERIFY(store->subKeyEmpty(other));
    QVERIFY(!m_window->hasFolderAutoReturnPolicy(other));
    QCOMPARE(DeviceManager::instance().currentDevice(), shown);
    QCOMPARE(m_link->submitted.size(), 1);
    QCOMPARE(m_link->submitted.at(0).sn, other);
    m_link->running.remove(other);
}

void tst_ProfileCreation::currentProfileFallsBackToFirst_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    QTest::newRow("stored exists") << "Second" << "Second";
    QTest::newRow("stored missing") << "Gone" << "First";
    QTest::newRow("nothing stored") << "" << "First";
}

void tst_ProfileCreation::currentProfileFallsBackToFirst()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    static int run = 0;
    const QString sn = QStringLiteral("fallback-%1").arg(++run);
    DeviceManager::instance().AddDeviceToProfile(sn, "Q310");
    addDeviceWithProfile(sn, "Q310", "First", 1);
    ProfileManager* store = ProfileManager::instance();
    store->createProfile(sn, "Second", QPixmap(), QString());
    QVERIFY(QThreadPool::globalInstance()->waitForDone(10000));
    QCoreApplication::processEvents();
    DeviceManager::instance().setCurrentProfile(stored, sn);
    m_link->running.insert(sn);
    m_link->submitted.clear();

    m_window->LoadCurrentPage(sn);
    QCOMPARE(DeviceManager::instance().currentProfile(sn), shown);
    // The page of the shown profile goes out.
    QCOMPARE(m_link->submitted.size(), 1);
    QCOMPARE(m_link->submitted.at(0).sn, sn);
    m_link->running.remove(sn);
}

void tst_ProfileCreation::shippedSetReachesNewDeck_data()
{
    // Every deck model of the factory type table ships a set.
    QFile table(QStringLiteral(TAVELO_BUNDLE_CONFIG_DIR) + "/device_type_source.json");
    QVERIFY(table.open(QIODevice::ReadOnly));
    const QJsonObject types = QJsonDocument::fromJson(table.readAll()).object().value("DeviceType").toObject();
    QTest::addColumn<QString>("type");
    int rows = 0;
    for (auto it = types.begin(); it != types.end(); ++it) {
        if (!DeviceName_FORMAT_MAP.contains(it.key()))
            continue;  // a layout entry, not a model a deck reports
        QTest::newRow(qPrintable(it.key())) << it.key();
        ++rows;
    }
    QVERIFY(rows > 0);
}

void tst_ProfileCreation::shippedSetReachesNewDeck()
{
    QFETCH(QString, type);
    // The set as the build placed it in the bundle, where the start-up copies it from.
    const QString shipped = QStringLiteral(TAVELO_DEFPROFILE_DIR) + '/' + type;
    QVERIFY2(QFileInfo::exists(shipped + "/Default_Profile/manifest.json"), qPrintable(shipped));
    QDir(DataPaths::dataRoot() + "defProfile/" + type).removeRecursively();
    QVERIFY(copyTree(shipped, DataPaths::dataRoot() + "defProfile/" + type));

    // A deck seen for the first time: listed, online, not the shown device.
    static int run = 0;
    const QString sn = QStringLiteral("new-deck-%1-%2").arg(type).arg(++run);
    DeviceManager::instance().addDeviceIfNotExists(type, "Deck", type, sn, QString());
    DeviceManager::instance().AddDeviceToProfile(sn, type);
    m_link->running.insert(sn);
    m_link->submitted.clear();
    m_window->deviceList().AddDevice(DeviceInfo{"Deck", type, sn, type, QString()});

    ProfileManager* store = ProfileManager::instance();
    QTRY_VERIFY_WITH_TIMEOUT(!store->profileNamesList(sn).isEmpty(), 30000);
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    const QString profile = store->profileNamesList(sn).first();
    QCOMPARE(profile, QString("Default Profile"));
    QCOMPARE(DeviceManager::instance().getDefProfileState(sn), 1);
    QTRY_COMPARE_WITH_TIMEOUT(DeviceManager::instance().currentProfile(sn), profile, 10000);

    // Every key of every page, folders included, holds a built-in action; its pictures came
    // along into the store.
    const QSet<QString> known = builtInActions();
    const bool wide = type == QLatin1String("Q310X");
    int keys = 0;
    for (int p = 0; p < store->profilePageSize(sn, profile); ++p) {
        const QString page = store->profileDir(sn, profile) + "Profiles/" + store->getPageUuid(sn, profile, p);
        for (const QString& folder : ProfileManager::getChildPage(page)) {
            QFile file(folder + "manifest.json");
            QVERIFY(file.open(QIODevice::ReadOnly));
            for (const QJsonValue& controller : QJsonDocument::fromJson(file.readAll()).object().value("Controllers").toArray()) {
                const QJsonObject actions = controller.toObject().value("Actions").toObject();
                for (auto it = actions.begin(); it != actions.end(); ++it) {
                    const QJsonObject record = it.value().toObject();
                    const QString where = folder + ' ' + it.key();
                    QVERIFY2(known.contains(record.value("Action").toString()), qPrintable(where));
                    const int column = it.key().section('_', 0, 0).toInt();
                    const int row = it.key().section('_', 1).toInt();
                    QVERIFY2(column < 5 && row < (wide ? 4 : 3), qPrintable(where));
                    const QString icon = record.value("ViewParam").toArray().at(0).toObject().value("Icon").toString();
                    QVERIFY2(icon.isEmpty() || (QFileInfo(icon).isFile() && icon.startsWith(folder)), qPrintable(where + ' ' + icon));
                    ++keys;
                }
            }
        }
    }
    QVERIFY(keys >= 8);

    // The first page goes out to the deck: a package of its keys.
    QTRY_VERIFY_WITH_TIMEOUT(!m_link->submitted.isEmpty(), 10000);
    QCOMPARE(m_link->submitted.last().sn, sn);
    QVERIFY(m_link->submitted.last().count > 0);
    QCOMPARE(store->currentPageIndex(sn, profile), 0);
    m_link->running.remove(sn);
}

void tst_ProfileCreation::importsDoNotOutliveTheWindow()
{
    QStringList entries;
    for (int i = 0; i < 6; ++i) {
        entries << QStringLiteral("p%1.tdp").arg(i);
        QFile::copy(m_play, setFolder("TW") + entries.last());
    }
    writeBytes(setFolder("TW") + "manifest.json", manifestOf(entries));
    static int run = 0;
    ++run;
    QStringList serials;
    for (int i = 0; i < 3; ++i) {
        serials << QStringLiteral("late-%1-%2").arg(run).arg(i);
        m_window->pageTabs().scheduleDefaultProfileImport(listedDevice(serials.last(), "TW"));
    }
    m_window.reset();

    // Whatever ran finished while the window went; nothing changes after it is gone.
    const auto snapshot = [&] {
        QStringList state;
        for (const QString& sn : serials)
            state << QStringLiteral("%1:%2:%3").arg(sn).arg(ProfileManager::instance()->profileNamesList(sn).size())
                         .arg(DeviceManager::instance().getDefProfileState(sn));
        return state;
    };
    const QStringList after = snapshot();
    QVERIFY(QThreadPool::globalInstance()->waitForDone(60000));
    QTest::qWait(200);
    QCOMPARE(snapshot(), after);
}

// The window hears the default set's chosen profile through one connection: a second one would
// run the handler twice for each notice, after the first run made the profile current.
void tst_ProfileCreation::defaultProfileNoticeIsHandledOnce()
{
    int (QObject::*receivers)(const char*) const = &ReceiverCount::receivers;
    QCOMPARE((m_window.get()->*receivers)(SIGNAL(sigCurrentDefaultProfile(QString,QString))), 1);
}

void tst_ProfileCreation::longArchiveEntersWithTenPagesAndIsTold()
{
    static int run = 0;
    const QString sn = QStringLiteral("forty-%1").arg(++run);
    addDeviceWithProfile(sn, "Q310", "Default", 1);
    DeviceManager::instance().setCurrentDevice(sn);
    // A profile of 40 pages, as an earlier build let one be made and exported.
    const QString folder =
        m_home.filePath("forty/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".taveloProfile/");
    writeLongProfile(folder, "old-sn", "Forty", 40);
    const QString archive = m_home.filePath("archives/Forty.taveloDeckProfile");
    ProfileManager* store = ProfileManager::instance();
    QVERIFY(store->writeProfileArchive({folder}, archive));
    const QStringList before = store->profileNamesList(sn);

    // The import the profile strip's "add" dialog offers, with the name it proposes.
    QStringList notices;
    const auto restore = qScopeGuard([] {
        ProfileDialogs::setModalRunner({});
        ProfileDialogs::setOpenFileChooser({});
    });
    ProfileDialogs::setOpenFileChooser([&](QWidget*, const QString&, const QString&, const QString&) { return archive; });
    ProfileDialogs::setModalRunner([&](QDialog* dialog) {
        if (auto* input = qobject_cast<InputDialogImpl*>(dialog)) {
            input->getConfirmButton()->click();
            QCoreApplication::processEvents();
            return dialog->result();
        }
        if (auto* notice = qobject_cast<ConfirmDialogImpl*>(dialog))
            notices << QTextDocumentFragment::fromHtml(notice->getContentLabel()->text()).toPlainText();
        return 1;
    });
    auto* strip = m_window->profileStrip() ? m_window->profileStrip()->findChild<ProfileMainWidget*>() : nullptr;
    QVERIFY(strip);
    ProfileCreateDialog* dialog = strip->createDialog();
    dialog->setProduct(sn);
    emit dialog->typePage()->selectType(4);

    QTRY_VERIFY_WITH_TIMEOUT(store->containsProfileName(sn, "Forty"), 20000);
    QCOMPARE(store->profilePageSize(sn, "Forty"), ProfileManager::kMaxPages);
    // What was taken and why, in the window's own notice.
    QTRY_COMPARE_WITH_TIMEOUT(notices.size(), 1, 20000);
    const QString expected = TaveloDeck::tr("预设文件“%1”有 %2 页，而一个预设文件最多 %3 页：只保留了前 %3 页。")
                                 .arg("Forty").arg(40).arg(ProfileManager::kMaxPages);
    QCOMPARE(notices.first(), expected);
    // Nothing stored before is lost.
    QCOMPARE(store->profileNamesList(sn), before + QStringList{"Forty"});
    QCOMPARE(store->profilePageSize(sn, "Default"), 1);
    // What entered is what the profile lists: its ten pages, and no folder of the others.
    const QString stored = store->profileDir(sn, "Forty");
    QCOMPARE(pageFolders(stored).size(), ProfileManager::kMaxPages);
    QCOMPARE(store->unit(sn, "Forty").profileJson, QJsonDocument::fromJson(bytesOf(stored + "manifest.json")).object());
}

// A profile of 40 pages already in the store (an older build took them all) is shown with its
// first ten, and the window says so once, in a notice that holds nothing up; its manifest keeps
// every page listed, through the start and through the store's own writes.
void tst_ProfileCreation::longStoredProfileKeepsItsManifest()
{
    static int run = 0;
    const QString sn = QStringLiteral("stored-forty-%1").arg(++run);
    addDeviceWithProfile(sn, "Q310", "Default", 1);
    ProfileManager* store = ProfileManager::instance();
    const QString folder = store->getProfilesV2Path() + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".taveloProfile/";
    const QStringList ids = writeLongProfile(folder, sn, "Stored forty", 40);
    const auto listedOnDisk = [&folder] {
        QStringList listed;
        const QJsonObject written = QJsonDocument::fromJson(bytesOf(folder + "manifest.json")).object();
        for (const QJsonValue& id : written.value("Pages").toObject().value("Pages").toArray())
            listed << id.toString();
        return listed;
    };
    int modal = 0;
    const auto restore = qScopeGuard([] { ProfileDialogs::setModalRunner({}); });
    ProfileDialogs::setModalRunner([&](QDialog*) {
        ++modal;
        return 1;
    });
    QSignalSpy told(store, &ProfileManager::sigProfilePagesHeld);
    const QString expected = TaveloDeck::tr("预设文件“%1”有 %2 页：窗口显示其前 %3 页，其余页面仍保存在该预设文件中。")
                                 .arg("Stored forty").arg(40).arg(ProfileManager::kMaxPages);
    // Every notice the window shows, as it shows it: on busy cores one may close by itself before
    // a look at the window finds it.
    ShownNotices shown(m_window.get());

    // As a start finds it, and as the next start finds it again.
    store->loadProfiles(store->getProfilesV2Path(), QString(), sn, false);
    QTRY_COMPARE_WITH_TIMEOUT(shown.texts.filter("Stored forty").size(), 1, 20000);
    QVERIFY2(shown.texts.filter("Stored forty").first().contains(expected), qPrintable(shown.texts.join('\n')));
    QVERIFY(!shown.modalSeen);
    const auto toldHere = [&] {
        return int(std::count_if(told.cbegin(), told.cend(),
                                 [&sn](const QList<QVariant>& args) { return args.at(0).toString() == sn; }));
    };
    QCOMPARE(toldHere(), 1);
    QCOMPARE(store->profilePageSize(sn, "Stored forty"), ProfileManager::kMaxPages);
    QCOMPARE(listedOnDisk(), ids);
    QCOMPARE(pageFolders(folder).size(), 40);
    const QByteArray toldOnce = bytesOf(folder + "manifest.json");
    store->loadProfiles(store->getProfilesV2Path(), QString(), sn, false);
    QCoreApplication::processEvents();
    QCOMPARE(toldHere(), 1);
    QCOMPARE(bytesOf(folder + "manifest.json"), toldOnce);
    QCOMPARE(shown.texts.filter("Stored forty").size(), 1);
    QCOMPARE(modal, 0);

    // A page shown writes the manifest: the pages the store does not take stay listed after its own.
    store->setCurrentPage(sn, "Stored forty", 3);
    FileFunc::flushLaterWrites();
    QCOMPARE(listedOnDisk(), ids);
    QCOMPARE(QJsonDocument::fromJson(bytesOf(folder + "manifest.json")).object().value("Pages").toObject()
                 .value("Current").toString(),
             ids.at(3));
}

// Several long profiles found at one start are all named to the user, each with its pages, in
// the notice on screen (a notice takes the place of the one before, so one telling each would
// leave only the last). The telling is remembered only once it is on screen: a start that ends
// before its window showed the notice tells again at the next.
void tst_ProfileCreation::longStoredProfilesAreAllToldAsShown()
{
    static int run = 0;
    const QString sn = QStringLiteral("stored-long-%1").arg(++run);
    addDeviceWithProfile(sn, "Q310", "Default", 1);
    ProfileManager* store = ProfileManager::instance();
    // A name holding a placeholder is shown as written.
    const QList<std::pair<QString, int>> longOnes{{"Long twelve", 12}, {"Long thirty", 30}, {"Long %2 eleven", 11}};
    QStringList folders;
    for (const auto& [name, pages] : longOnes) {
        folders << store->getProfilesV2Path() + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".taveloProfile/";
        writeLongProfile(folders.last(), sn, name, pages);
    }
    const auto toldOnDisk = [](const QString& folder) {
        return QJsonDocument::fromJson(bytesOf(folder + "manifest.json")).object().contains("HeldPagesTold");
    };
    const auto heldFor = [&sn](const QSignalSpy& spy) {
        QStringList names;
        for (const QList<QVariant>& args : spy)
            if (args.at(0).toString() == sn)
                names << args.at(1).toString();
        names.sort();
        return names;
    };
    QStringList allNames;
    for (const auto& entry : longOnes)
        allNames << entry.first;
    allNames.sort();
    ShownNotices shown(m_window.get());

    // Found at a start (twice, as a device listed again reloads its store) that ends before its
    // window took anything: nothing is remembered, and the next start tells of each again.
    store->loadProfiles(store->getProfilesV2Path(), QString(), sn, false);
    store->loadProfiles(store->getProfilesV2Path(), QString(), sn, false);
    for (const QString& folder : std::as_const(folders))
        QVERIFY2(!toldOnDisk(folder), qPrintable(bytesOf(folder + "manifest.json")));
    {
        ProfileManager nextStart(DataPaths::dataRoot());
        QSignalSpy held(&nextStart, &ProfileManager::sigProfilePagesHeld);
        nextStart.loadProfiles(nextStart.getProfilesV2Path(), QString(), sn, false);
        QCOMPARE(heldFor(held), allNames);
    }

    // The window names each profile once, with its pages, in the notice it leaves on screen.
    QStringList named;
    for (const auto& [name, pages] : longOnes)
        named << TaveloDeck::tr("“%1”（%2 页）").arg(name, QString::number(pages));
    const auto namesAll = [&named](const QString& text) {
        return std::all_of(named.cbegin(), named.cend(), [&text](const QString& one) { return text.count(one) == 1; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(std::any_of(shown.texts.cbegin(), shown.texts.cend(), namesAll), 20000);
    QVERIFY2(namesAll(shown.texts.filter("Long").last()), qPrintable(shown.texts.join('\n')));
    QVERIFY(!shown.modalSeen);
    for (const QString& folder : std::as_const(folders))
        QVERIFY2(toldOnDisk(folder), qPrintable(bytesOf(folder + "manifest.json")));
    ProfileManager nextStart(DataPaths::dataRoot());
    QSignalSpy held(&nextStart, &ProfileManager::sigProfilePagesHeld);
    nextStart.loadProfiles(nextStart.getProfilesV2Path(), QString(), sn, false);
    QCOMPARE(heldFor(held), QStringList());
    QCOMPARE(nextStart.profilePageSize(sn, "Long thirty"), ProfileManager::kMaxPages);
}

QTEST_MAIN(tst_ProfileCreation)
#include "tst_profilecreation.moc"
