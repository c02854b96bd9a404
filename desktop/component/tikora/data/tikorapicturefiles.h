#pragma once

// The desk clock store's pictures as files of their own beside the data file: their names, what
// goes into them, and reading them back within a bound of memory.

#include <QHash>
#include <QJsonObject>
#include <QPair>
#include <QSet>
#include <QString>

namespace tikorastore {

// A picture file's name: 64 lower-case hex digits, a dot and a format word. Checked by hand:
// saves may still run in the store's thread while static objects go at exit.
bool isPictureName(const QString& name);

// A device object of the file with its pictures moved out: each picture's text is replaced by
// the name of its file under "file", and the files' contents are returned by name. named gets
// every picture file the object names, also those of entries that already held a name only (a
// clock carried over from the file, a picture whose file could not be read).
QJsonObject withoutPictures(const QJsonObject& device, QHash<QString, QByteArray>* files, QSet<QString>* named);

// Far above any picture the clock shows; a stray large file in the folder is not read whole.
inline constexpr qint64 kMaxPictureFileBytes = qint64(32) << 20;

// What the pictures read from their files may take in memory, where each is the text of a data
// URL, two bytes a character (about 2.7 times its file): those of one clock, every slot counted
// and a file named twice once, and those of all clocks, a file named by several once. A clock
// shows six at most, each within the 50 KB the editor fits a picture into, some 0.8 MiB in
// memory; the bounds leave room for ten times that, and for a few clocks of it in all.
inline constexpr qint64 kMaxClockPictureBytes = qint64(8) << 20;
inline constexpr qint64 kMaxPictureBytes = qint64(32) << 20;

// The picture files of one read of the data file, each read once however many entries name it;
// what the pictures of all clocks and those of the clock being read take in memory so far, and
// whether any was left out at those bounds.
struct PictureReads
{
    struct Picture
    {
        QString dataUrl; // empty when the file could not be read
        qint64 bytes = 0; // in memory
    };
    QHash<QString, Picture> files;
    qint64 totalBytes = 0;
    qint64 clockBytes = 0;
    QSet<QString> clockFiles;
    bool leftOut = false;
};

// Fills the pictures of an app object of the file from their files; inlineFound tells whether
// the object still held a picture's text itself (a file of an earlier version). A picture read
// gives up its file name (the next save names it by its content again) and its text goes to
// texts by its place in the list, shared by every entry that names the file rather than copied
// into the object for each; one whose file could not be read, or past what the pictures may take
// in memory, keeps its name, so its entry still names the file and no save removes it.
void fillPictures(QJsonObject* app, const QString& folder, bool* inlineFound, PictureReads* reads,
                  QHash<qsizetype, QString>* texts);

} // namespace tikorastore
