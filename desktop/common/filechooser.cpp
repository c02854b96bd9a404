#include "filechooser.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace FileChooser {

QFileDialog::Options options(QFileDialog::Options extra)
{
    return extra | QFileDialog::DontUseNativeDialog;
}

namespace {
// The folder a chooser opens in: `folder` where it is one, else the nearest folder above it that
// exists, else the home folder. Qt's dialog takes a start path that is no folder for a file name
// and writes its last part into the name field ("Downloads" in a home without that folder).
QString existingFolder(const QString &folder)
{
    if (folder.isEmpty())
        return folder;
    QString path = QDir::cleanPath(QDir(folder).absolutePath());
    while (!QFileInfo(path).isDir()) {
        const QString above = QFileInfo(path).path();
        if (above == path)
            return QDir::homePath();
        path = above;
    }
    return path;
}
}  // namespace

QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                     QFileDialog::Options extra)
{
    return QFileDialog::getOpenFileName(parent, caption, existingFolder(folder), filter, nullptr, options(extra));
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, path, filter, nullptr, options());
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, existingFolder(folder), options(QFileDialog::ShowDirsOnly));
}

void prepare(QFileDialog &dialog, QFileDialog::Options extra)
{
    dialog.setOptions(dialog.options() | options(extra));
}

namespace {
QSettings folderSettings()
{
    return QSettings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
}

QString folderKey(const QString &kind)
{
    return QStringLiteral("FileChooser/LastFolder/") + kind;
}
}  // namespace

QString startFolder(const QString &kind, const QString &fallback)
{
    const QString last = folderSettings().value(folderKey(kind)).toString();
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    if (!fallback.isEmpty() && QFileInfo(fallback).isDir())
        return fallback;
    return QDir::homePath();
}

void rememberFolder(const QString &kind, const QString &chosen)
{
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    folderSettings().setValue(folderKey(kind), folder);
}

}  // namespace FileChooser
