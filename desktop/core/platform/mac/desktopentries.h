#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// One application entry of the desktop ("*.desktop" in an XDG data folder's "applications").
struct DesktopEntry
{
    QString id;        // desktop-file id: the path below "applications" with '/' as '-'
    QString file;      // the entry file
    QString name;      // Name in the user's language, else the plain Name
    QString program;   // absolute executable Exec starts; empty when it is not installed
    QString iconName;  // Icon: a theme name or an absolute file
    QStringList mimeTypes;
    bool noDisplay = false;
};

// The one reader of the desktop's application entries. Folders are read in XDG order: the
// user's XDG_DATA_HOME first, then XDG_DATA_DIRS; an id met earlier hides the same id later, so
// a user's entry overrides or (with Hidden=true) removes a system one. Only Type=Application
// entries whose TryExec, if any, is installed are listed.
class DesktopEntries
{
public:
    // Every entry, NoDisplay ones included (those still open files and links).
    static QList<DesktopEntry> all();
    // The entries a user picks an application from: all() without NoDisplay and without an
    // installed program, sorted by name.
    static QList<DesktopEntry> applications();
    // The listed entry that starts this executable, or an empty one; the second form looks in
    // entries read before, for callers that ask for many programs at once.
    static DesktopEntry forProgram(const QString &program);
    static DesktopEntry forProgram(const QString &program, const QList<DesktopEntry> &entries);
    // The entry of one file (not checked against the folders' order).
    static DesktopEntry read(const QString &file);

    // The keys of a file's main group "[Desktop Entry]", localised keys ("Name[de]") as written.
    static QHash<QString, QString> mainGroup(const QString &file);
    // The program an Exec line starts: its first word (quotes and escapes undone), found on the
    // search path when it is not absolute; empty when it is not an executable.
    static QString program(const QString &exec);
    // The value of key in the user's language: key[lang_COUNTRY@MODIFIER], key[lang_COUNTRY],
    // key[lang@MODIFIER], key[lang], then key.
    static QString localised(const QHash<QString, QString> &group, const QString &key);
    // The icon an Icon value names: an absolute file, a theme icon, or a picture of that name in
    // the data folders' "icons/hicolor" or "pixmaps"; a null icon when none is found.
    static QIcon icon(const QString &iconName);
};
