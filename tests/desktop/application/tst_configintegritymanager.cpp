#include <configintegritymanager.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

class tst_ConfigIntegrityManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void soundPairIsLeftAlone();
    void orphansArePruned();
    void pairRestore_data();
    void pairRestore();
    void identicalFileIsNotRewritten();
    void backupNames();
    void tooManyBackupsKeepsUserFile();
    void missingFactoryFileKeepsUserFile();

private:
    QString device() const { return m_dir.filePath("Config/device_source.json"); }
    QString setting() const { return m_dir.filePath("Config/setting_source.json"); }
    QString factoryDevice() const { return m_dir.filePath("factory/device_source.json"); }
    QString factorySetting() const { return m_dir.filePath("factory/setting_source.json"); }
    static void write(const QString &path, const QByteArray &bytes);
    static QByteArray read(const QString &path);
    std::unique_ptr<ConfigIntegrityManager> manager();

    QTemporaryDir m_dir;
};

namespace {
const QByteArray kFactoryDevice = R"({"Devices":[{"UUID":"F1","Name":"Factory"}]})";
const QByteArray kFactorySetting = R"({"Devices":[{"CurrentDevice":"F1","DeviceType":"Q310"}]})";
}

void tst_ConfigIntegrityManager::write(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray tst_ConfigIntegrityManager::read(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<ConfigIntegrityManager> tst_ConfigIntegrityManager::manager()
{
    auto m = std::make_unique<ConfigIntegrityManager>(device(), setting());
    m->setDefaultConfigPaths(factoryDevice(), factorySetting());
    return m;
}

void tst_ConfigIntegrityManager::init()
{
    QDir(m_dir.path()).removeRecursively();
    QDir().mkpath(m_dir.path());
    write(factoryDevice(), kFactoryDevice);
    write(factorySetting(), kFactorySetting);
}

void tst_ConfigIntegrityManager::soundPairIsLeftAlone()
{
    const QByteArray d = R"({"Devices":[{"UUID":"A"},{"UUID":"B"},{"UUID":"B"}],"Other":1})";
    const QByteArray s = R"({"Devices":[{"CurrentDevice":"A"},{"CurrentDevice":"B"}]})";
    write(device(), d);
    write(setting(), s);
    auto m = manager();
    QVERIFY(m->validateAndSyncConfigs());
    QCOMPARE(m->commonDeviceCount(), 2);
    QCOMPARE(m->removedDeviceEntries() + m->removedSettingEntries(), 0);
    QVERIFY(!m->deviceFileModified() && !m->settingFileModified() && !m->factoryRestoreRan());
    QCOMPARE(read(device()), d);
    QCOMPARE(read(setting()), s);
}

void tst_ConfigIntegrityManager::orphansArePruned()
{
    write(device(), R"({"Devices":[{"UUID":"A","Name":"a","Extra":{"k":[1,2]}},{"UUID":"X"},{"Name":"noid"},{"UUID":""}],
                       "Top":"kept"})");
    const QByteArray s = R"({"Devices":[{"CurrentDevice":"A"}]})";
    write(setting(), s);
    auto m = manager();
    QVERIFY(m->validateAndSyncConfigs());
    QCOMPARE(m->removedDeviceEntries(), 3);
    QCOMPARE(m->removedSettingEntries(), 0);
    QVERIFY(m->deviceFileModified());
    QVERIFY(!m->settingFileModified());
    QCOMPARE(read(setting()), s);
    const QJsonObject root = QJsonDocument::fromJson(read(device())).object();
    QCOMPARE(root.value("Top").toString(), QStringLiteral("kept"));
    const QJsonArray devices = root.value("Devices").toArray();
    QCOMPARE(devices.size(), 1);
    QCOMPARE(devices.at(0).toObject().value("Extra").toObject().value("k").toArray().size(), 2);
}

void tst_ConfigIntegrityManager::pairRestore_data()
{
    QTest::addColumn<QByteArray>("device");
    QTest::addColumn<QByteArray>("setting");
    const QByteArray good = R"({"Devices":[{"CurrentDevice":"A"}]})";
    QTest::newRow("missing device file") << QByteArray() << good;
    QTest::newRow("empty device file") << QByteArray("") << good;
    QTest::newRow("invalid json") << QByteArray("{") << good;
    QTest::newRow("root is array") << QByteArray("[]") << good;
    QTest::newRow("Devices is object") << QByteArray(R"({"Devices":{}})") << good;
    QTest::newRow("Devices is null") << QByteArray(R"({"Devices":null})") << good;
    QTest::newRow("empty device list") << QByteArray(R"({"Devices":[]})") << good;
    QTest::newRow("no common device") << QByteArray(R"({"Devices":[{"UUID":"B"}]})") << good;
}

void tst_ConfigIntegrityManager::pairRestore()
{
    QFETCH(QByteArray, device);
    QFETCH(QByteArray, setting);
    if (!device.isNull())
        write(this->device(), device);
    write(this->setting(), setting);
    auto m = manager();
    QVERIFY(m->validateAndSyncConfigs());
    QVERIFY(m->factoryRestoreRan());
    QVERIFY(m->deviceRestoredFromFactory() && m->settingRestoredFromFactory());
    QCOMPARE(m->removedDeviceEntries(), 0);
    QCOMPARE(read(this->device()), kFactoryDevice);
    QCOMPARE(read(this->setting()), kFactorySetting);
    QCOMPARE(QFile::permissions(this->device()) & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());

    // The user's files survive as backups beside them.
    const QStringList backups = QDir(m_dir.filePath("Config")).entryList({"*.backup_*"});
    QCOMPARE(backups.size(), device.isNull() ? 1 : 2);
    for (const QString &name : backups) {
        const QByteArray saved = read(m_dir.filePath("Config/" + name));
        QVERIFY(saved == setting || saved == device);
    }
}

void tst_ConfigIntegrityManager::identicalFileIsNotRewritten()
{
    write(device(), kFactoryDevice);
    write(setting(), R"({"Devices":[]})");
    const QDateTime before = QFileInfo(device()).lastModified();
    auto m = manager();
    QVERIFY(m->validateAndSyncConfigs());
    QVERIFY(m->deviceRestoredFromFactory());
    QCOMPARE(QFileInfo(device()).lastModified(), before);
    QCOMPARE(QDir(m_dir.filePath("Config")).entryList({"device_source.json.backup_*"}).size(), 0);
    QCOMPARE(QDir(m_dir.filePath("Config")).entryList({"setting_source.json.backup_*"}).size(), 1);
}

void tst_ConfigIntegrityManager::backupNames()
{
    write(device(), "user");
    auto m = manager();
    const QString stamp = "20240102_150405";
    QString first, second;
    QVERIFY(m->backupBeforeRestore(device(), "device_source", stamp, first));
    QCOMPARE(first, device() + ".backup_20240102_150405");
    QVERIFY(m->backupBeforeRestore(device(), "device_source", stamp, second));
    QCOMPARE(second, device() + ".backup_20240102_150405_1");
    QCOMPARE(read(second), QByteArray("user"));

    QString none = "x";
    QVERIFY(m->backupBeforeRestore(m_dir.filePath("absent.json"), "device_source", stamp, none));
    QVERIFY(none.isEmpty());
}

void tst_ConfigIntegrityManager::tooManyBackupsKeepsUserFile()
{
    write(device(), "user");
    const QString stamp = "20240102_150405";
    write(device() + ".backup_" + stamp, "b");
    for (int i = 1; i <= 100; ++i)
        write(device() + QStringLiteral(".backup_%1_%2").arg(stamp).arg(i), "b");
    auto m = manager();
    QVERIFY(!m->restoreSingleConfig(device(), factoryDevice(), "device_source", stamp));
    QCOMPARE(read(device()), QByteArray("user"));
}

void tst_ConfigIntegrityManager::missingFactoryFileKeepsUserFile()
{
    write(device(), "{");
    write(setting(), R"({"Devices":[{"CurrentDevice":"A"}]})");
    QFile::remove(factoryDevice());
    auto m = manager();
    QVERIFY(!m->validateAndSyncConfigs());
    QVERIFY(m->factoryRestoreRan());
    QVERIFY(!m->deviceRestoredFromFactory());
    QVERIFY(m->settingRestoredFromFactory());
    QCOMPARE(read(device()), QByteArray("{"));
    QCOMPARE(read(setting()), kFactorySetting);

    write(factoryDevice(), "");
    QVERIFY(!m->restoreSingleConfig(device(), factoryDevice(), "device_source", "s"));
    QCOMPARE(read(device()), QByteArray("{"));
}

QTEST_GUILESS_MAIN(tst_ConfigIntegrityManager)
#include "tst_configintegritymanager.moc"
