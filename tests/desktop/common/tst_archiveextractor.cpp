#include "archiveextractor.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include "zipbuilder.h"

namespace {

// Every path below root with its size and permissions, to show that nothing changed.
QStringList snapshot(const QString& root)
{
    QStringList list;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo& fi = it.fileInfo();
        list << QStringLiteral("%1 %2 %3 %4")
                    .arg(fi.filePath())
                    .arg(fi.isSymLink() ? -1 : fi.size())
                    .arg(int(fi.permissions()), 0, 16)
                    .arg(fi.isSymLink() ? fi.symLinkTarget() : QString());
    }
    list.sort();
    return list;
}

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool writeFile(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

} // namespace

Q_DECLARE_METATYPE(ArchiveExtractor::Limits)

class tst_ArchiveExtractor : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void goodArchive();
    void existingTarget();
    void fromDevice();
    void hostile_data();
    void hostile();

private:
    QString archiveOf(const QList<ZipEntry>& entries);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_store;   // the folder that holds the targets
    QString m_outside; // files that must stay as they are
};

void tst_ArchiveExtractor::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = m_dir->filePath("store");
    m_outside = m_dir->filePath("outside");
    QVERIFY(QDir().mkpath(m_store));
    QVERIFY(QDir().mkpath(m_outside));
    QVERIFY(writeFile(m_outside + "/keep.txt", "keep"));
}

QString tst_ArchiveExtractor::archiveOf(const QList<ZipEntry>& entries)
{
    const QString path = m_dir->filePath("in.zip");
    writeFile(path, buildZip(entries));
    return path;
}

void tst_ArchiveExtractor::goodArchive()
{
    const QByteArray big(300000, 'z');
    const QString archive = archiveOf({
        {"readme.txt", "hello", false, 0100644, -1},
        {"Images/", {}, false, 040755, -1},
        {"Images/deep/icon.bin", big, true, 0100644, -1},
        {"run.sh", "#!/bin/sh\n", false, 0100755, -1},
        {QStringLiteral("名前.txt").toUtf8(), "utf8", false, 0100644, -1},
    });
    const QString target = m_store + "/pack";
    const auto result = ArchiveExtractor::extract(archive, target);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.files, QStringList({"readme.txt", "Images/deep/icon.bin", "run.sh", QStringLiteral("名前.txt")}));
    QCOMPARE(readAll(target + "/readme.txt"), QByteArray("hello"));
    QCOMPARE(readAll(target + "/Images/deep/icon.bin"), big);
    QCOMPARE(readAll(target + QStringLiteral("/名前.txt")), QByteArray("utf8"));
    const auto exec = QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    QCOMPARE(QFile::permissions(target + "/run.sh") & exec, QFileDevice::Permissions());
    // Only the target appeared in the store: no staging folder is left behind.
    QCOMPARE(QDir(m_store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"pack"}));
}

void tst_ArchiveExtractor::existingTarget()
{
    const QString target = m_store + "/pack";
    QVERIFY(QDir().mkpath(target));
    QVERIFY(writeFile(target + "/old.txt", "old"));
    const QString archive = archiveOf({{"new.txt", "new", false, 0100644, -1}});

    auto refused = ArchiveExtractor::extract(archive, target);
    QVERIFY(!refused.ok);
    QCOMPARE(readAll(target + "/old.txt"), QByteArray("old"));

    auto replaced = ArchiveExtractor::extract(archive, target, {}, ArchiveExtractor::Existing::Replace);
    QVERIFY2(replaced.ok, qPrintable(replaced.error));
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList({"new.txt"}));
    QCOMPARE(QDir(m_store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"pack"}));

    // A target that is a link to a folder elsewhere is not replaced: that folder is not ours.
    const QString elsewhere = m_outside + "/installed";
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(writeFile(elsewhere + "/mine.txt", "mine"));
    QVERIFY(QFile::link(elsewhere, m_store + "/linked"));
    QVERIFY(!ArchiveExtractor::extract(archive, m_store + "/linked", {}, ArchiveExtractor::Existing::Replace).ok);
    QCOMPARE(readAll(elsewhere + "/mine.txt"), QByteArray("mine"));
    QVERIFY(QFile::remove(m_store + "/linked"));

    // A hostile replacement leaves the installed folder as it was.
    const QString bad = archiveOf({{"a.txt", "a", false, 0100644, -1}, {"../x", "x", false, 0100644, -1}});
    QVERIFY(!ArchiveExtractor::extract(bad, target, {}, ArchiveExtractor::Existing::Replace).ok);
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList({"new.txt"}));
    QCOMPARE(QDir(m_store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"pack"}));
}

