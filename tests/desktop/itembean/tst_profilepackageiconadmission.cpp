/*
 * Feeds awkward icons to ProfilePackageBuilder::build and inspects the resulting zip with the
 * external unzip command. The pictures are made in memory by png(), pngHeader() and gif(), so a
 * data row can choose dimensions, byte count and validity separately. An icon ends in one of three
 * ways: copied byte for byte, re-encoded smaller, or left out with a warning while its key gets
 * the fallback entry. The build as a whole succeeds in all three. packageCap() then checks the
 * limit on the images of a package taken together.
 */
#include "profilepackagebuilder.h"
#include "../common/zipbuilder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The archive as the deck's unzip sees it.
QByteArray unzip(const QStringList& args)
{
    QProcess p;
    p.start(QStringLiteral("unzip"), args);
    // The command must be on the PATH. If it cannot start or runs past 60 seconds the result is
    // empty, which the callers see as an archive without entries.
    return p.waitForFinished(60000) ? p.readAllStandardOutput() : QByteArray();
}

QStringList entriesOf(const QString& archive)
{
    // -Z1 prints one entry name per line. Sorting makes the comparison independent of the order in
    // the zip; capitals sort first, so "Images/" comes before "manifest.json".
    QStringList names = QString::fromUtf8(unzip({"-Z1", archive})).split('\n', Qt::SkipEmptyParts);
    names.sort();
    return names;
}

