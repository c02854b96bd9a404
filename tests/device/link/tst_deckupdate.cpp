#include "board.h"
#include "update.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

class tst_DeckUpdate : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void installs();
    void refused_data();
    void refused();
    void md5OfFile();

private:
    QString root(const QString &path) const { return m_dir->path() + path; }
    void writeFile(const QString &path, const QByteArray &content);
    QByteArray readFile(const QString &path);
    std::unique_ptr<QTemporaryDir> m_dir;
};

void tst_DeckUpdate::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    Board::setRoot(m_dir->path());
    writeFile(root("/userdata/TaveloDeckKey"), "old program");
    writeFile(root("/etc/TaveloDeckKey"), "system copy");
}

void tst_DeckUpdate::writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray tst_DeckUpdate::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void tst_DeckUpdate::installs()
{
    const QByteArray program = "new program";
    writeFile(root("/tmp/update/TaveloDeckKey"), program);
    writeFile(root("/tmp/update/md5.txt"), QCryptographicHash::hash(program, QCryptographicHash::Md5).toHex() + "\r\n");

    Update update;
    QVERIFY2(update.start(root("/tmp/update")), qPrintable(update.message()));
    QCOMPARE(readFile(root("/userdata/TaveloDeckKey")), program);
    QCOMPARE(readFile(root("/userdata/old/TaveloDeckKey")), QByteArray("old program"));
    QCOMPARE(QFileInfo(root("/userdata/TaveloDeckKey")).permissions() & 0x7777,
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser
                 | QFileDevice::WriteUser | QFileDevice::ExeUser | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                 | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QVERIFY(!QFileInfo::exists(root("/etc/TaveloDeckKey")));
    QCOMPARE(QDir(root("/userdata")).entryList(QDir::Files), QStringList({"TaveloDeckKey"}));
}

void tst_DeckUpdate::refused_data()
{
    const QByteArray program = "new program";
    const QByteArray sum = QCryptographicHash::hash(program, QCryptographicHash::Md5).toHex();
    QTest::addColumn<QByteArray>("sumFile"); // "-" leaves the sum file out
    QTest::addColumn<bool>("withProgram");
    QTest::addColumn<QString>("message");
    QTest::newRow("no sum file") << QByteArray("-") << true << QStringLiteral("not find file%1/tmp/update/md5.txt");
    QTest::newRow("no program") << sum << false << QStringLiteral("not find file %1/tmp/update/TaveloDeckKey");
    QTest::newRow("line feed only") << sum + "\n" << true << QStringLiteral("MD5 validation is inconsistent");
    QTest::newRow("upper case") << sum.toUpper() << true << QStringLiteral("MD5 validation is inconsistent");
    QTest::newRow("other program") << QByteArray(32, '0') << true << QStringLiteral("MD5 validation is inconsistent");
}

void tst_DeckUpdate::refused()
{
    QFETCH(QByteArray, sumFile);
    QFETCH(bool, withProgram);
    QFETCH(QString, message);
    QDir().mkpath(root("/tmp/update"));
    if (withProgram)
        writeFile(root("/tmp/update/TaveloDeckKey"), "new program");
    if (sumFile != "-")
        writeFile(root("/tmp/update/md5.txt"), sumFile);

    Update update;
    QVERIFY(!update.start(root("/tmp/update")));
    QCOMPARE(update.message(), message.arg(m_dir->path()));
    // Nothing on the device changed.
    QCOMPARE(readFile(root("/userdata/TaveloDeckKey")), QByteArray("old program"));
    QVERIFY(QFileInfo::exists(root("/etc/TaveloDeckKey")));
    QCOMPARE(QDir(root("/userdata")).entryList(QDir::Files), QStringList({"TaveloDeckKey"}));
}

void tst_DeckUpdate::md5OfFile()
{
    writeFile(root("/a.bin"), QByteArray(20000, 'a'));
    QCOMPARE(MD5::calculateFile(root("/a.bin")),
             std::optional<QString>(QString::fromLatin1(
                 QCryptographicHash::hash(QByteArray(20000, 'a'), QCryptographicHash::Md5).toHex())));
    QVERIFY(!MD5::calculateFile(root("/missing")));
}

QTEST_GUILESS_MAIN(tst_DeckUpdate)
#include "tst_deckupdate.moc"
