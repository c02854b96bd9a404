#pragma once

#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// One application entry of the desktop ("*.desktop" in an XDG data folder's "applications"), as
// GLib reads it for the desktop itself: values unescaped, Exec split into words by its
// quoting rules, TryExec and Exec's program looked up on the search path.
struct DesktopEntry
{
    QString id;        // desktop-file id: the path below "applications" with '/' as '-'
    QString file;      // the entry file
    QString name;      // Name in the user's language, else the plain Name
    QString program;   // absolute executable Exec runs ("env NAME=value" before it skipped); empty when not installed
    QString iconName;  // Icon in the user's language: a theme name or an absolute file
    QString startupWMClass;  // the WM_CLASS its windows carry, when the entry names it
    QStringList mimeTypes;
    // What follows the program in the command the entry starts, field codes expanded as a start
    // without files expands them. The files or web addresses the application is opened with go
    // in at filesAt (-1: it takes none): one for %f and %u, any number for %F and %U.
    QStringList arguments;
    int filesAt = -1;
    bool manyFiles = false;
    bool noDisplay = false;
    bool hidden = false;            // Hidden=true: the entry stands for one that was removed
    bool shownHere = true;          // OnlyShowIn and NotShowIn let this session's desktop show it
    bool autostartEnabled = true;   // X-GNOME-Autostart-enabled is not false

    bool isValid() const { return !file.isEmpty(); }
};

// The one reader of the desktop's application entries. Folders are read in XDG order: the
// user's XDG_DATA_HOME first, then XDG_DATA_DIRS; an id met earlier hides the same id later, so
// a user's entry overrides or (with Hidden=true) removes a system one. Only Type=Application
// entries whose TryExec and Exec programs are installed are listed. Only regular files of at
// most kMaxEntryBytes are read: a pipe, a device or a huge file is skipped and logged.
//
// The folders are read once, on a thread of the reader's own, and read again when they change:
// a folder's modification time, a change the kernel reports in a listed folder (an entry written
// in place, renamed or removed), the folders the environment names, the language or the search
// path. Never on the caller's thread. A read is bounded whatever the folders hold (links back
// up, a million entries, a folder that never stops changing): it lists at most kMaxNames names in
// at most kMaxFolders folders, reads at most kMaxEntries entry files and kMaxReadBytes of them,
// and stops after kReadMs, keeping what it read (so that it holds at most about 100 MiB); a read after a change in the same folders waits
// as long as the last read took, so that reads take at most about half of one core. The
// program's end never waits for a read.
class DesktopEntriesNotice;

class DesktopEntries
{
public:
    static constexpr qint64 kMaxEntryBytes = 512 * 1024;
    static constexpr int kMaxEntries = 10000;
    static constexpr qint64 kMaxReadBytes = 32 * 1024 * 1024;
    static constexpr int kMaxNames = 100000;
    static constexpr int kMaxFolders = 1000;
    static constexpr int kReadMs = 10000;
    // The longest all() waits for a read before it answers with the last one.
    static constexpr int kWaitMs = 3000;

    // Every listed entry, NoDisplay ones included (those still open files and links); waits for
    // a read when the folders changed since the last one, at most kWaitMs, then answers with the
    // last read (empty before the first ends), so not for the window's thread.
    static QList<DesktopEntry> all();
    // The entries as last read, at once; a read starts beside when they are out of date, and
    // until the first one ends the list is empty. For the window's thread.
    static QList<DesktopEntry> current();
    // Starts reading the entries beside when they are out of date, and returns at once.
    static void refresh();
    // Tells, on the receiver's thread, each time a read has landed in current().
    static DesktopEntriesNotice *notice();
    // The entries a user picks an application from: all() without NoDisplay ones, ones this
    // desktop does not show and ones without an installed program, sorted by name.
    static QList<DesktopEntry> applications();
    // The shown entry that starts this executable, or an empty one: in current(), or in entries
    // read before.
    static DesktopEntry forProgram(const QString &program);
    static DesktopEntry forProgram(const QString &program, const QList<DesktopEntry> &entries);
    // The shown entry whose windows carry one of these WM_CLASS names (instance, class): the one
    // whose StartupWMClass is one of them, else one whose id without ".desktop" is one of them
    // in any case; an empty one when none is.
    static DesktopEntry forWindowClass(const QStringList &classes, const QList<DesktopEntry> &entries);
    // The entry of one file (not checked against the folders' order); an invalid one when the
    // file is no application entry or its program is not installed.
    static DesktopEntry read(const QString &file);
    // Starts the application of an entry file as the desktop does (its arguments, quoting, field
    // codes, Path and Terminal), with these files or web addresses for its %f, %F, %u or %U; a
    // failure is logged.
    static bool launch(const QString &file, const QStringList &uris = {});
    // The icon an Icon value names: an absolute file, a theme icon, or a picture of that name in
    // the data folders' "icons/hicolor" or "pixmaps"; a null icon when none is found.
    static QIcon icon(const QString &iconName);
};

class DesktopEntriesNotice : public QObject
{
    Q_OBJECT

signals:
    void entriesRead();
};
