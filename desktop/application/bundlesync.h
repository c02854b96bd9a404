#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

// Brings the data shipped in the application bundle into the user's data root at start-up:
// first-start and version-change copies, built-in plug-ins, factory configuration files and the
// OBS Studio plug-in. Paths come in from outside so the synchronisation can run on any folders.
class BundleSync
{
public:
    enum CheckResult { SameVersion = 0, FirstStart = 1, VersionChanged = 2 };

    // applicationDir: the folder of the executable (Contents/MacOS);
    // appDataLocation: the writable application-data location (its parent is the base folder).
    BundleSync(const QString &applicationDir, const QString &appDataLocation);

    // Values written back into the application-context store after it was cleared on a first
    // start or version change (the installation id and the analytics choice must survive).
    void setPreservedContextValues(const QVariantMap &values);

    // Runs the synchronisation; the result is the classification, or -1 when it stopped before it.
    int run();
    // True when the last run went through to the end (OBS plug-in installed).
    bool completed() const { return m_completed; }

    QString baseFolder() const { return m_baseFolder; }
    QString dataRoot() const { return m_baseFolder + QStringLiteral("Tavelo/TaveloDeck/"); }
    QString configFolder() const { return dataRoot() + QStringLiteral("Config"); }
    QString bundleResources() const { return m_applicationDir + QStringLiteral("/../Resources"); }
    QString bundleConfigFolder() const;
    // OBS Studio's per-user plug-in folder: "obs-studio/plugins/" in the user's configuration
    // folder ($XDG_CONFIG_HOME, else ~/.config), where OBS looks for modules on this platform.
    static QString obsPluginFolder();
    // The bundle's OBS module folder and the name it is installed under: OBS finds a module as
    // "<name>/bin/64bit/<name>.so" below its plug-in folder.
    QString bundleObsPlugin() const
    {
        return bundleResources() + QStringLiteral("/tavelodeckplugin/tavelodeckplugin.plugin");
    }
    static QString installedObsPluginName() { return QStringLiteral("tavelodeckplugin"); }
    // OBS Studio's system plug-in folders, where it loads every ".so" as a module.
    static const QStringList &obsSystemPluginFolders();
    // Whether the file is a build of our OBS module, under whatever name: told by what the module
    // carries, not by the file's name.
    static bool isOurObsModule(const QString &path);
    // Copies of the OBS module that OBS loads beside the installed one: under another folder and
    // file name in the per-user plug-in folder, or in OBS's system plug-in folders. The start-up
    // warns of each; it removes none (they are the user's).
    static QStringList otherObsModuleCopies(const QString &userPluginFolder,
                                            const QStringList &systemFolders = obsSystemPluginFolders());

    static QString readVersion(const QString &versionFile);
    static const QStringList &configFileNames();

    // The folder of the factory configuration copies below a bundle's resources ("Config").
    static QString factoryConfigFolderName() { return QStringLiteral("Config"); }

    // Recursive copy that merges into existing folders and replaces files of the same path.
    // Copies made again at every start need no trip to the disk before the start goes on.
    enum class CopyKind { Kept, RenewedEachStart };
    static bool bundleCopy(const QString &source, const QString &destination, CopyKind kind = CopyKind::Kept);

private:
    static bool copyEntry(const QString &source, const QString &target, CopyKind kind);
    static bool copyFileContents(const QString &source, const QString &target);
    void clearContextStore();
    bool syncConfigFiles(int result);

    QString m_applicationDir;
    QString m_appDataLocation;
    QString m_baseFolder;
    QVariantMap m_preserved;
    bool m_completed = false;
};