QByteArray png(QSize size, bool noise = false)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::blue);
    if (noise) {
        // A fixed start value gives the same pixels on every run, with the multiplication wrapping
        // at 32 bits. Such noise hardly compresses, so the PNG becomes large in bytes as well as
        // in pixels.
        quint32 x = 12345;
        for (int y = 0; y < size.height(); ++y) {
            // ARGB32 holds a pixel in one 32-bit word, so a scan line can be filled as an array of
            // quint32.
            auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
            for (int i = 0; i < size.width(); ++i)
                line[i] = (x = x * 1664525u + 1013904223u);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The start of a PNG: signature, header and a data chunk that holds no picture. Enough for a
// reader to learn the size, nothing to decode.
QByteArray pngHeader(quint32 width, quint32 height)
{
    auto chunk = [](const QByteArray& type, const QByteArray& data) {
        QByteArray c;
        auto put32 = [&c](quint32 v) {
            // PNG numbers are big-endian: 196 becomes 00 00 00 C4.
            for (int shift = 24; shift >= 0; shift -= 8)
                c.append(char((v >> shift) & 0xff));
        };
        // The length counts the data alone, while the checksum below covers type and data.
        put32(quint32(data.size()));
        c += type + data;
        put32(crc32Of(type + data));
        return c;
    };
    QByteArray header;
    for (quint32 v : {width, height})
        for (int shift = 24; shift >= 0; shift -= 8)
            header.append(char((v >> shift) & 0xff));
    // The explicit lengths here and for the signature matter: a plain C string would end at its
    // first zero byte.
    header.append("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, no interlace
    // Sixteen 'z' bytes are not a zlib stream, so the size can be read from IHDR but decoding the
    // picture fails.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", header) + chunk("IDAT", QByteArray(16, 'z'))
           + chunk("IEND", QByteArray());
}

// A one-frame GIF of the given size; its picture data is a 1x1 block, which is all a header
// reader looks at.
QByteArray gif(quint16 width, quint16 height)
{
    QByteArray g("GIF89a");
    // GIF numbers are little-endian: 20000 is 0x4E20 and is written as 20 4E.
    auto put16 = [&g](quint16 v) { g.append(char(v & 0xff)).append(char(v >> 8)); };
    put16(width);
    put16(height);
    g.append("\x80\x00\x00", 3);                  // two-colour table, background 0
    g.append("\xff\xff\xff\x00\x00\x00", 6);
    g.append("\x2c\x00\x00\x00\x00", 5);          // image at 0,0
    put16(width);
    put16(height);
    g.append("\x00\x02\x02\x44\x01\x00\x3b", 7);  // no local table, LZW data, trailer
    return g;
}

QJsonObject entryWithIcon(const QString& icon, const QString& text)
{
    QJsonObject view{{"Text", text}, {"Font", ""}};
    // An empty icon leaves the "Icon" member out altogether. That form serves as the fallback
    // entry and as the entry of a key without a picture.
    if (!icon.isEmpty())
        view.insert("Icon", icon);
    return QJsonObject{{"ViewParam", QJsonArray{view}}, {"State", 0}};
}

ProfilePackageIconSnapshot icon(int kind, const QString& key, const QString& archivePath)
{
    ProfilePackageIconSnapshot i;
    i.kind = kind;
    i.key = key;
    i.archivePath = archivePath;
    // The fallback's text is the key. In hostileIcons the manifest entry says "hostile" instead,
    // so the two cannot be mistaken for each other when the packed manifest is compared.
    i.fallbackEntry = entryWithIcon(QString(), key);
    return i;
}

} // namespace

class tst_ProfilePackageIconAdmission : public QObject
{
    Q_OBJECT

private slots:
    void hostileIcons_data();
    void hostileIcons();
    void packageCap();

private:
    ProfilePackageSnapshot snapshot(const QString& name) const
    {
        ProfilePackageSnapshot s;
        s.identity = ProfilePageIdentity{QStringLiteral("SN1"), "P", "page1"};
        // The data tag or "cap" names a separate output folder, so builds do not share one.
        s.tempRoot = m_dir.filePath(name);
        return s;
    }
    QTemporaryDir m_dir;
};

void tst_ProfilePackageIconAdmission::hostileIcons_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("content");
    // Kept as a number and written out in hostileIcons, so the table itself does not hold 100 MB.
    QTest::addColumn<qint64>("padding");   // zero bytes after the content (still the same picture)
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QSize>("reencoded");  // the picture re-encoded at this size; invalid: not re-encoded
    QTest::addColumn<QString>("warning");  // the reason it is left out, a pattern; empty: it is in

    const int copy = ProfilePackageIconSnapshot::CopyFile;
    const int bytes = ProfilePackageIconSnapshot::WriteBytes;
    // A default QSize is -1x-1 and therefore invalid, which hostileIcons reads as "not
    // re-encoded".
    const QSize none;
    QTest::newRow("key-size png copied") << copy << png({196, 196}) << qint64(0) << "png" << none << QString();
    QTest::newRow("512 px png copied") << copy << png({512, 512}) << qint64(0) << "png" << none << QString();
    QTest::newRow("gif copied") << copy << gif(196, 196) << qint64(0) << "gif" << none << QString();
    // At 300x300 this has fewer pixels than the 512 px picture that is copied, so the byte count
    // is what forces re-encoding. The padding is gone afterwards.
    QTest::newRow("100 MB png re-encoded")
        << copy << png({300, 300}) << qint64(100'000'000) << "png" << QSize(196, 196) << QString();
    // The longer side becomes 196 and the ratio is kept: 400 * 196 / 1600 = 49.
    QTest::newRow("wide noisy png re-encoded") << copy << png({1600, 400}, true) << qint64(0) << "png"
                                               << QSize(196, 49) << QString();
    QTest::newRow("small file, large picture, re-encoded")
        << copy << png({3000, 3000}) << qint64(0) << "png" << QSize(196, 196) << QString();
    QTest::newRow("jpg named file holding a png, re-encoded as jpg")
        << copy << png({2000, 1000}) << qint64(0) << "jpg" << QSize(196, 98) << QString();
    // 16000x16000 is 256 million pixels, about 1 GB at four bytes each, although the file is tiny.
    // The refusal is expected to quote the size read from the header.
    QTest::newRow("picture too large to decode") << copy << pngHeader(16000, 16000) << qint64(0) << "png" << none
                                                 << "Icon too large to decode: .*16000x16000 px";
    QTest::newRow("undecodable png") << copy << QByteArray(4096, 'x') << qint64(0) << "png" << none
                                     << "Icon does not decode: .*";
    QTest::newRow("png header, no picture") << copy << pngHeader(64, 64) << qint64(2 << 20) << "png" << none
                                            << "Icon does not decode: .*";
    // 9 MiB is over the limit for one animation; packageCap() has GIFs of about 7 MiB accepted.
    // The parentheses keep the shift apart from the stream operator.
    QTest::newRow("gif too many bytes") << copy << gif(196, 196) << (qint64(9) << 20) << "gif" << none
                                        << "Animation too large: \\d+ bytes, 196x196 px";
    QTest::newRow("gif too wide") << copy << gif(20000, 20000) << qint64(0) << "gif" << none
                                  << "Animation too large: \\d+ bytes, 20000x20000 px";
    // Animations held in memory meet the same limit as files, and one oversized side is enough.
    QTest::newRow("gif bytes too wide") << bytes << gif(20000, 100) << qint64(0) << "gif" << none
                                        << "Animation too large: .*";
    QTest::newRow("gif bytes that are no gif") << bytes << QByteArray("GIF") << qint64(0) << "gif" << none
                                               << "Icon does not decode: .*";
}

void tst_ProfilePackageIconAdmission::hostileIcons()
{
    QFETCH(int, kind);
    QFETCH(QByteArray, content);
    QFETCH(qint64, padding);
    QFETCH(QString, suffix);
    QFETCH(QSize, reencoded);
    QFETCH(QString, warning);

    ProfilePackageSnapshot s = snapshot(QTest::currentDataTag());
    const QString archivePath = "Images/icon." + suffix;
    auto record = icon(kind, "0_0", archivePath);
    if (kind == ProfilePackageIconSnapshot::CopyFile) {
        // All rows share m_dir, so the tag in the file name keeps their source files apart.
        record.sourcePath = m_dir.filePath(QString("source-%1.%2").arg(QTest::currentDataTag(), suffix));
        QFile f(record.sourcePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        const QByteArray zeros(1 << 20, '\0');
        // Writes in blocks of 1 MiB: 100,000,000 bytes are 95 full blocks and one of 385,280. The
        // file is closed, and so flushed, at the end of this branch, before the builder reads it.
        for (qint64 left = padding; left > 0; left -= zeros.size())
            f.write(zeros.constData(), qMin<qint64>(left, zeros.size()));
    } else {
        record.bytes = content + QByteArray(int(padding), '\0');
    }
    s.icons = {record};
    s.manifest.insert("0_0", entryWithIcon(archivePath, "hostile"));
    s.manifest.insert("1_0", entryWithIcon(QString(), "plain"));

    // Has to be registered before the build. Qt Test fails the row if the message never comes, and
    // the pattern is anchored at both ends, so the reason must match completely.
    if (!warning.isEmpty())
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Profile package icon skipped key=0_0 .*error=" + warning + "$"));
    const ProfilePackageBuildResult r = ProfilePackageBuilder::build(s);
    QVERIFY2(r.success, qPrintable(r.error));
    // Whatever came in, the package stays small.
    QVERIFY(QFileInfo(r.archivePath).size() < (4 << 20));
    const QJsonObject manifest = QJsonDocument::fromJson(unzip({"-p", r.archivePath, "manifest.json"})).object();
    if (!warning.isEmpty()) {
        // The folder entry "Images/" is in the archive even when no picture is.
        QCOMPARE(entriesOf(r.archivePath), (QStringList{"Images/", "manifest.json"}));
        QCOMPARE(manifest.value("0_0").toObject(), record.fallbackEntry);
        return;
    }
    QCOMPARE(entriesOf(r.archivePath), (QStringList{"Images/", archivePath, "manifest.json"}));
    QCOMPARE(manifest, s.manifest);
    const QByteArray stored = unzip({"-p", r.archivePath, archivePath});
    if (!reencoded.isValid()) {
        // The rows that get here have no padding, so content is the whole source file.
        QCOMPARE(stored, content);
        return;
    }
    QImage image;
    QVERIFY(image.loadFromData(stored, suffix.toUpper().toLatin1().constData()));
    QCOMPARE(image.size(), reencoded);
}

void tst_ProfilePackageIconAdmission::packageCap()
{
    // Five GIFs just under the animation limit: together above the package's cap.
    ProfilePackageSnapshot s = snapshot("cap");
    // Five of these make about 35 MiB and four about 28 MiB, so the cap lies between. Icons are
    // admitted in list order, and the last one is dropped.
    const QByteArray big = gif(196, 196) + QByteArray(7 << 20, '\0');
    for (int i = 0; i < 5; ++i) {
        const QString key = QString("%1_0").arg(i);
        auto record = icon(ProfilePackageIconSnapshot::WriteBytes, key, QString("Images/%1.gif").arg(i));
        record.bytes = big;
        s.icons << record;
        s.manifest.insert(key, entryWithIcon(record.archivePath, key));
    }
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^Profile package icon skipped key=4_0 .*error=Package image limit of \\d+ bytes reached$"));
    const ProfilePackageBuildResult r = ProfilePackageBuilder::build(s);
    QVERIFY2(r.success, qPrintable(r.error));
    QCOMPARE(entriesOf(r.archivePath),
             (QStringList{"Images/", "Images/0.gif", "Images/1.gif", "Images/2.gif", "Images/3.gif", "manifest.json"}));
    const QJsonObject manifest = QJsonDocument::fromJson(unzip({"-p", r.archivePath, "manifest.json"})).object();
    // Losing its picture costs 4_0 only the "Icon" member; 3_0, the last to fit, keeps its entry
    // as submitted.
    QCOMPARE(manifest.value("4_0").toObject(), s.icons.last().fallbackEntry);
    QCOMPARE(manifest.value("3_0").toObject(), s.manifest.value("3_0").toObject());
}

QTEST_MAIN(tst_ProfilePackageIconAdmission)
#include "tst_profilepackageiconadmission.moc"
