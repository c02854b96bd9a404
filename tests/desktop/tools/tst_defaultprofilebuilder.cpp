#include "defaultprofilebuilder.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Descriptions with a fault fail the build with a message that names it, and leave the set
// already in place as it was.
class tst_DefaultProfileBuilder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void faultyDescriptions_data();
    void faultyDescriptions();

private:
    QTemporaryDir m_home;
    QHash<QString, QString> m_actions;
};

namespace {
const QByteArray kPlay = R"({"Action": "com.tavelo.tavelodeck.system.multimedia", "Title": "Play", "Icon": "play_pause",
                             "ActionParam": {"Hotkey": "Play_Pause"}})";

QByteArray description(const QByteArray& keypad, const QByteArray& type = "TT")
{
    return R"({"Type": ")" + type + R"(", "Profiles": [{"File": "p.taveloDeckProfile", "Name": "Default Profile",
              "Pages": [{"Keypad": )" + keypad + "}]}]}";
}
} // namespace

void tst_DefaultProfileBuilder::initTestCase()
{
    QVERIFY(m_home.isValid());
    qputenv("HOME", m_home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toUtf8());
    QStandardPaths::setTestModeEnabled(true);
    QString error;
    m_actions = DefaultProfileBuilder::readPluginActions(TAVELO_BUNDLE_PLUGINS_DIR, &error);
    QVERIFY2(m_actions.contains("com.tavelo.tavelodeck.page.next"), qPrintable(error));
}

void tst_DefaultProfileBuilder::faultyDescriptions_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");  // part of the error; empty: the build succeeds
    QTest::newRow("good") << description(R"({"0_0": )" + kPlay + "}") << QString();
    QTest::newRow("not JSON") << QByteArray("{\"Type\": ") << "not a JSON object";
    QTest::newRow("type leads out") << description(R"({"0_0": )" + kPlay + "}", "../x") << "plain type code";
    QTest::newRow("unknown action") << description(R"({"0_0": {"Action": "com.tavelo.nothing"}})")
                                    << "no action of the built-in plug-ins";
    QTest::newRow("key not column_row") << description(R"({"A1": )" + kPlay + "}") << "column_row";
    QTest::newRow("unknown picture") << description(R"({"0_0": {"Action": "com.tavelo.tavelodeck.page.next", "Icon": "nope"}})")
                                     << "no picture \"nope\"";
    QTest::newRow("folder without page") << description(R"({"0_0": {"Action": "com.tavelo.tavelodeck.page.folder"}})")
                                         << "needs its \"Folder\" page";
    QTest::newRow("fault inside a folder")
        << description(R"({"0_0": {"Action": "com.tavelo.tavelodeck.page.folder", "Folder": {"Keypad": {"0_0": {"Action": "x.y"}}}}})")
        << "folder Keypad 0_0";
}

void tst_DefaultProfileBuilder::faultyDescriptions()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);
    QTemporaryDir run;
    QVERIFY(run.isValid());
    const QString file = run.filePath("set.json");
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(text);
    out.close();
    // A set from an earlier build.
    const QString earlier = run.filePath("out/TT/Default_Profile/manifest.json");
    QDir().mkpath(QFileInfo(earlier).absolutePath());
    QFile old(earlier);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write(R"({"Profiles":["old.taveloDeckProfile"]})");
    old.close();
    QDir().mkpath(run.filePath("work"));

    QString type;
    QString error;
    const bool ok = DefaultProfileBuilder::buildSet(file, m_actions, run.filePath("out"), run.filePath("work"), &type, &error);
    QFile manifest(earlier);
    QVERIFY(manifest.open(QIODevice::ReadOnly));
    const QStringList listed = QJsonDocument::fromJson(manifest.readAll()).object().toVariantMap().value("Profiles").toStringList();
    if (message.isEmpty()) {
        QVERIFY2(ok, qPrintable(error));
        QCOMPARE(type, QString("TT"));
        QCOMPARE(listed, QStringList{"p.taveloDeckProfile"});
        QVERIFY(QFileInfo(run.filePath("out/TT/Default_Profile/p.taveloDeckProfile")).size() > 0);
    } else {
        QVERIFY(!ok);
        QVERIFY2(error.contains(message), qPrintable(error));
        QCOMPARE(listed, QStringList{"old.taveloDeckProfile"});
        QVERIFY(!QFileInfo::exists(run.filePath("out/TT/Default_Profile.new")));
        QVERIFY(!QFileInfo::exists(run.filePath("x")));
    }
}

QTEST_MAIN(tst_DefaultProfileBuilder)
#include "tst_defaultprofilebuilder.moc"
