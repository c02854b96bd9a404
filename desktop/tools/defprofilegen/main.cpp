// defprofilegen: writes the default profile sets the application bundle ships.
//   defprofilegen --plugins <System/Plugins> --out <defProfile folder> <set description>...
#include "defaultprofilebuilder.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextStream>

int main(int argc, char* argv[])
{
    // The profile store and the device settings it reads stay in a scratch home: a build never
    // touches the data of the user who runs it.
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home.path() + QStringLiteral("/cache")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addOption({QStringLiteral("plugins"), QStringLiteral("Built-in plug-in folder."), QStringLiteral("folder")});
    parser.addOption({QStringLiteral("out"), QStringLiteral("Default profile folder to write."), QStringLiteral("folder")});
    parser.addPositionalArgument(QStringLiteral("sets"), QStringLiteral("Set descriptions (JSON)."));
    parser.process(app);
    QTextStream err(stderr);
    const QStringList sets = parser.positionalArguments();
    if (!parser.isSet(QStringLiteral("plugins")) || !parser.isSet(QStringLiteral("out")) || sets.isEmpty()) {
        err << parser.helpText();
        return 2;
    }
    QString error;
    const QHash<QString, QString> actions =
        DefaultProfileBuilder::readPluginActions(parser.value(QStringLiteral("plugins")), &error);
    if (actions.isEmpty()) {
        err << "defprofilegen: " << error << "\n";
        return 1;
    }
    QStringList written;
    for (const QString& set : sets) {
        QTemporaryDir work(home.path() + QStringLiteral("/work-XXXXXX"));
        QString type;
        if (!work.isValid()
            || !DefaultProfileBuilder::buildSet(set, actions, parser.value(QStringLiteral("out")), work.path(), &type,
                                                &error)) {
            err << "defprofilegen: " << error << "\n";
            return 1;
        }
        QTextStream(stdout) << "defprofilegen: " << type << " written\n";
        written << type;
    }
    // A set dropped from the list leaves the bundle with it.
    if (!DefaultProfileBuilder::removeUnlistedSets(parser.value(QStringLiteral("out")), written, &error)) {
        err << "defprofilegen: " << error << "\n";
        return 1;
    }
    return 0;
}
