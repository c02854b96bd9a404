#pragma once

#include <QByteArray>
#include <QString>

#include "logstreammask.h"

// The name made safe for a file name: path separators, ":*?"<>|" and control characters become
// "_"; a name that is blank after that reads "plugin".
QString sanitizePluginLogName(const QString& name);

// The per-plug-in log files of the debug log mode: captured process output, page console lines
// and event lines, one file per run ("<name>_<pid>.log") of a bounded size, at most a fixed number
// per plug-in. Every call opens and closes the file it needs.
class PluginProcessLog
{
public:
    // The folder of a plug-in's logs directly inside the logs folder: the sanitised name, with
    // "." and ".." spelled with "_" so that it never names the logs folder or its parent.
    static QString folderName(const QString& name);
    // "%1_%2.log" with the sanitised name and the process id.
    static QString fileName(const QString& name, qint64 pid);
    // The most recently modified log file of the name in the folder; empty when there is none.
    static QString latestFilePath(const QString& directory, const QString& name);
    // Prepares the folder of filePath for a new file and deletes the oldest logs of the name
    // until fewer than keep remain. Nothing is deleted when filePath already exists.
    static void rotate(const QString& filePath, const QString& name, int keep);
    // Keeps an append-only log bounded: once the file holds maxBytes or more it is renamed to
    // "<file>.1", replacing an older one, and the next line starts a new file. So a log takes at
    // most about twice maxBytes. False when the file could not be moved aside.
    static bool rollOver(const QString& filePath, qint64 maxBytes);
    // The most a per-run log file takes: a plug-in that writes without pause cannot fill the disk.
    static constexpr qint64 kMaxFileBytes = 32 * 1024 * 1024;
    // Appends the bytes, masked as every log line is (the folder is made when missing), while the
    // file stays within maxBytes.
    // The size the file already has counts, so a file an earlier run filled gets nothing more.
    // The write that would pass maxBytes keeps what fits and ends the file with droppedLine();
    // anything after that is dropped. True when all the bytes were written.
    static bool append(const QString& filePath, const QByteArray& text, qint64 maxBytes = kMaxFileBytes);
    // A process's output, read by read: more goes to what the stream holds, and its complete lines
    // go to the file masked as one text with what came before (see LogRedaction::StreamMask), so
    // that a secret two reads part is masked whole. With ended, the rest goes too. The file's bound
    // is looked at first: what cannot go in any more is dropped unmasked, and of a write that
    // passes it only what may fit is masked.
    static bool appendOutput(const QString& filePath, LogRedaction::StreamMask* output, const QByteArray& more,
                             bool ended = false, qint64 maxBytes = kMaxFileBytes);
    // Appends "[event] detail", ending in a line feed, within the same bound.
    static bool appendEvent(const QString& filePath, const QByteArray& event, const QByteArray& detail,
                            qint64 maxBytes = kMaxFileBytes);
    // The last line of a file that reached maxBytes.
    static QByteArray droppedLine(qint64 maxBytes);
};
