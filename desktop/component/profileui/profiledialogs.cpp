#include "profiledialogs.h"
#include <filechooser.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFileDialog>
#include <QStandardPaths>

namespace {
ProfileDialogs::ModalRunner& runner()
{
    static ProfileDialogs::ModalRunner value;
    return value;
}
ProfileDialogs::FileChooser& openChooser()
{
    static ProfileDialogs::FileChooser value;
    return value;
}
ProfileDialogs::FileChooser& saveChooser()
{
    static ProfileDialogs::FileChooser value;
    return value;
}
std::function<QString()>& dirGetter()
{
    static std::function<QString()> value;
    return value;
}
std::function<void(const QString&)>& dirSetter()
{
    static std::function<void(const QString&)> value;
    return value;
}
} // namespace

QString ProfileDialogs::profileDefaultDir()
{
    if (dirGetter())
        return dirGetter()();
    return QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
}

void ProfileDialogs::setProfileDefaultDir(const QString& dir)
{
    if (dirSetter())
        dirSetter()(dir);
}

void ProfileDialogs::setProfileDirAccess(std::function<QString()> get, std::function<void(const QString&)> set)
{
    dirGetter() = std::move(get);
    dirSetter() = std::move(set);
}

int ProfileDialogs::exec(QDialog* dialog)
{
    if (!dialog)
        return 0;
    // A question shown first to be placed over its window is shown again as a modal one: a
    // window's modality takes effect only as it is shown, and shown without it the question
    // neither blocked the window behind it nor got the keyboard, so that Return and Escape went
    // to that window.
    if (dialog->isVisible() && dialog->windowModality() == Qt::NonModal) {
        const QPoint at = dialog->pos();
        dialog->hide();
        dialog->setModal(true);
        dialog->move(at);
        dialog->show();
    }
    return runner() ? runner()(dialog) : dialog->exec();
}

QString ProfileDialogs::openFileName(QWidget* parent, const QString& caption, const QString& dir,
                                     const QString& filter)
{
    if (openChooser())
        return openChooser()(parent, caption, dir, filter);
    return ::FileChooser::openFileName(parent, caption, dir, filter);
}

QString ProfileDialogs::saveFileName(QWidget* parent, const QString& caption, const QString& path,
                                     const QString& filter)
{
    if (saveChooser())
        return saveChooser()(parent, caption, path, filter);
    return ::FileChooser::saveFileName(parent, caption, path, filter);
}

void ProfileDialogs::setModalRunner(ModalRunner value)
{
    runner() = std::move(value);
}

void ProfileDialogs::setOpenFileChooser(FileChooser chooser)
{
    openChooser() = std::move(chooser);
}

void ProfileDialogs::setSaveFileChooser(FileChooser chooser)
{
    saveChooser() = std::move(chooser);
}

QString ProfileDialogs::lastProfileKept()
{
    // First the settings' list's text, whose translation context it keeps.
    return QCoreApplication::translate("ProfileWidget", "设备至少要保留一个配置文件，因此不能删除它的最后一个配置文件。");
}
