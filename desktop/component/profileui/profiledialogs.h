#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

// How the profile panels run their question windows and file dialogs. The defaults are the
// modal run and Qt's file dialogs; a host (or a test) may put its own in place, so a flow can
// be driven without a person at the screen.
class ProfileDialogs
{
public:
    using ModalRunner = std::function<int(QDialog*)>;
    using FileChooser = std::function<QString(QWidget* parent, const QString& caption, const QString& path,
                                              const QString& filter)>;

    // Runs the dialog modally and returns its result; one already shown without modality (to be
    // placed) is shown again as a modal one first.
    static int exec(QDialog* dialog);
    static QString openFileName(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
    static QString saveFileName(QWidget* parent, const QString& caption, const QString& path,
                                const QString& filter);

    // The folder last used for profile files. The host hands in the application's remembered
    // folder; until then the downloads folder is offered and nothing is remembered.
    static QString profileDefaultDir();
    static void setProfileDefaultDir(const QString& dir);
    static void setProfileDirAccess(std::function<QString()> get, std::function<void(const QString&)> set);

    // Why a device's last profile is not deleted, in the user's language (the settings' list and
    // the window's profile strip say it alike).
    static QString lastProfileKept();

    // An empty function restores the default.
    static void setModalRunner(ModalRunner runner);
    static void setOpenFileChooser(FileChooser chooser);
    static void setSaveFileChooser(FileChooser chooser);
};
