/*
 * Checks ArchiveExtractor::extract() from the outside: the tests build zip files entry by entry,
 * extract them under a temporary folder, and compare both the returned result and what is on disk.
 * init() lays out a fresh tree with a store for targets and an outside folder, and archiveOf()
 * writes the archive next to them. Good archives must yield exactly their files. Refused ones must
 * leave the tree as it was, which the two table-driven tests prove by comparing a snapshot taken
 * before the call with one taken after it. The table functions only describe entries, limits and
 * expected reasons; the archives themselves are written in the test bodies, once init() has run.
 */
#include "archiveextractor.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <zlib.h>

#include "zipbuilder.h"

namespace {

// Every path below root with its size and permissions, to show that nothing changed.
QStringList snapshot(const QString& root)
{
    QStringList list;
    // Hidden and System are needed so that dot files, fifos and dangling links show up too.
    // Without FollowSymlinks the walk lists a link but does not descend into it.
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
    // QDirIterator promises no order, so two walks of the same tree compare equal only after
    // sorting.
    list.sort();
    return list;
}

// An unreadable file yields a marker instead of an empty array, so a missing file can't pass for
// an empty one in a comparison.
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

// A file of size zero bytes, deflated piece by piece so that it is never held whole.
ZipEntry zeros(const QByteArray& name, qint64 size)
{
    // The plain data stays empty; the compressed bytes are filled in below.
    ZipEntry entry{name, {}, true, 0100644, -1};
    const QByteArray piece(1 << 20, '\0');
    z_stream stream{};
    // Negative window bits give a raw deflate stream without zlib header and trailer, which is the
    // form a zip entry holds. Level 1 favours speed, and zeros shrink well anyway.
    deflateInit2(&stream, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(1 << 16, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    // Takes up to 1 MiB per round: a size of 512 MiB + 1 gives 512 full pieces and then one of a
    // single byte. The loop ends through the break after Z_FINISH; the condition admits 0 so that
    // an empty file still gets one round and a properly ended stream.
    for (qint64 left = size; left >= 0;) {
        const uInt n = uInt(qMin<qint64>(left, piece.size()));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(piece.constData()), n);
        left -= n;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.constData()));
        stream.avail_in = n;
        // A completely filled output buffer may mean that more output is pending, so deflate() is
        // called again until it leaves room. Only then is the piece used up and next_in free to be
        // set anew.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            entry.deflated.append(out.constData(), out.size() - stream.avail_out);
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    // The checksum and length of the plain bytes have to travel with the entry, since those bytes
    // are not kept.
    entry.deflatedCrc = quint32(crc);
    entry.deflatedSize = size;
    return entry;
}

} // namespace

// Lets Limits be stored in a QVariant, as the columns of the test tables need. The macro has to
// stand outside any namespace.
Q_DECLARE_METATYPE(ArchiveExtractor::Limits)

class tst_ArchiveExtractor : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each row of a table, so no row
    // sees files of another.
    void init();
    void goodArchive();
    void existingTarget();
    void fromDevice();
    void hostile_data();
    void hostile();
    void limitsOfEachKind_data();
    void limitsOfEachKind();

private:
    QString archiveOf(const QList<ZipEntry>& entries);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_store;   // the folder that holds the targets
    QString m_outside; // files that must stay as they are
};

void tst_ArchiveExtractor::init()
{
    // Assigning the new folder destroys the previous QTemporaryDir, which removes its tree.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_store = m_dir->filePath("store");
    m_outside = m_dir->filePath("outside");
    QVERIFY(QDir().mkpath(m_store));
    QVERIFY(QDir().mkpath(m_outside));
    QVERIFY(writeFile(m_outside + "/keep.txt", "keep"));
}

// Writes to the same in.zip on each call, so a path returned earlier then names the newer archive.
// The file lies beside the store, not in it, which keeps listings of the store down to the
// targets.
QString tst_ArchiveExtractor::archiveOf(const QList<ZipEntry>& entries)
{
    const QString path = m_dir->filePath("in.zip");
    writeFile(path, buildZip(entries));
    return path;
}