void tst_ArchiveExtractor::fromDevice()
{
    QByteArray bytes = buildZip({{"a/b.txt", "device", true, 0100644, -1}});
    QBuffer buffer(&bytes);
    const auto result = ArchiveExtractor::extract(&buffer, m_store + "/dl");
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(readAll(m_store + "/dl/a/b.txt"), QByteArray("device"));
}

void tst_ArchiveExtractor::hostile_data()
{
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<ArchiveExtractor::Limits>("limits");
    const ZipEntry ok{"ok.txt", "fine", false, 0100644, -1};
    const ArchiveExtractor::Limits defaults;
    // QuaZip 1.4's own extraction writes "link/evil" into ../outside through the link.
    QTest::newRow("symlink then through it")
        << QList<ZipEntry>{ok, {"link", "../../outside", false, 0120777, -1}, {"link/evil", "x", false, 0100644, -1}}
        << defaults;
    QTest::newRow("fifo") << QList<ZipEntry>{ok, {"pipe", {}, false, 010644, -1}} << defaults;
    QTest::newRow("dot-dot") << QList<ZipEntry>{ok, {"../outside/evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("dot-dot inside") << QList<ZipEntry>{ok, {"a/../../evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("absolute") << QList<ZipEntry>{ok, {"/tmp/tavelo-archive-evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("drive letter") << QList<ZipEntry>{ok, {"C:/evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("backslash") << QList<ZipEntry>{ok, {"..\\evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("control char") << QList<ZipEntry>{ok, {"ev\nil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("empty component") << QList<ZipEntry>{ok, {"a//b", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("duplicate") << QList<ZipEntry>{ok, {"ok.txt", "again", false, 0100644, -1}} << defaults;
    QTest::newRow("file as folder") << QList<ZipEntry>{ok, {"ok.txt/x", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("claims less than it holds")
        << QList<ZipEntry>{ok, {"bomb", QByteArray(200000, 0), true, 0100644, 100}} << defaults;
    QTest::newRow("claims more than it holds")
        << QList<ZipEntry>{ok, {"short", "ten bytes!", false, 0100644, 1000}} << defaults;
    ArchiveExtractor::Limits small;
    small.maxFileBytes = 1000;
    small.maxTotalBytes = 1500;
    small.maxEntries = 4;
    QTest::newRow("file too big") << QList<ZipEntry>{ok, {"big", QByteArray(5000, 'b'), true, 0100644, -1}} << small;
    QTest::newRow("total too big")
        << QList<ZipEntry>{{"a", QByteArray(800, 'a'), true, 0100644, -1}, {"b", QByteArray(800, 'b'), true, 0100644, -1}}
        << small;
    QList<ZipEntry> many;
    for (int i = 0; i < 5; ++i)
        many.append({QByteArray::number(i), "x", false, 0100644, -1});
    QTest::newRow("too many entries") << many << small;
    QTest::newRow("not a zip") << QList<ZipEntry>{} << defaults; // replaced by garbage below
}

void tst_ArchiveExtractor::hostile()
{
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(ArchiveExtractor::Limits, limits);
    const QString archive = entries.isEmpty() ? m_dir->filePath("in.zip") : archiveOf(entries);
    if (entries.isEmpty())
        QVERIFY(writeFile(archive, "PK\x03\x04 this is not really a zip archive"));

    const QStringList before = snapshot(m_dir->path());
    const QString target = m_store + "/pack";
    const auto result = ArchiveExtractor::extract(archive, target, limits);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(!QFileInfo::exists(target));
    QVERIFY(!QFileInfo::exists("/tmp/tavelo-archive-evil"));
    QCOMPARE(snapshot(m_dir->path()), before);
}

QTEST_GUILESS_MAIN(tst_ArchiveExtractor)
#include "tst_archiveextractor.moc"
