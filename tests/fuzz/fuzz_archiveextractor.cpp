/*
 * Runs each fuzz input through the archive extractor, first as an entry name and then as a whole
 * archive, and aborts when the result breaks the rule below. All runs in the process share one
 * temporary folder, so each must leave it empty for the next.
 */
#include "fuzzsupport.h"

#include <archiveextractor.h>

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

// An archive from outside unpacks completely inside its target or leaves nothing behind.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir* dir = [] {
        FuzzSupport::init(FuzzSupport::App::Core);
        return new QTemporaryDir;
    }();
    // Borrows the fuzzer's memory without a copy, so it must not outlive this call.
    QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    ArchiveExtractor::entryNameProblem(QString::fromUtf8(bytes));

    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    ArchiveExtractor::Limits limits;
    limits.maxEntries = 64;
    limits.maxFileBytes = 1 << 20;
    limits.maxTotalBytes = 4 << 20;
    const QString target = dir->filePath(QStringLiteral("out"));
    const ArchiveExtractor::Result result =
        ArchiveExtractor::extract(&buffer, target, limits, ArchiveExtractor::Existing::Replace);
    if (result.ok) {
        // The trailing slash keeps a sibling such as "out2/x" from matching the prefix "out".
        const QString root = QFileInfo(target).canonicalFilePath() + QLatin1Char('/');
        for (const QString& file : result.files) {
            // isFile() follows links, so links need their own test.
            const QFileInfo info(target + QLatin1Char('/') + file);
            if (!info.isFile() || info.isSymLink() || !info.canonicalFilePath().startsWith(root))
                abort();
        }
    } else if (QFileInfo::exists(target)) {
        abort();  // a failure leaves the target as it was: absent
    }
    // Must precede the emptiness check, which would otherwise trip over successfully unpacked
    // files.
    QDir(target).removeRecursively();
    // The staging folder is always gone afterwards.
    if (!QDir(dir->path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System).isEmpty())
        abort();
    return 0;
}
