#include "filechooser.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace FileChooser {

QFileDialog::Options options(QFileDialog::Options extra)
{
    return extra | QFileDialog::DontUseNativeDialog;
}

QString openFileName(QWidget *parent, const QString &caption, const QString &folder, const QString &filter,
                     QFileDialog::Options extra)
{
    return QFileDialog::getOpenFileName(parent, caption, folder, filter, nullptr, options(extra));
}

QString saveFileName(QWidget *parent, const QString &caption, const QString &path, const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, path, filter, nullptr, options());
}

QString existingDirectory(QWidget *parent, const QString &caption, const QString &folder)
{
    return QFileDialog::getExistingDirectory(parent, caption, folder, options(QFileDialog::ShowDirsOnly));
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
