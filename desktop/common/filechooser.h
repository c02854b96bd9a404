#pragma once

#include <QFileDialog>
#include <QString>
#include <QStringList>

// Every file and folder chooser of the program goes through here. The choosers are Qt's own
// dialog rather than the platform's, so they follow the application's palette and style sheet
// (a native dialog ignores both and came out white on white under the dark theme).
namespace FileChooser {
// The options every chooser runs with: Qt's own dialog, plus those the caller asks for.
QFileDialog::Options options(QFileDialog::Options extra = {});
QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                     QFileDialog::Options extra = {});
QString saveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter);
QString existingDirectory(QWidget *parent, const QString &caption, const QString &folder);
// Sets up a dialog object a caller runs itself (file mode, modality) the same way.
void prepare(QFileDialog &dialog, QFileDialog::Options extra = {});

// Where a chooser for one kind of file ("program", "sound", "picture") starts: the folder last
// chosen from for that kind, else `fallback` when it is a folder, else the home folder. Without
// it Qt starts in the folder of the last chooser, whatever it was for.
QString startFolder(const QString &kind, const QString &fallback = {});
// Remembers the folder of a file (or a folder) chosen for that kind.
void rememberFolder(const QString &kind, const QString &chosen);
}  // namespace FileChooser
