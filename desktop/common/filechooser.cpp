#include "filechooser.h"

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

}  // namespace FileChooser
