// A stand-in for the application while it saves: it writes a profile manifest, a page manifest
// and the two device configuration files over and over, each through the call the application
// saves it with (FileFunc for the store's manifests, the device manager for its files) and each
// tagged with a generation number. The files take turns at being first, so that a kill finds each of them in the middle
// of a write now and then.
//
// savingloop <profile folder> <page id> <config folder>
// It prints "ready", then for each line "go N" on its input forks a saver, prints "pid P", and
// prints "ended P" once that saver is gone. The saver saves rounds N, N+1, ... and prints
// "start N" before a round and "done N" after it, until it is killed. Forking keeps the many
// kills of tst_savesunderkill cheap: the program is loaded once, each saver starts at once.
#include "devicemanager.h"
#include "filefunc.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>

#include <cstdio>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace {

QJsonObject profileManifest(const QString& pageId, const QString& tag)
{
    return QJsonObject{
        {QStringLiteral("Device"), QJsonObject{{QStringLiteral("Model"), QStringLiteral("Q310")}, {QStringLiteral("UUID"), QStringLiteral("SN")}}},
        {QStringLiteral("Name"), QStringLiteral("Saved")},
        {QStringLiteral("Icon"), QString()},
        {QStringLiteral("Version"), QStringLiteral("2.0")},
        {QStringLiteral("App"), tag},
        {QStringLiteral("Pages"), QJsonObject{{QStringLiteral("Current"), pageId}, {QStringLiteral("Pages"), QJsonArray{pageId}}}}};
}

// Fifteen keys, each carrying the tag and some weight, so that a write takes long enough to be
// interrupted.
QJsonObject pageManifest(const QString& tag)
{
    const QString weight(4096, QLatin1Char('w'));
    QJsonObject keys;
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            const QString key = QStringLiteral("%1_%2").arg(column).arg(row);
            keys.insert(key, QJsonObject{{QStringLiteral("Action"), QStringLiteral("com.tavelo.tavelodeck.system.text")},
                                         {QStringLiteral("ActionID"), key},
                                         {QStringLiteral("ActionParam"),
                                          QJsonObject{{QStringLiteral("Text"), tag}, {QStringLiteral("Weight"), weight}}}});
        }
    }
    return QJsonObject{{QStringLiteral("Controllers"),
                        QJsonArray{QJsonObject{{QStringLiteral("Actions"), keys}, {QStringLiteral("Type"), QStringLiteral("Keypad")}}}},
                       {QStringLiteral("Icon"), QString()},
                       {QStringLiteral("Name"), QString()}};
}

void say(const char* what, qint64 generation)
{
    std::printf("%s %lld\n", what, static_cast<long long>(generation));
    std::fflush(stdout);
}

} // namespace

[[noreturn]] void saveForever(const QString& profile, const QString& pageId, const QString& configFolder,
                              qint64 generation)
{
    DeviceManager devices(configFolder);
    devices.init();
    QString tag;
    const QList<std::function<void()>> saves{
        [&] { FileFunc::writeFile(profile + QStringLiteral("manifest.json"), profileManifest(pageId, tag)); },
        [&] {
            FileFunc::writeFile(profile + QStringLiteral("Profiles/") + pageId + QStringLiteral("/manifest.json"),
                                pageManifest(tag));
        },
        [&] { devices.setCurrentDevice(tag); },
        [&] { devices.setCurrentDeviceName(QStringLiteral("SN"), tag); },
    };
    for (;; ++generation) {
        tag = QStringLiteral("gen:%1").arg(generation);
        say("start", generation);
        for (qsizetype i = 0; i < saves.size(); ++i)
            saves.at((generation + i) % saves.size())();
        say("done", generation);
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    say("ready", 0);
    char line[64];
    while (std::fgets(line, sizeof line, stdin)) {
        long long generation = 0;
        if (std::sscanf(line, "go %lld", &generation) != 1)
            continue;
        const pid_t saver = fork();
        if (saver == 0)
            saveForever(args.at(1), args.at(2), args.at(3), generation);
        if (saver < 0)
            return 3;
        say("pid", saver);
        waitpid(saver, nullptr, 0);
        say("ended", saver);
    }
    return 0;
}
