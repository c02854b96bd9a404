#include "board.h"
#include "device_info.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_DeckDeviceInfo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void serialNumber_data();
    void serialNumber();
    void keyMode();
    void brightness_data();
    void brightness();

private:
    QString root(const QString &path) const { return m_dir->path() + path; }
    void writeFile(const QString &path, const QByteArray &content);
    QByteArray readFile(const QString &path) const;
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DeckDeviceInfo::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Board::setRoot(m_dir->path());
}

void tst_DeckDeviceInfo::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray tst_DeckDeviceInfo::readFile(const QString &path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DeckDeviceInfo::serialNumber_data()
{
    QTest::addColumn<QByteArray>("cmdline"); // "-" leaves the file out
    QTest::addColumn<QString>("serial");
    QTest::newRow("blank after") << QByteArray("a=1 androidboot.serialno=ABC123 quiet") << "ABC123";
    QTest::newRow("last, line end") << QByteArray("a=1 androidboot.serialno=ABC123\n") << "ABC123";
    QTest::newRow("text after NUL ignored") << (QByteArray("androidboot.serialno=XY") + '\0' + QByteArray(" androidboot.serialno=Z")) << "XY";
    QTest::newRow("no marker") << QByteArray("console=ttyS0") << "";
    QTest::newRow("no file") << QByteArray("-") << "";
}

void tst_DeckDeviceInfo::serialNumber()
{
    QFETCH(QByteArray, cmdline);
    QFETCH(QString, serial);
    if (cmdline != "-")
        writeFile(root("/info/cmdline"), cmdline);
    QCOMPARE(DeviceInfo::serialNumber(), serial);
}

void tst_DeckDeviceInfo::keyMode()
{
    const QString file = root("/userdata/keyMode");
    QDir().mkpath(root("/userdata"));
    QCOMPARE(DeviceInfo::getKeyMode(), QStringLiteral("win"));
    QCOMPARE(readFile(file), QByteArray("win")); // a first start stores the default
    writeFile(file, "mac\n");
    QCOMPARE(DeviceInfo::getKeyMode(), QStringLiteral("mac"));
    DeviceInfo::setKeyMode(QStringLiteral("win"));
    QCOMPARE(readFile(file), QByteArray("win"));
}

void tst_DeckDeviceInfo::brightness_data()
{
    QTest::addColumn<QByteArray>("maximum"); // "-" leaves the file out
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QByteArray>("stored");
    QTest::newRow("in range") << QByteArray("255\n") << 127 << true << QByteArray("127");
    QTest::newRow("above maximum") << QByteArray("255") << 300 << true << QByteArray("255");
    QTest::newRow("negative") << QByteArray("255") << -5 << true << QByteArray("0");
    QTest::newRow("no maximum") << QByteArray("-") << 10 << false << QByteArray("old");
    QTest::newRow("maximum zero") << QByteArray("0") << 10 << false << QByteArray("old");
    QTest::newRow("maximum not a number") << QByteArray("high") << 10 << false << QByteArray("old");
}

void tst_DeckDeviceInfo::brightness()
{
    QFETCH(QByteArray, maximum);
    QFETCH(int, level);
    QFETCH(bool, written);
    QFETCH(QByteArray, stored);
    const QString folder = root("/sys/class/backlight/backlight");
    writeFile(folder + "/brightness", "old");
    if (maximum != "-")
        writeFile(folder + "/max_brightness", maximum);
    QCOMPARE(DeviceInfo::setBrightness(level), written);
    QCOMPARE(readFile(folder + "/brightness"), stored);
}

QTEST_GUILESS_MAIN(tst_DeckDeviceInfo)
#include "tst_deckdeviceinfo.moc"