void tst_ArchiveExtractor::goodArchive()
{
    const QByteArray big(300000, 'z');
    // "Images/deep/" has no entry of its own, so the extractor must create it from the file's
    // path.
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
    // Files are reported in archive order, and the folder entry "Images/" is not among them.
    QCOMPARE(result.files, QStringList({"readme.txt", "Images/deep/icon.bin", "run.sh", QStringLiteral("名前.txt")}));
    QCOMPARE(readAll(target + "/readme.txt"), QByteArray("hello"));
    QCOMPARE(readAll(target + "/Images/deep/icon.bin"), big);
    QCOMPARE(readAll(target + QStringLiteral("/名前.txt")), QByteArray("utf8"));
    // run.sh is stored as 0755, yet none of its execute bits may reach the disk.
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

    // Without the Replace argument an existing folder makes the call fail and keeps its content.
    auto refused = ArchiveExtractor::extract(archive, target);
    QVERIFY(!refused.ok);
    QCOMPARE(readAll(target + "/old.txt"), QByteArray("old"));

    auto replaced = ArchiveExtractor::extract(archive, target, {}, ArchiveExtractor::Existing::Replace);
    QVERIFY2(replaced.ok, qPrintable(replaced.error));
    // The old folder is replaced as a whole, not merged: old.txt must be gone.
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList({"new.txt"}));
    QCOMPARE(QDir(m_store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"pack"}));

    // A target that is a link to a folder elsewhere is not replaced: that folder is not ours.
    const QString elsewhere = m_outside + "/installed";
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(writeFile(elsewhere + "/mine.txt", "mine"));
    QVERIFY(QFile::link(elsewhere, m_store + "/linked"));
    QVERIFY(!ArchiveExtractor::extract(archive, m_store + "/linked", {}, ArchiveExtractor::Existing::Replace).ok);
    QCOMPARE(readAll(elsewhere + "/mine.txt"), QByteArray("mine"));
    // The link has to go before the store is listed again below, where only "pack" is expected.
    QVERIFY(QFile::remove(m_store + "/linked"));

    // A hostile replacement leaves the installed folder as it was.
    const QString bad = archiveOf({{"a.txt", "a", false, 0100644, -1}, {"../x", "x", false, 0100644, -1}});
    QVERIFY(!ArchiveExtractor::extract(bad, target, {}, ArchiveExtractor::Existing::Replace).ok);
    QCOMPARE(QDir(target).entryList(QDir::Files), QStringList({"new.txt"}));
    QCOMPARE(QDir(m_store).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), QStringList({"pack"}));
}

void tst_ArchiveExtractor::fromDevice()
{
    // QBuffer works on this array through a pointer, so the array must outlive it. The buffer is
    // handed over unopened.
    QByteArray bytes = buildZip({{"a/b.txt", "device", true, 0100644, -1}});
    QBuffer buffer(&bytes);
    const auto result = ArchiveExtractor::extract(&buffer, m_store + "/dl");
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(readAll(m_store + "/dl/a/b.txt"), QByteArray("device"));
}

