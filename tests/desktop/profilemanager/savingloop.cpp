// A stand-in for the application while it saves: it writes a profile manifest, a page manifest,
// the device settings and the profile order in the settings store over and over, each through
// the call the application saves it with (FileFunc for the store's manifests, the device
// manager for its settings, QSettings for the settings store) and each tagged with a generation
// number. The files take turns at being first, so that a kill finds each of them in the middle
// of a write now and then. It prints "start N" before a round and "done N" after it;
// tst_savesunderkill kills it at random moments and checks what is left on disk.
//
// savingloop <profile folder> <page id> <config folder> <first generation>
#include "devicemanager.h"
#include "filefunc.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonObject>
#include <QSettings>

#include <cstdio>
#include <functional>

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

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    const QString profile = args.at(1);
    const QString pageId = args.at(2);
    qint64 generation = args.at(4).toLongLong();
    DeviceManager devices(args.at(3));
    devices.init();

    QString tag;
    const QList<std::function<void()>> saves{
        [&] { FileFunc::writeFile(profile + QStringLiteral("manifest.json"), profileManifest(pageId, tag)); },
        [&] { FileFunc::writeFile(profile + QStringLiteral("Profiles/") + pageId + QStringLiteral("/manifest.json"), pageManifest(tag)); },
        [&] { devices.setCurrentDevice(tag); },
        [&] {
            // As the profile store keeps its profile order.
            QSettings settings(QStringLiteral("tavelo"), QStringLiteral("TaveloDeck"));
            settings.setValue(QStringLiteral("ProfileSort"),
                              QJsonObject{{QStringLiteral("SN"), QJsonArray{QStringLiteral("Saved"), tag}}});
        },
    };
    for (;; ++generation) {
        tag = QStringLiteral("gen:%1").arg(generation);
        say("start", generation);
        for (qsizetype i = 0; i < saves.size(); ++i)
            saves.at((generation + i) % saves.size())();
        say("done", generation);
    }
}
