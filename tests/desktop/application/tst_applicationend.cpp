// An action's parameter edited just before the program ends is on the disk afterwards, however
// the program ends: also when the door's store of authorities is still in Qt's own first read of
// the system's ones, and the process ends at once, without its destructors and exit handlers.
// Each case runs in a process of its own built as the program's main builds it (the application
// object, the process-wide profile store), that sees a system folder of the test's (a bundle that
// Qt takes seconds to read) where Qt reads first.
#include "trustfixture.h"

#include <itembeanprofile.h>
#include <itembeanprofilemanager.h>
#include <profilemanager.h>
#include <taveloapplication.h>

#include <QJsonDocument>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

class tst_ApplicationEnd : public QObject
{
    Q_OBJECT
private slots:
    void anEditAsTheApplicationQuitsDuringQtsReadIsWritten();
    void anEditAsTheProcessExitsDuringQtsReadIsWritten();

private:
    void endWithAnEdit(bool byExit);
};

namespace {

// Where the run keeps its profile; the test reads the page from there.
constexpr char kProfileVariable[] = "TAVELO_TEST_END_PROFILE";
// Copies of one authority in a bundle that Qt takes several seconds to read (some 0.2 ms each).
constexpr int kBundleCopies = 30000;
const QString kDevice = QStringLiteral("01tavqz3100000001");
const QString kProfile = QStringLiteral("Default Profile");
const QString kPage = QStringLiteral("6f1c2a4e-8b3d-4c5e-9f70-a1b2c3d4e5f6");
const QString kKey = QStringLiteral("1_0");
// A sound action: a knob turned on it hands the engine's new volume back as a debounced edit.
const QString kAction = QStringLiteral("com.tavelo.tavelodeck.sound.play");
const QString kActionId = QStringLiteral("0b7e1d2c-3a4f-4e5d-8c6b-7a8f9e0d1c2b");
constexpr int kStoredVolume = 50;
constexpr int kEditedVolume = 51;

const QUrl kUnanswered(QStringLiteral("https://127.0.0.1:9/"));

QString pageFolder(const QString &profile)
{
    return profile + QStringLiteral("/Profiles/") + kPage + QLatin1Char('/');
}

// The volume the page on the disk holds for the key; -1 when it holds none.
int storedVolume(const QString &profile)
{
    QFile file(pageFolder(profile) + QStringLiteral("manifest.json"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QJsonArray controllers =
        QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("Controllers")).toArray();
    for (const QJsonValue &controller : controllers) {
        const QJsonObject object = controller.toObject();
        if (object.value(QStringLiteral("Type")).toString() == QLatin1String("Keypad"))
            return object.value(QStringLiteral("Actions"))
                .toObject()
                .value(kKey)
                .toObject()
                .value(QStringLiteral("ActionParam"))
                .toObject()
                .value(QStringLiteral("Volumn"))
                .toInt(-1);
    }
    return -1;
}

} // namespace

void tst_ApplicationEnd::endWithAnEdit(bool byExit)
{
    if (!ownrun::isOwnRun()) {
        QTemporaryDir system;
        QVERIFY2(!writtenBundle(system, kBundleCopies).isEmpty(), "the system folder could not be written");
        QTemporaryDir profile;
        QVERIFY(profile.isValid());
        WatchedRun run(system.path(), kProfileVariable, profile.path());
        QVERIFY2(run.ends(120000), "the run did not end");
        QVERIFY(run.passed());
        // Else Qt's read was over before the end: the case was not made.
        QVERIFY2(run.output().contains(QLatin1String("The process ends at once")), qPrintable(run.output()));
        QCOMPARE(storedVolume(profile.path()), kEditedVolume);
        return;
    }
    QVERIFY2(QFileInfo::exists(QStringLiteral("/etc/ssl/certs/large.pem")), "the run does not see its system folder");
    const QString profile = qEnvironmentVariable(kProfileVariable);
    QVERIFY(!profile.isEmpty());

    // The key as a page shows it: its record on the disk, its item in the process-wide store.
    ProfileManager *store = ProfileManager::instance();
    store->setProfileFolder(kDevice, kProfile, profile);
    const QJsonObject record{{QStringLiteral("Action"), kAction},
                             {QStringLiteral("ActionID"), kActionId},
                             {QStringLiteral("ActionParam"), QJsonObject{{QStringLiteral("Volumn"), kStoredVolume}}}};
    store->createChildPageEx(pageFolder(profile), QJsonObject{{kKey, record}});
    QCOMPARE(storedVolume(profile), kStoredVolume);
    const ItemBeanProfileManager::ProfileSource source{kDevice,
                                                       kProfile,
                                                       kPage,
                                                       QString(),
                                                       profile + QLatin1Char('/'),
                                                       QJsonObject{{kKey, record}},
                                                       1,
                                                       QStringLiteral("Q310"),
                                                       QStringLiteral("01"),
                                                       QStringLiteral("Keypad")};
    QSharedPointer<ItemBeanProfile> item =
        ItemBeanProfileManager::instance()->loadProfile(kKey, static_cast<DeckControl>(2), source);
    QVERIFY(item);

    // An https request has the door build its store, which first has Qt read the system's folder.
    QNetworkAccessManager network;
    const std::unique_ptr<QNetworkReply> reply = asked(&network, kUnanswered);
    QTRY_VERIFY_WITH_TIMEOUT(isOpenHere(QStringLiteral("/etc/ssl/certs/large.pem")), 30000);
    QVERIFY(!reply->isFinished());

    // The edit as the engine hands it back for a knob's turn, then the end at once.
    item->updateActionParamEx(QJsonObject{{QStringLiteral("Volumn"), kEditedVolume}});
    QCOMPARE(storedVolume(profile), kStoredVolume);
    item.clear();
    tellQuits();
    if (byExit) {
        std::fflush(nullptr);
        std::exit(0);
    }
}

// The application quits: the edit is written as the application ends, while it can still build a
// page's items to write it; after it, as the door ends the process at once, it could not be.
void tst_ApplicationEnd::anEditAsTheApplicationQuitsDuringQtsReadIsWritten()
{
    endWithAnEdit(false);
}

// A library calls exit() with the application up (the web engine does when it may not start).
void tst_ApplicationEnd::anEditAsTheProcessExitsDuringQtsReadIsWritten()
{
    endWithAnEdit(true);
}

int main(int argc, char *argv[])
{
    // A run of its own keeps the folders of the test that started it: it may end at once.
    std::unique_ptr<QTemporaryDir> home;
    if (!qEnvironmentVariableIsSet(ownrun::kFunctionVariable)) {
        home = std::make_unique<QTemporaryDir>();
        qputenv("XDG_CONFIG_HOME", home->filePath("config").toUtf8());
        qputenv("XDG_RUNTIME_DIR", home->path().toUtf8());
    }
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    TaveloApplication app(QStringLiteral("tst_applicationend-%1").arg(::getpid()), argc, argv);
    tst_ApplicationEnd test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_applicationend.moc"
