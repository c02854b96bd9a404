#include "pluginprocesslog.h"

#include "logredaction.h"
#include "pluginlog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <limits>

QString sanitizePluginLogName(const QString& name)
{
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1F]"));
    QString cleaned = name;
    cleaned.replace(unsafe, QStringLiteral("_"));
    if (cleaned.trimmed().isEmpty())
        return QStringLiteral("plugin");
    return cleaned;
}

namespace {

// The log files of a name in a folder: plain files named "<sanitised name>_*.log", letter case
// ignored. Compared by prefix and suffix rather than a wildcard filter, so brackets in a name
// are taken literally.
QFileInfoList logFilesOf(const QString& directory, const QString& name)
{
    const QString prefix = sanitizePluginLogName(name) + QLatin1Char('_');
    const QFileInfoList entries = QDir(directory).entryInfoList(QDir::Files | QDir::Hidden);
    QFileInfoList matching;
    for (const QFileInfo& entry : entries) {
        const QString fileName = entry.fileName();
        if (fileName.size() >= prefix.size() + 4
            && fileName.startsWith(prefix, Qt::CaseInsensitive)
            && fileName.endsWith(QLatin1String(".log"), Qt::CaseInsensitive))
            matching << entry;
    }
    return matching;
}

} // namespace

QString PluginProcessLog::folderName(const QString& name)
{
    const QString cleaned = sanitizePluginLogName(name);
    if (cleaned == QLatin1String(".") || cleaned == QLatin1String(".."))
        return QString(cleaned.size(), QLatin1Char('_'));
    return cleaned;
}

QString PluginProcessLog::fileName(const QString& name, qint64 pid)
{
    return QStringLiteral("%1_%2.log").arg(sanitizePluginLogName(name), QString::number(pid));
}

QString PluginProcessLog::latestFilePath(const QString& directory, const QString& name)
{
    if (directory.isEmpty() || !QFileInfo(directory).isDir())
        return QString();
    QFileInfoList files = logFilesOf(directory, name);
    if (files.isEmpty())
        return QString();
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() > b.lastModified();
    });
    return files.first().absoluteFilePath();
}

void PluginProcessLog::rotate(const QString& filePath, const QString& name, int keep)
{
    if (keep <= 0 || filePath.isEmpty())
        return;
    const QFileInfo file(filePath);
    const QString directory = file.absolutePath();
    if (!QDir().mkpath(directory))
        return;
    if (file.exists())
        return;
    QFileInfoList files = logFilesOf(directory, name);
    std::stable_sort(files.begin(), files.end(), [](const QFileInfo& a, const QFileInfo& b) {
        return a.lastModified() < b.lastModified();
    });
    while (files.size() >= keep) {
        QFile::remove(files.takeFirst().absoluteFilePath());
    }
}

bool PluginProcessLog::append(const QString& filePath, const QByteArray& text, qint64 maxBytes)
{
    // Written as one text: the lines given are masked with each other.
    LogRedaction::StreamMask whole(std::numeric_limits<qsizetype>::max());
    return appendOutput(filePath, &whole, text, true, maxBytes);
}

bool PluginProcessLog::appendOutput(const QString& filePath, LogRedaction::StreamMask* output,
                                    const QByteArray& more, bool ended, qint64 maxBytes)
{
    if (filePath.isEmpty()) {
        output->clear();
        return false;
    }
    output->add(more);
    if (!QDir().mkpath(QFileInfo(filePath).absolutePath())) {
        output->clear();
        return false;
    }
    QFile file(filePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) {
        output->clear();
        return false;
    }
    qint64 size = file.size();
    // Beyond maxBytes only a file that already ends with the dropped line can be, or one
    // written before there was a bound: either way nothing more goes in, and nothing is masked.
    if (size > maxBytes) {
        output->clear();
        return false;
    }
    for (;;) {
        // Only the lines that may fit are masked; what the mask makes shorter leaves room for more.
        const QByteArray data = output->take(ended, std::max<qint64>(maxBytes - size, 0));
        if (data.isEmpty())
            return true;
        if (size + data.size() <= maxBytes) {
            if (file.write(data) != data.size())
                return false;
            size += data.size();
            continue;
        }
        output->clear();
        // The cut never splits a UTF-8 character: it steps back to the first byte of one that
        // would not fit whole. Bytes that are no UTF-8 are cut where the bound falls.
        qint64 cut = maxBytes - size;
        for (qint64 back = 1; back <= 3 && cut - back >= 0; ++back) {
            const uchar byte = uchar(data.at(cut - back));
            if ((byte & 0xC0) == 0x80)
                continue;
            const int length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
            if (length > back)
                cut -= back;
            break;
        }
        const QByteArray fits = data.left(cut);
        bool lineEnded = fits.endsWith('\n');
        if (fits.isEmpty()) {
            QFile written(filePath);
            lineEnded = size == 0 || (written.open(QIODevice::ReadOnly) && written.seek(size - 1)
                                      && written.read(1) == "\n");
        }
        const QByteArray tail = fits + (lineEnded ? QByteArray() : QByteArray("\n")) + droppedLine(maxBytes);
        if (file.write(tail) != tail.size())
            return false;
        qCWarning(lcPluginHost).noquote() << "Plug-in log" << filePath << "reached its limit; later output is dropped";
        return false;
    }
}

bool PluginProcessLog::appendEvent(const QString& filePath, const QByteArray& event, const QByteArray& detail,
                                   qint64 maxBytes)
{
    QByteArray line = '[' + event + "] " + detail;
    if (!line.endsWith('\n'))
        line += '\n';
    return append(filePath, line, maxBytes);
}

QByteArray PluginProcessLog::droppedLine(qint64 maxBytes)
{
    return "[log limit] later output was dropped: this file holds at most "
           + QLocale::c().formattedDataSize(maxBytes, 0).toUtf8() + '\n';
}

bool PluginProcessLog::rollOver(const QString& filePath, qint64 maxBytes)
{
    const QFileInfo info(filePath);
    if (!info.exists() || info.size() < maxBytes)
        return true;
    const QString older = filePath + QStringLiteral(".1");
    QFile::remove(older);
    return QFile::rename(filePath, older);
}
