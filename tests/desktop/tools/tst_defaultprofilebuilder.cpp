/*
 * Feeds small hand-written descriptions to DefaultProfileBuilder::buildSet in temporary folders,
 * then checks the finished sets that the build left under TAVELO_DEFPROFILE_DIR. The start-up step
 * moves the home folders to a temporary place and loads the action table that each buildSet call
 * receives, so it has to succeed before the description rows mean anything. The checks on finished
 * sets build nothing: one imports a set through ProfileManager and holds its actions against
 * DeviceControlRegistry, the other compares file names with the descriptions on the build's list.
 */
#include "decktypes.h"
#include "defaultprofilebuilder.h"
#include "devicecontrolregistry.h"
#include "profilemanager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Descriptions with a fault fail the build with a message that names it, and leave the set
// already in place as it was; the sets the build wrote into the bundle fit their devices, and the
// bundle holds the sets and archives of the build's list and no others.
class tst_DefaultProfileBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void faultyDescriptions_data();
    void faultyDescriptions();
    void shippedSetsFitTheirDevices_data();
    void shippedSetsFitTheirDevices();
    void bundleHoldsTheListedSets();

private:
    QTemporaryDir m_home;
    // The plug-in actions by their id, filled once in initTestCase and only read after that.
    QHash<QString, QString> m_actions;
};

namespace {
// An action the builder accepts, so that a row using it fails for its place or its type and not
// for the action.
const QByteArray kPlay = R"({"Action": "com.tavelo.tavelodeck.system.multimedia", "Title": "Play", "Icon": "play_pause",
                             "ActionParam": {"Hotkey": "Play_Pause"}})";

// Puts both arguments into the text as they are, so keypad has to be a JSON value of its own: "{}"
// gives a single page with no keys. The file name p.taveloDeckProfile is the one
// faultyDescriptions looks for after a good build.
QByteArray description(const QByteArray& keypad, const QByteArray& type = "Q310")
{
    return R"({"Type": ")" + type + R"(", "Profiles": [{"File": "p.taveloDeckProfile", "Name": "Default Profile",
              "Pages": [{"Keypad": )" + keypad + "}]}]}";
}
} // namespace

void tst_DefaultProfileBuilder::initTestCase()
{
    QVERIFY(m_home.isValid());
    // Set before the first call into the builder, so that whatever looks up the home or XDG
    // folders later lands in m_home and not in the user's own settings.
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QString error;
    m_actions = DefaultProfileBuilder::readPluginActions(TAVELO_BUNDLE_PLUGINS_DIR, &error);
    // The rows use this action; with an empty table they would fail as unknown actions, far from
    // the cause.
    QVERIFY2(m_actions.contains("com.tavelo.tavelodeck.page.next"), qPrintable(error));
}

void tst_DefaultProfileBuilder::faultyDescriptions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");  // part of the error; empty: the build succeeds
    QTest::addColumn<QString>("type");     // whose set is in place already
    QTest::newRow("good") << description(R"({"0_0": )" + kPlay + "}") << QString() << "Q310";
    QTest::newRow("an accessory's empty page") << description("{}", "NQ704") << QString() << "NQ704";
    QTest::newRow("a wireless key's variant") << description(R"({"0_1": )" + kPlay + "}", "NQ705-X") << QString()
                                             << "NQ705-X";
    QTest::newRow("type without controls") << description("{}", "WM415") << "no device type with controls" << "WM415";
    // Keys are written column_row, so "0_3" is column 0, row 3. The action itself is good, which
    // leaves the place as the only fault.
    QTest::newRow("key the deck lacks") << description(R"({"0_3": )" + kPlay + "}") << "no Keypad control there" << "Q310";
    QTest::newRow("a knob's place as a key") << description(R"({"2_3": )" + kPlay + "}", "Q310X")
                                            << "no Keypad control there" << "Q310X";
    // Written out in full because description() can only make Keypad pages, and this fault needs
    // an Encoder entry.
    QTest::newRow("a dial button's place as a knob")
        << QByteArray(R"({"Type": "Dial", "Profiles": [{"File": "p.taveloDeckProfile", "Name": "Default Profile",
                         "Pages": [{"Encoder": {"0_0": {"Action": "com.tavelo.tavelodeck.page.next"}}}]}]})")
        << "no Encoder control there" << "Dial";
    // The text breaks off before any type can be read. The type column still names Q310, because
    // it says where the earlier set is put, not what the description holds.
    QTest::newRow("not JSON") << QByteArray("{\"Type\": ") << "not a JSON object" << "Q310";
    // Joined to the output folder, "../x" would lead to "x" beside "out"; faultyDescriptions
    // checks that nothing appears there.
    QTest::newRow("type leads out") << description(R"({"0_0": )" + kPlay + "}", "../x") << "plain type code" << "Q310";
    QTest::newRow("unknown action") << description(R"({"0_0": {"Action": "com.tavelo.nothing"}})")
                                    << "no action of the built-in plug-ins" << "Q310";
    QTest::newRow("key not column_row") << description(R"({"A1": )" + kPlay + "}") << "column_row" << "Q310";
    QTest::newRow("unknown picture") << description(R"({"0_0": {"Action": "com.tavelo.tavelodeck.page.next", "Icon": "nope"}})")
                                     << "no picture \"nope\"" << "Q310";
    QTest::newRow("folder without page") << description(R"({"0_0": {"Action": "com.tavelo.tavelodeck.page.folder"}})")
                                         << "needs its \"Folder\" page" << "Q310";
    // The outer folder action is valid and only the inner "x.y" is unknown, so the message has to
    // give the place within the folder.
    QTest::newRow("fault inside a folder")
        << description(R"({"0_0": {"Action": "com.tavelo.tavelodeck.page.folder", "Folder": {"Keypad": {"0_0": {"Action": "x.y"}}}}})")
        << "folder Keypad 0_0" << "Q310";
}

