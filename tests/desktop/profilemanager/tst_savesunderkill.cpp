#include "profilestorefixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <optional>
#include <testpeer.h>

using namespace StoreFixture;

namespace {

const QString kName = QStringLiteral("Saved");
constexpr int kKills = 200;

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::optional<QJsonObject> objectOf(const QString& path)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(contentOf(path), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

// The generation a "gen:N" tag names; nullopt for anything else.
std::optional<qint64> generationOf(const QJsonValue& value)
{
    const QString text = value.toString();
    bool ok = false;
    const qint64 generation = text.startsWith(QLatin1String("gen:")) ? text.mid(4).toLongLong(&ok) : 0;
    return ok ? std::optional<qint64>(generation) : std::nullopt;
}

} // namespace

// Every file the saving loop writes is, after any SIGKILL, whole: it parses and holds the content
// of one generation, the one it held before or one the loop wrote since.
class tst_SavesUnderKill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void killedSavesLeaveOldOrNewContent();
    void cleanupTestCase();

private:
    struct File
    {
        QString label;
        QString path;
        std::function<std::optional<qint64>(const QString&)> read;  // nullopt: broken
        qint64 generation = -1;                                     // what it held at the last look
    };
    // Has the loop start a saver from generation first, waits until the saver's output holds
    // marker and up to maxDelayUs more, and kills the saver; its output, empty when it could not
    // be started or killed.
    QByteArray runAndKill(qint64 first, const QByteArray& marker, int maxDelayUs);
    // Reads the loop's output until it holds text; false after a long silence.
    bool readUntil(QByteArray& output, const QByteArray& text);

    QTemporaryDir m_dir;
    QString m_root;
    QString m_profile;  // the profile folder, ending in "/"
    QString m_page;
    QList<File> m_files;
    QProcess m_loop;
};

void tst_SavesUnderKill::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = m_dir.path();
    m_page = newId();
    m_profile = writeProfile(m_root + QStringLiteral("/data/ProfilesV2/"), QStringLiteral("SN"), kName,
                                         {{m_page, pageManifest(QJsonObject{})}});
    // The current settings file, so the device settings are written in their current form, and
    // a device list with the one device whose name the loop sets.
    writeJson(m_root + QStringLiteral("/config/setting_source.json"), QJsonObject{});
    writeJson(m_root + QStringLiteral("/config/device_source.json"),
              QJsonObject{{QStringLiteral("Devices"),
                           QJsonArray{QJsonObject{{QStringLiteral("UUID"), QStringLiteral("SN")},
                                                  {QStringLiteral("Name"), QStringLiteral("Deck")}}}}});

    m_files << File{QStringLiteral("profile manifest"), m_profile + QStringLiteral("manifest.json"), [](const QString& path) {
                        const auto object = objectOf(path);
                        if (!object || object->value(QStringLiteral("Name")).toString() != kName
                            || object->value(QStringLiteral("Pages")).toObject().value(QStringLiteral("Pages")).toArray().size() != 1)
                            return std::optional<qint64>();
                        return generationOf(object->value(QStringLiteral("App")));
                    }};
    m_files << File{QStringLiteral("page manifest"), m_profile + QStringLiteral("Profiles/") + m_page + QStringLiteral("/manifest.json"),
                    [](const QString& path) {
                        const auto object = objectOf(path);
                        if (!object)
                            return std::optional<qint64>();
                        const QJsonObject keys = object->value(QStringLiteral("Controllers")).toArray().at(0).toObject()
                                                   .value(QStringLiteral("Actions")).toObject();
                        std::optional<qint64> generation;
                        if (keys.size() != 15)
                            return generation;
                        for (const QJsonValue& key : keys) {
                            const QJsonObject param = key.toObject().value(QStringLiteral("ActionParam")).toObject();
                            const auto tagged = generationOf(param.value(QStringLiteral("Text")));
                            if (!tagged || (generation && *generation != *tagged)
                                || param.value(QStringLiteral("Weight")).toString().size() != 4096)
                                return std::optional<qint64>();
                            generation = tagged;
                        }
                        return generation;
                    }};
    m_files << File{QStringLiteral("device settings"), m_root + QStringLiteral("/config/setting_source.json"),
                    [](const QString& path) {
                        const auto object = objectOf(path);
                        if (!object)
                            return std::optional<qint64>();
                        return generationOf(object->contains(QStringLiteral("CurrentDeviceType"))
                                                ? object->value(QStringLiteral("CurrentDeviceType"))
                                                : object->value(QStringLiteral("CurrentDevice")));
                    }};
    m_files << File{QStringLiteral("device list"), m_root + QStringLiteral("/config/device_source.json"),
                    [](const QString& path) {
                        const auto object = objectOf(path);
                        const QJsonObject device = object ? object->value(QStringLiteral("Devices")).toArray().at(0).toObject()
                                                          : QJsonObject();
                        if (device.value(QStringLiteral("UUID")).toString() != QLatin1String("SN"))
                            return std::optional<qint64>();
                        return generationOf(device.value(QStringLiteral("Name")));
                    }};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root + QStringLiteral("/xdg-config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root + QStringLiteral("/xdg-data"));
    m_loop.setProcessEnvironment(environment);
    testpeer::endWithTest(m_loop);
    m_loop.start(QStringLiteral(TAVELO_BUILD_DIR "/tests/bin/savingloop"),
                 {m_profile, m_page, m_root + QStringLiteral("/config/")});
    QByteArray ready;
    QVERIFY2(readUntil(ready, "ready"), qPrintable(m_loop.errorString()));

    // A first round that completes gives every file its first generation.
    const QByteArray output = runAndKill(0, "done 0\n", 0);
    QVERIFY2(output.contains("done 0\n"), output.constData());
    for (File& file : m_files) {
        const std::optional<qint64> generation = file.read(file.path);
        QVERIFY2(generation.has_value(), qPrintable(file.label + QStringLiteral(" unreadable after the first round")));
        file.generation = *generation;
    }
}