// Most rows put a valid entry first, so that a refusal comes when there is already something that
// could have been unpacked. Qt Test calls this before init() for the rows, so m_dir must not be
// used here.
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
    // Starts inside the target but climbs out: from store/pack, "a/../../evil" ends at store/evil.
    QTest::newRow("dot-dot inside") << QList<ZipEntry>{ok, {"a/../../evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("absolute") << QList<ZipEntry>{ok, {"/tmp/tavelo-archive-evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("drive letter") << QList<ZipEntry>{ok, {"C:/evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("backslash") << QList<ZipEntry>{ok, {"..\\evil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("control char") << QList<ZipEntry>{ok, {"ev\nil", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("empty component") << QList<ZipEntry>{ok, {"a//b", "x", false, 0100644, -1}} << defaults;
    QTest::newRow("duplicate") << QList<ZipEntry>{ok, {"ok.txt", "again", false, 0100644, -1}} << defaults;
    QTest::newRow("file as folder") << QList<ZipEntry>{ok, {"ok.txt/x", "x", false, 0100644, -1}} << defaults;
    // The last field is the size the archive states: 100 for 200000 bytes here, 1000 for ten bytes
    // in the next row.
    QTest::newRow("claims less than it holds")
        << QList<ZipEntry>{ok, {"bomb", QByteArray(200000, 0), true, 0100644, 100}} << defaults;
    QTest::newRow("claims more than it holds")
        << QList<ZipEntry>{ok, {"short", "ten bytes!", false, 0100644, 1000}} << defaults;
    // Each row breaks one of these limits: 5000 bytes exceed 1000 per file, 800 + 800 = 1600
    // exceed 1500 in total though each file fits, and five entries exceed four.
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
    // An empty list stands for the row without a real zip. The bytes begin with the signature of a
    // zip entry, but nothing after it fits the format.
    if (entries.isEmpty())
        QVERIFY(writeFile(archive, "PK\x03\x04 this is not really a zip archive"));

    // Taken after the archive is written, so in.zip is in both snapshots.
    const QStringList before = snapshot(m_dir->path());
    const QString target = m_store + "/pack";
    const auto result = ArchiveExtractor::extract(archive, target, limits);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    QVERIFY(!QFileInfo::exists(target));
    // This path lies outside the temporary folder, where the snapshot can't see it. A file left
    // there by anything else would fail the test as well.
    QVERIFY(!QFileInfo::exists("/tmp/tavelo-archive-evil"));
    QCOMPARE(snapshot(m_dir->path()), before);
}

// The limits of each kind of archive as the program uses them, each refused for its own reason.
void tst_ArchiveExtractor::limitsOfEachKind_data()
{
    QTest::addColumn<QList<ZipEntry>>("entries");
    QTest::addColumn<ArchiveExtractor::Limits>("limits");
    QTest::addColumn<QString>("reason");
    QList<ZipEntry> crowd;
    // Counts from 0 to 20000 inclusive, which makes 20001 entries, one more than allowed. They are
    // empty, so no size limit can be the cause.
    for (int i = 0; i <= 20000; ++i)
        crowd.append({QByteArray::number(i), {}, false, 0100644, -1});
    // Refused on the archive's own count, before anything is unpacked.
    const QString count = "archive has 20001 entries, more than 20000";
    QTest::newRow("plug-in of 20001 entries") << crowd << ArchiveExtractor::pluginLimits() << count;
    QTest::newRow("profile of 20001 entries") << crowd << ArchiveExtractor::profileLimits() << count;
    QTest::newRow("icon pack of 20001 entries") << crowd << ArchiveExtractor::iconPackLimits() << count;
    const ZipEntry ok{"ok.txt", "fine", false, 0100644, -1};
    QTest::newRow("plug-in file over 512 MiB")
        << QList<ZipEntry>{ok, zeros("big.node", (qint64(512) << 20) + 1)} << ArchiveExtractor::pluginLimits()
        << "entry \"big.node\" refused: it claims 536870913 bytes";
    // Every file within its own limit, all of them together over the total.
    QList<ZipEntry> icons;
    // Compressed once and then copied under 32 names, which saves deflating 512 MiB.
    const ZipEntry icon = zeros("", qint64(16) << 20);
    for (int i = 0; i < 32; ++i) {
        icons.append(icon);
        icons.last().name = "icon" + QByteArray::number(i) + ".png";
    }
    // 32 * 16 MiB is exactly 512 MiB and must still pass; the single byte of last.png goes over.
    // The expected reason names that entry, so a limit that refused the exact total would fail
    // here.
    icons.append({"last.png", "x", false, 0100644, -1});
    QTest::newRow("icon pack over 512 MiB in all") << icons << ArchiveExtractor::iconPackLimits()
                                                   << "entry \"last.png\": unpacked size exceeds the limit";
}

void tst_ArchiveExtractor::limitsOfEachKind()
{
    QFETCH(QList<ZipEntry>, entries);
    QFETCH(ArchiveExtractor::Limits, limits);
    QFETCH(QString, reason);
    const QString archive = archiveOf(entries);
    const QStringList before = snapshot(m_dir->path());
    const QString target = m_store + "/pack";
    const auto result = ArchiveExtractor::extract(archive, target, limits);
    QVERIFY(!result.ok);
    // Compares the whole message, so that a refusal for another reason doesn't count. Rewording an
    // error in the extractor means changing the table too.
    QCOMPARE(result.error, reason);
    QVERIFY(!QFileInfo::exists(target));
    QCOMPARE(snapshot(m_dir->path()), before);
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ArchiveExtractor)
#include "tst_archiveextractor.moc"