// Each row works in a temporary folder of its own, with an earlier set already in place. The
// manifest at that one path tells the outcome: it names old.taveloDeckProfile if the set was left
// alone and p.taveloDeckProfile if it was replaced.
void tst_DefaultProfileBuilder::faultyDescriptions()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QFETCH(QString, type);
    QTemporaryDir run;
    QVERIFY(run.isValid());
    const QString file = run.filePath("set.json");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    // Closing flushes the text to disk, so the builder reads the whole description.
    out.close();
    // A set from an earlier build.
    const QString earlier = run.filePath("out/" + type + "/Default_Profile/manifest.json");
    QDir().mkpath(QFileInfo(earlier).absolutePath());
    QFile old(earlier);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(R"({"Profiles":["old.taveloDeckProfile"]})");
    old.close();
    QDir().mkpath(run.filePath("work"));

    QString built;
    QString error;
    const bool ok = DefaultProfileBuilder::buildSet(file, m_actions, run.filePath("out"), run.filePath("work"), &built, &error);
    // Opened only after the build, since a successful one puts a new manifest at this path.
    QFile manifest(earlier);
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    const QStringList listed = QJsonDocument::fromJson(manifest.readAll()).object().toVariantMap().value("Profiles").toStringList();
    if (message.isEmpty()) {
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(built, type);
        QCOMPARE(listed, QStringList{"p.taveloDeckProfile"});
        // size() is 0 for a file that does not exist, so this covers both a missing and an empty
        // archive.
        QVERIFY(QFileInfo(run.filePath("out/" + type + "/Default_Profile/p.taveloDeckProfile")).size() > 0);
    } else {
        QVERIFY(!ok);
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(listed, QStringList{"old.taveloDeckProfile"});
        // A failed build must not leave a half-made set beside the real one either.
        QVERIFY(!QFileInfo::exists(run.filePath("out/" + type + "/Default_Profile.new")));
        QVERIFY(!QFileInfo::exists(run.filePath("x")));
    }
}

void tst_DefaultProfileBuilder::shippedSetsFitTheirDevices_data()
{
    // Every model a device reports that the window shows a board or panel for.
    QTest::addColumn<QString>("type");
    // A type for which the registry has no controls gets no row, so this test does not ask for a
    // set for it.
    for (auto it = DeviceName_FORMAT_MAP.cbegin(); it != DeviceName_FORMAT_MAP.cend(); ++it) {
        if (!DeviceControlRegistry::instance().controls(it.key()).isEmpty())
            QTest::newRow(qPrintable(it.key())) << it.key();
    }
}