void tst_SavesUnderKill::cleanupTestCase()
{
    m_loop.closeWriteChannel();
    QVERIFY(m_loop.waitForFinished(30000));
}

bool tst_SavesUnderKill::readUntil(QByteArray& output, const QByteArray& text)
{
    while (!output.contains(text)) {
        if (!m_loop.waitForReadyRead(30000))
            return false;
        output += m_loop.readAllStandardOutput();
    }
    return true;
}

QByteArray tst_SavesUnderKill::runAndKill(qint64 first, const QByteArray& marker, int maxDelayUs)
{
    m_loop.write("go " + QByteArray::number(first) + '\n');
    QByteArray output;
    if (!readUntil(output, "pid "))
        return {};
    const int at = output.indexOf("pid ") + 4;
    const qint64 saver = output.mid(at, output.indexOf('\n', at) - at).toLongLong();
    if (saver <= 0)
        return {};
    // Killed whatever happens, so that no saver outlives the test.
    const bool saving = readUntil(output, marker);
    QThread::usleep(QRandomGenerator::global()->bounded(maxDelayUs + 1));
    if (::kill(pid_t(saver), SIGKILL) != 0 || !readUntil(output, "ended " + QByteArray::number(saver)) || !saving)
        return {};
    return output;
}

void tst_SavesUnderKill::killedSavesLeaveOldOrNewContent()
{
    qint64 next = 1;
    for (int attempt = 0; attempt < kKills; ++attempt) {
        // Once it saves, the moment is random: mostly inside its first round, now and then after
        // a whole round, so that every file moves on.
        const bool wholeRound = attempt % 8 == 0;
        const QByteArray output = runAndKill(next, wholeRound ? "done " : "start ", wholeRound ? 10000 : 4000);
        QVERIFY2(output.contains("start "), qPrintable(QStringLiteral("the loop did not run (kill %1)").arg(attempt)));
        qint64 started = next;
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("start "))
                started = std::max(started, line.mid(6).toLongLong());
        }
        for (File& file : m_files) {
            const std::optional<qint64> generation = file.read(file.path);
            QVERIFY2(generation.has_value(),
                     qPrintable(QStringLiteral("%1 broken after kill %2: %3").arg(file.label).arg(attempt).arg(file.path)));
            // The old content, or that of a round this run started.
            QVERIFY2(*generation == file.generation || (*generation >= next && *generation <= started),
                     qPrintable(QStringLiteral("%1 holds generation %2 after kill %3; before %4, this run %5 to %6")
                                    .arg(file.label)
                                    .arg(*generation)
                                    .arg(attempt)
                                    .arg(file.generation)
                                    .arg(next)
                                    .arg(started)));
            file.generation = *generation;
        }
        next = started + 1;
    }
    // The loop really saved all along: the files moved on from their first generation.
    for (const File& file : std::as_const(m_files))
        QVERIFY2(file.generation > 0, qPrintable(file.label));
}

QTEST_MAIN(tst_SavesUnderKill)
#include "tst_savesunderkill.moc"
