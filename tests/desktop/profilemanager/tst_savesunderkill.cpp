#include "profilestorefixture.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>
#include <optional>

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

private:
    struct File
    {
        QString label;
        QString path;
        std::function<std::optional<qint64>(const QString&)> read;  // nullopt: broken
        qint64 generation = -1;                                     // what it held at the last look
    };
    // Runs the loop from generation first until its output holds marker, waits up to maxDelayUs
    // more and kills it; its output, empty when it did not die by the signal.
    QByteArray runAndKill(qint64 first, const QByteArray& marker, int maxDelayUs);

    QTemporaryDir m_dir;
    QString m_root;
    QString m_profile;  // the profile folder, ending in "/"
    QString m_page;
    QList<File> m_files;
};

void tst_SavesUnderKill::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_root = m_dir.path();
    m_page = newId();
    m_profile = writeProfile(m_root + QStringLiteral("/data/ProfilesV2/"), QStringLiteral("SN"), kName,
                                         {{m_page, pageManifest(QJsonObject{})}});
    // The current settings file, so the device settings are written in their current form.
    writeJson(m_root + QStringLiteral("/config/setting_source.json"), QJsonObject{});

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
    m_files << File{QStringLiteral("settings store"), m_root + QStringLiteral("/xdg-config/tavelo/TaveloDeck.conf"),
                    [this](const QString& path) {
                        // Read from a copy: the settings cache would otherwise answer from memory.
                        static int copies = 0;
                        const QString copy = m_root + QStringLiteral("/look-%1.conf").arg(++copies);
                        if (!QFile::copy(path, copy))
                            return std::optional<qint64>();
                        QSettings settings(copy, QSettings::IniFormat);
                        const QJsonArray order =
                            settings.value(QStringLiteral("ProfileSort")).toJsonValue().toObject().value(QStringLiteral("SN")).toArray();
                        const bool whole = settings.status() == QSettings::NoError && order.size() == 2
                                           && order.at(0).toString() == kName;
                        QFile::remove(copy);
                        return whole ? generationOf(order.at(1)) : std::nullopt;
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
    // A first round that completes gives every file its first generation.
    const QByteArray output = runAndKill(0, "done 0\n", 0);
    QVERIFY2(output.contains("done 0\n"), output.constData());
    for (File& file : m_files) {
        const std::optional<qint64> generation = file.read(file.path);
        QVERIFY2(generation.has_value(), qPrintable(file.label + QStringLiteral(" unreadable after the first round")));
        file.generation = *generation;
    }
}

QByteArray tst_SavesUnderKill::runAndKill(qint64 first, const QByteArray& marker, int maxDelayUs)
{
    QProcess loop;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), m_root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_root + QStringLiteral("/xdg-config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), m_root + QStringLiteral("/xdg-data"));
    loop.setProcessEnvironment(environment);
    loop.start(QStringLiteral(TAVELO_BUILD_DIR "/tests/bin/savingloop"),
               {m_profile, m_page, m_root + QStringLiteral("/config/"), QString::number(first)});
    if (!loop.waitForStarted())
        return {};
    QByteArray output;
    while (!output.contains(marker) && loop.state() == QProcess::Running && loop.waitForReadyRead(30000))
        output += loop.readAllStandardOutput();
    QThread::usleep(QRandomGenerator::global()->bounded(maxDelayUs + 1));
    ::kill(pid_t(loop.processId()), SIGKILL);
    loop.waitForFinished();
    output += loop.readAllStandardOutput();
    return loop.exitStatus() == QProcess::CrashExit ? output : QByteArray();
}

void tst_SavesUnderKill::killedSavesLeaveOldOrNewContent()
{
    qint64 next = 1;
    for (int kill = 0; kill < kKills; ++kill) {
        // Once it saves, the moment is random: mostly inside its first round, now and then after
        // a whole round, so that every file moves on.
        const bool wholeRound = kill % 4 == 0;
        const QByteArray output = runAndKill(next, wholeRound ? "done " : "start ", wholeRound ? 10000 : 4000);
        QVERIFY2(output.contains("start "), qPrintable(QStringLiteral("the loop did not run (kill %1)").arg(kill)));
        qint64 started = next;
        for (const QByteArray& line : output.split('\n')) {
            if (line.startsWith("start "))
                started = std::max(started, line.mid(6).toLongLong());
        }
        for (File& file : m_files) {
            const std::optional<qint64> generation = file.read(file.path);
            QVERIFY2(generation.has_value(),
                     qPrintable(QStringLiteral("%1 broken after kill %2: %3").arg(file.label).arg(kill).arg(file.path)));
            // The old content, or that of a round this run started.
            QVERIFY2(*generation == file.generation || (*generation >= next && *generation <= started),
                     qPrintable(QStringLiteral("%1 holds generation %2 after kill %3; before %4, this run %5 to %6")
                                    .arg(file.label)
                                    .arg(*generation)
                                    .arg(kill)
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
