#pragma once

#include "plugindata.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Brings a plug-in into the user's plug-in folder, from a downloaded archive or from a plug-in
// folder elsewhere on disk, and asks for it to be loaded through loadPluginAction. It loads
// nothing itself; the main window loads the folder and answers with installFinished.
//
// An archive is untrusted: it is unpacked by the one archive extractor into a private work folder
// on the global thread pool, and only its top-level "*.taveloPlugin" folders are moved into the
// plug-in folder, each whole and in one rename, on the installer's thread. Every swap-in runs on
// that one thread, so two installs of the same plug-in never write into the same folder at once.
// A plug-in folder that is loaded is never replaced: such an install fails and the loaded folder
// stays as it was. A failed install leaves nothing behind.
class PluginInstall : public QObject
{
    Q_OBJECT
public:
    // The installer of the user's plug-in folder "Plugins/" below the data root.
    static PluginInstall* instance();

    // An installer of the given plug-ins folder, created when missing.
    explicit PluginInstall(const QString& pluginsFolder, QObject* parent = nullptr);

    // The plug-ins folder, ending in "/".
    QString pluginsFolder() const { return m_pluginsFolder; }

    // Whether the plug-in folder (absolute, ending in "/") is loaded, asked on the installer's
    // thread before a folder is replaced. Without one no folder counts as loaded.
    void setLoadedFolderCheck(std::function<bool(const QString& folder)> check);

    // Whether folder is the folder of one of the loaded plug-ins, judged by where both really are
    // on disk; for the loaded-folder check over the runtimes' plug-in tables.
    static bool isFolderOf(const QMap<QString, PluginData>& plugins, const QString& folder);

    // 0: the extraction started and installFinished(id, ...) follows the load; 1: nothing
    // started (no plug-ins folder, no archive file, or a suffix other than "zip", "rar", "7z").
    int install(const QString& archivePath, qint64 id);

    // Copies a plug-in folder into the plug-ins folder and asks for it to be loaded with id -1.
    // A folder of the same name already there is left alone and nothing is emitted.
    void installLocal(const QString& folderPath);

    // Whether the last component of path names a plug-in folder.
    static bool isPluginFolderName(const QString& path);

signals:
    // A plug-in folder inside the plug-ins folder, ending in "/", is ready to be loaded; an empty
    // path when the install yielded none.
    void loadPluginAction(const QString& path, qint64 id);
    // Emitted by the main window once it tried to load the folder; code is the loader's error
    // code, 0 when it set none.
    void installFinished(qint64 id, bool finished, int code = 0);

private:
    void swapIn(const QString& workFolder, const QStringList& files, const QString& error, qint64 id);
    bool isLoaded(const QString& folder) const;

    QString m_pluginsFolder;
    std::function<bool(const QString&)> m_loadedCheck;
};
