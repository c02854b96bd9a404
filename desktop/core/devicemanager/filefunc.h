#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// Atomic writes of stored files: the data goes to a temporary file beside the
// target, which replaces the target only when everything was written. On any
// failure the previous file stays as it was (or stays absent).
namespace FileFunc {

// Writes the bytes atomically; true when the new content is in place.
bool writeFile(const QString& path, const QByteArray& bytes);

// Writes the object as compact JSON (no blanks or line breaks, keys ascending).
bool writeFile(const QString& path, const QJsonObject& object);

// The same write, done by a writer thread of its own, for stored state whose save must not hold
// the caller (the current page, saved on every page switch). Returns at once. The writes of one
// path reach the disk in the order they were made, whichever function made them: a later write
// of the path supersedes one still waiting, and writeFile waits for one in progress. A failure
// is logged as writeFile logs it.
void writeFileLater(const QString& path, const QJsonObject& object);

// While one lives on a thread, the writes that thread hands to writeFileLater are queued at once
// (flushLaterWrites and later writes see them) but the writer starts on them only when the last
// one on the thread goes. For a caller with something more urgent for the processor first: a
// page switch queues the page's package for the deck before its page-index save begins.
class LaterWritesHeld
{
public:
    LaterWritesHeld();
    ~LaterWritesHeld();
    LaterWritesHeld(const LaterWritesHeld&) = delete;
    LaterWritesHeld& operator=(const LaterWritesHeld&) = delete;
};

// Returns once every write handed to writeFileLater so far is on the disk or has failed. Called
// before the program ends; the writer also does it when it goes at exit, and as the program's
// pending writes are flushed (PendingWrites), however it ends.
void flushLaterWrites();

// The time stamp of kept copies: the local time as "yyyyMMdd_HHmmss".
QString copyStamp();

// Keeps the file as it is now in a copy beside it, "<path>.backup_<stamp>", or
// "<path>.backup_<stamp>_<n>" (n up to 100) when that name is taken; an existing
// file is never replaced. The copy's path; empty (with a log line) when no copy
// could be made.
QString keepStampedCopy(const QString& path, const QString& stamp = copyStamp());

} // namespace FileFunc