// The set in the bundle imports as the device's "Default Profile" with at least one page, and
// every action of it sits on a control of the device of the action's kind.
void tst_DefaultProfileBuilder::shippedSetsFitTheirDevices()
{
    QFETCH(QString, type);
    const QString folder = QStringLiteral(TAVELO_DEFPROFILE_DIR) + '/' + type + "/Default_Profile/";
    QFile manifest(folder + "manifest.json");
    QVERIFY2(manifest.open(QIODevice::ReadOnly), qPrintable(manifest.fileName()));
    const QJsonArray files = QJsonDocument::fromJson(manifest.readAll()).object().value("Profiles").toArray();
    // Also guards files.first() below, which must not be called on an empty array.
    QVERIFY(!files.isEmpty());

    // The places of the primary controls by kind, in the form that getKey() gives and that the
    // page manifests use as action keys. A kind the device lacks has no entry, so value() yields
    // an empty set and any action of that kind fails.
    QHash<QString, QSet<QString>> places;
    for (const DeviceControlDescriptor& control : DeviceControlRegistry::instance().controls(type)) {
        if (control.primary)
            places[control.beanType].insert(control.getKey());
    }
    // A fresh store for each type, so no profile of an earlier row can affect the name or the page
    // count of this import.
    QTemporaryDir store;
    QVERIFY(store.isValid());
    ProfileManager profiles(store.filePath("store"));
    const QString sn = "check-" + type;
    // Only the first archive of the manifest is imported. The returned name has to match exactly,
    // as the calls below look the profile up by it.
    QCOMPARE(profiles.importProfileEx(folder + files.first().toString(), type, sn, false), QString("Default Profile"));
    const int pages = profiles.profilePageSize(sn, "Default Profile");
    QVERIFY(pages >= 1);
    QVERIFY(!profiles.currentPageUuid(sn, "Default Profile").isEmpty());
    for (int p = 0; p < pages; ++p) {
        // profileDir() is expected to end with a slash, as are the paths from getChildPage(),
        // since names are appended to them directly.
        const QString page = profiles.profileDir(sn, "Default Profile") + "Profiles/" + profiles.getPageUuid(sn, "Default Profile", p);
        for (const QString& walked : ProfileManager::getChildPage(page)) {
            QFile file(walked + "manifest.json");
            QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
            // A page without controllers passes, which suits a device whose page is empty.
            for (const QJsonValue& controller : QJsonDocument::fromJson(file.readAll()).object().value("Controllers").toArray()) {
                const QString kind = controller.toObject().value("Type").toString();
                const QJsonObject actions = controller.toObject().value("Actions").toObject();
                for (auto it = actions.begin(); it != actions.end(); ++it)
                    QVERIFY2(places.value(kind).contains(it.key()), qPrintable(walked + ' ' + kind + ' ' + it.key()));
            }
        }
    }
}

// Against the list this build was configured with: a set or an archive an earlier list named is
// not left in the bundle, and none the list names is missing.
void tst_DefaultProfileBuilder::bundleHoldsTheListedSets()
{
    QFile list(QStringLiteral(TAVELO_DEFPROFILE_LIST));
    QVERIFY2(list.open(QIODevice::ReadOnly | QIODevice::Text), qPrintable(list.fileName()));
    QMap<QString, QStringList> listed;
    // Each line that is not blank is the path of one description.
    for (const QByteArray& line : list.readAll().split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        QFile descriptionFile(QString::fromUtf8(line.trimmed()));
        QVERIFY2(descriptionFile.open(QIODevice::ReadOnly), qPrintable(descriptionFile.fileName()));
        const QJsonObject description = QJsonDocument::fromJson(descriptionFile.readAll()).object();
        // What the set's folder should hold: a description with the single profile
        // p.taveloDeckProfile gives manifest.json and p.taveloDeckProfile.
        QStringList files{"manifest.json"};
        for (const QJsonValue& profile : description.value("Profiles").toArray())
            files << profile.toObject().value("File").toString();
        // Lists compare element by element, so both sides are sorted the same way before they are
        // stored.
        files.sort();
        // Keyed by type, so a second description of the same type would replace the first.
        listed.insert(description.value("Type").toString(), files);
    }
    // Without this, an empty list and an empty folder would compare as equal.
    QVERIFY(!listed.isEmpty());

    QMap<QString, QStringList> shipped;
    const QDir root(QStringLiteral(TAVELO_DEFPROFILE_DIR));
    for (const QString& type : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QDir set(root.filePath(type + "/Default_Profile"));
        // Other folders may stand here; only one with a Default_Profile counts as a set.
        if (!set.exists())
            continue;
        // Takes in folders and hidden entries too, so anything stray in a set shows up as a
        // difference.
        QStringList files = set.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        files.sort();
        shipped.insert(type, files);
    }
    // QMap keys come sorted, so equal sets of types give equal lists. With the types known to
    // match, the loop over listed below reaches every shipped set as well.
    QCOMPARE(shipped.keys(), listed.keys());
    for (auto it = listed.cbegin(); it != listed.cend(); ++it)
        QCOMPARE(shipped.value(it.key()), it.value());
}

QTEST_MAIN(tst_DefaultProfileBuilder)
#include "tst_defaultprofilebuilder.moc"
