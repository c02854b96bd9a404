// The desk clock's records, store and store controller: the factory, the JSON forms and their
// lenient reading, the version gate, the data file with its secrets kept in a credential store,
// and the worker thread's queued calls.
#include <tikoracredentialstore.h>
#include <tikoradatamanager.h>
#include <tikoradatamanagercontroller.h>
#include "oneprocessor.h"
#include "storedpictures.h"
#include <storefiles.h>
#include <withoutfileaccessoverride.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QProcess>
#include <QRandomGenerator>
#include <QSemaphore>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <ctime>
#include <atomic>
#include <optional>
#include <thread>
#include <cstdio>

#include <fcntl.h>
#include <climits>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

using AppPtr = std::shared_ptr<TikoraAppData>;

QStringList g_logLines;

void collectLogLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_logLines << message;
}

QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

template<typename T>
std::shared_ptr<T> make(int type)
{
    return std::dynamic_pointer_cast<T>(TikoraAppFactory::instance().createApp(TikoraAppType(type)));
}

// A credential store the test can look into; it can also play a store that does not answer.
class FakeBackend : public TikoraCredentialBackend
{
public:
    explicit FakeBackend(QHash<QString, QString>* entries, bool* unavailable = nullptr)
        : m_entries(entries), m_unavailable(unavailable)
    {
    }
    Result read(const QString& key, QString* value) override
    {
        if (m_unavailable && *m_unavailable)
            return Result::Unavailable;
        if (!m_entries->contains(key))
            return Result::NotFound;
        *value = m_entries->value(key);
        return Result::Ok;
    }
    Result write(const QString& key, const QString& value) override
    {
        if (m_unavailable && *m_unavailable)
            return Result::Unavailable;
        m_entries->insert(key, value);
        return Result::Ok;
    }
    Result remove(const QString& key) override
    {
        if (m_unavailable && *m_unavailable)
            return Result::Unavailable;
        return m_entries->remove(key) ? Result::Ok : Result::NotFound;
    }

private:
    QHash<QString, QString>* m_entries;
    bool* m_unavailable;
};

std::shared_ptr<TikoraCredentialStore> fakeCredentials(QHash<QString, QString>* entries, bool* unavailable = nullptr)
{
    return std::make_shared<TikoraCredentialStore>(std::make_unique<FakeBackend>(entries, unavailable));
}

// A credential store whose first write (of an entry whose key starts with heldKeys, any by
// default) waits until the test lets it go: a save that writes that secret holds the store's save
// for as long as the test wants. entered tells that it waits.
class HeldBackend : public FakeBackend
{
public:
    HeldBackend(QHash<QString, QString>* entries, QSemaphore* entered, QSemaphore* release,
                const QString& heldKeys = QString())
        : FakeBackend(entries), m_entered(entered), m_release(release), m_heldKeys(heldKeys)
    {
    }
    Result write(const QString& key, const QString& value) override
    {
        if (key.startsWith(m_heldKeys) && !m_held.exchange(true)) {
            m_entered->release();
            m_release->acquire();
        }
        return FakeBackend::write(key, value);
    }

private:
    QSemaphore* m_entered;
    QSemaphore* m_release;
    QString m_heldKeys;
    std::atomic<bool> m_held{false};
};


QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A record with a value in every field of its JSON form that differs from the factory's.
AppPtr filledRecord(TikoraAppType type)
{
    AppPtr app = TikoraAppFactory::instance().createApp(type);
    app->name = QStringLiteral("name-%1").arg(int(type));
    app->enabled = true;
    app->index = 7;
    if (auto social = std::dynamic_pointer_cast<SocialData>(app)) {
        social->userId = "uid";
        social->token = "tok-secret-1";
    } else if (auto generic = std::dynamic_pointer_cast<ScheduleGenericData>(app)) {
        generic->username = "user";
        generic->password = "pw-secret-2";
        generic->serverAddress = "https://dav.example";
    } else if (auto url = std::dynamic_pointer_cast<ScheduleUrlData>(app)) {
        url->url = "https://cal.example/x.ics";
    } else if (auto diy = std::dynamic_pointer_cast<DiyImageData>(app)) {
        diy->imageList = {ImageItemData{2, "data:image/png;base64,AAAA", "PNG", false}, ImageItemData{1, "", "GIF", true}};
        diy->imageOrder = {2, 1};
        diy->url = "https://works.example/1";
    } else if (auto mqtt = std::dynamic_pointer_cast<DiyMqttData>(app)) {
        mqtt->addr = "broker";
        mqtt->port = "1883";
        mqtt->user = "u";
        mqtt->password = "p-secret-3";
        mqtt->prefix = "clock";
        mqtt->enableHaDiscover = true;
    } else if (auto world = std::dynamic_pointer_cast<ToolWorldClockData>(app)) {
        world->format = "HH:MM:SS";
    } else if (auto weather = std::dynamic_pointer_cast<ToolWeatherData>(app)) {
        weather->cityInfo = CityData{"Hangzhou", "Zhejiang", "China", "30.27", "120.15", QString(), QString()};
        weather->apiKey = "key-secret-4";
        weather->temperatureEnable = false;
        weather->humidityEnable = weather->pressureEnable = weather->airQualityIndexEnable = true;
    } else if (auto tomato = std::dynamic_pointer_cast<ToolTomatoClcokData>(app)) {
        tomato->busyDuration = 25;
        tomato->restDuration = 3;
    } else if (auto alarm = std::dynamic_pointer_cast<ToolAlarmData>(app)) {
        ToolAlarmItem custom;
        custom.time = "06:30";
        custom.enable = false;
        custom.repeatMode = "custom";
        custom.repeatDays = {2, 4};
        ToolAlarmItem weekend;
        weekend.repeatMode = "weekend";
        weekend.repeatDays = {6, 7};
        alarm->alarmList = {custom, weekend};
    }
    return app;
}

// The name of a picture's file beside the data file: the hash of its bytes and its format.
QString pictureName(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + ".png";
}

QString dataUrl(const QByteArray& bytes)
{
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

// Gives the clock's DIY images app these pictures, with the indexes 1, 2, ...
// The bytes the calling thread has read so far, by the kernel's count.
qint64 threadReadBytes()
{
    QFile io(QStringLiteral("/proc/thread-self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

void storePictures(TikoraDataManager& store, const QString& sn, const QList<QByteArray>& pictures)
{
    auto diy = make<DiyImageData>(AppDiyImage);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        diy->imageList << ImageItemData{int(i + 1), dataUrl(pictures.at(i)), "PNG", true};
    store.updateAppData(sn, diy);
}


// Makes the data file at path unreadable while it lives, as a passing failure would: no read
// permission (the calling thread reads as a user) or an I/O error on reading (a link to a file
// that opens but whose read fails). ok tells whether the file really could not be read.
class UnreadableFile
{
public:
    UnreadableFile(const QString& path, const QString& failure) : m_path(path), m_failure(failure)
    {
        if (failure == "mode") {
            QFile::setPermissions(path, QFileDevice::WriteOwner);
            m_asUser.emplace();
        } else {
            QFile::rename(path, path + ".aside");
            QFile::link("/proc/self/mem", path);
        }
        QFile probe(path);
        ok = !probe.open(QIODevice::ReadOnly) || (probe.readAll(), probe.error() != QFileDevice::NoError);
    }
    ~UnreadableFile() { restore(); }
    void restore()
    {
        if (m_restored)
            return;
        m_restored = true;
        m_asUser.reset();
        if (m_failure == "mode") {
            QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        } else {
            QFile::remove(m_path);
            QFile::rename(m_path + ".aside", m_path);
        }
    }
    bool ok = false;

private:
    QString m_path;
    QString m_failure;
    std::optional<WithoutFileAccessOverride> m_asUser;
    bool m_restored = false;
};

// The stored clocks of an earlier run: "SN" with its about data and two pictures, and "OTHER".
QString storeTwoClocks(const QString& folder, QHash<QString, QString>* secrets, const QList<QByteArray>& pictures)
{
    TikoraDataManager first(fakeCredentials(secrets));
    first.initFilePath(folder + "/");
    first.addDevice("SN");
    first.setAboutData("SN", AboutData("1.1.1.1", "AA:BB", "SN", "V2.1.0", "V1.0.8"));
    storePictures(first, "SN", pictures);
    first.addDevice("OTHER");
    first.setAboutData("OTHER", AboutData("2.2.2.2", "", "OTHER", "", ""));
    return first.getFilePath();
}

// The device object of clock sn in the data file at path.
QJsonObject storedDevice(const QString& path, const QString& sn)
{
    for (const QJsonValue& device : QJsonDocument::fromJson(readFile(path)).object().value("devices").toArray()) {
        if (device.toObject().value("devSn").toString() == sn)
            return device.toObject();
    }
    return {};
}

// The stored clocks of an earlier run for the table of changes: "SN" with its about data, a DIY
// images record with a URL and these pictures, an MQTT record and a Weibo record; and "OTHER".
QString storeRichClock(const QString& folder, QHash<QString, QString>* secrets, const QList<QByteArray>& pictures)
{
    TikoraDataManager first(fakeCredentials(secrets));
    first.initFilePath(folder + "/");
    first.addDevice("SN");
    first.setAboutData("SN", AboutData("1.1.1.1", "AA:BB", "SN", "V2.1.0", "V1.0.8"));
    auto diy = make<DiyImageData>(AppDiyImage);
    for (qsizetype i = 0; i < pictures.size(); ++i)
        diy->imageList << ImageItemData{int(i + 1), dataUrl(pictures.at(i)), "PNG", true};
    diy->imageOrder = {1, 2};
    diy->url = "https://works.example/stored";
    first.updateAppData("SN", diy);
    auto mqtt = make<DiyMqttData>(AppDiyMqtt);
    mqtt->addr = "stored-broker";
    mqtt->prefix = "stored-prefix";
    first.updateAppData("SN", mqtt);
    auto weibo = make<SocialData>(AppWeibo);
    weibo->userId = "stored-uid";
    first.updateAppData("SN", weibo);
    first.addDevice("OTHER");
    first.setAboutData("OTHER", AboutData("2.2.2.2", "", "OTHER", "", ""));
    return first.getFilePath();
}

// The app object of the type in one category array of a device object of the file.
QJsonObject storedApp(const QJsonObject& device, const char* category, int type)
{
    for (const QJsonValue& app : device.value("appData").toObject().value(QLatin1String(category)).toArray()) {
        if (app.toObject().value("type").toInt() == type)
            return app.toObject();
    }
    return {};
}

// The clock's report of its pictures as the sync stores it: the listed slots keep the pictures
// the record knows for them.
bool listPictures(TikoraAppData& record)
{
    auto* app = dynamic_cast<DiyImageData*>(&record);
    if (!app)
        return false;
    QList<ImageItemData> images{ImageItemData{1, "", "PNG", false}, ImageItemData{2, "", "PNG", true}};
    for (ImageItemData& image : images) {
        for (const ImageItemData& known : std::as_const(app->imageList)) {
            if (known.index == image.index && (!known.base64.isEmpty() || !known.file.isEmpty())) {
                image.base64 = known.base64;
                image.file = known.file;
            }
        }
    }
    app->imageList = images;
    app->imageOrder = {2, 1};
    return true;
}

// A store of this run over the clocks of an earlier run that storeTwoClocks left.
struct StoreAfterTwoClocks
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    QString path = storeTwoClocks(dir.path(), &secrets, {"png-bytes-stored-1"});
    TikoraDataManager store{fakeCredentials(&secrets)};
    StoreAfterTwoClocks() { store.initFilePath(dir.path() + "/"); }
};

// What the process holds in memory now, from its resident pages.
qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

// The bytes the process has read from files so far.
qint64 bytesRead()
{
    QFile io("/proc/self/io");
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : io.readAll().split('\n')) {
        if (line.startsWith("rchar:"))
            return line.mid(6).trimmed().toLongLong();
    }
    return -1;
}

// A file of size bytes that takes no room on disk but its first byte.
void writeSparseFile(const QString& path, qint64 size, char first = '\0')
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(&first, 1) == 1);
    QVERIFY(file.resize(size));
}

// A data file of one clock "OLD" of an earlier version, its Weibo token still in clear text: the
// first save moves it to the credential store.
void writeClockWithClearSecret(const QString& path)
{
    auto weibo = make<SocialData>(AppWeibo);
    weibo->token = "clear-text-token";
    const QJsonObject device{{"devSn", "OLD"},
                             {"settingsData", QJsonObject{{"generalSettings", GeneralSettingsData().toJson()},
                                                          {"aboutData", AboutData().toJson()}}},
                             {"appData", QJsonObject{{"socialMediaApps", QJsonArray{weibo->toJson()}}}}};
    writeFile(path, QJsonDocument(QJsonObject{{"devices", QJsonArray{device}}}).toJson(QJsonDocument::Compact));
}

// A store over a file of writeClockWithClearSecret whose credential store's first write (of a
// secret of the clock heldClock, of any by default) waits for the test (HeldBackend).
struct StoreWithHeldSecretWrite
{
    explicit StoreWithHeldSecretWrite(const QString& heldClock = QString()) : heldKeys(heldClock)
    {
        init();
    }
    QTemporaryDir dir;
    QString path = dir.path() + "/config/data.json";
    QHash<QString, QString> secrets;
    QSemaphore entered;
    QSemaphore release;
    QString heldKeys;
    TikoraDataManager store{
        std::make_shared<TikoraCredentialStore>(std::make_unique<HeldBackend>(&secrets, &entered, &release, heldKeys))};

private:
    void init()
    {
        QDir().mkpath(dir.path() + "/config");
        writeClockWithClearSecret(path);
        store.initFilePath(dir.path() + "/");
    }
};

// A data file of these clocks, each of whose DIY images record names its picture files, one
// entry each, with the indexes 1, 2, ...
void writeClocksNamingPictures(const QString& path, const QList<QPair<QString, QStringList>>& clocks)
{
    QJsonArray devices;
    for (const auto& [sn, files] : clocks) {
        QJsonArray images;
        for (qsizetype i = 0; i < files.size(); ++i)
            images.append(QJsonObject{{"index", int(i + 1)}, {"base64", ""}, {"format", "PNG"}, {"enable", true},
                                      {"file", files.at(i)}});
        auto diy = make<DiyImageData>(AppDiyImage);
        QJsonObject record = diy->toJson();
        record.insert("imageList", images);
        devices.append(QJsonObject{{"devSn", sn},
                                   {"settingsData", QJsonObject{{"generalSettings", GeneralSettingsData().toJson()},
                                                                {"aboutData", AboutData().toJson()}}},
                                   {"appData", QJsonObject{{"diyApps", QJsonArray{record}}}}});
    }
    writeFile(path, QJsonDocument(QJsonObject{{"devices", devices}}).toJson(QJsonDocument::Compact));
}

// A data file of one clock "SN" whose DIY images record names these picture files.
void writeClockNamingPictures(const QString& path, const QStringList& files)
{
    writeClocksNamingPictures(path, {{"SN", files}});
}

// Picture files of size bytes in folder, each of its own content; their names.
QStringList writePictureFiles(const QString& folder, int count, qint64 size, char first)
{
    QStringList names;
    for (int i = 0; i < count; ++i) {
        QByteArray bytes(size, '\0');
        bytes[0] = char(first + i);
        names << pictureName(bytes);
        writeFile(folder + "/" + names.last(), bytes);
    }
    return names;
}

// The id of the calling thread, as /proc/self/task names it.
qint64 threadId()
{
    return qint64(::syscall(SYS_gettid));
}

// Waits until the thread of that id sleeps (blocked on a lock, here); false after 10 s.
bool waitUntilAsleep(const std::atomic<qint64>& id)
{
    return QTest::qWaitFor(
        [&id] {
            if (id.load() == 0)
                return false;
            const QByteArray stat = readFile(QString("/proc/self/task/%1/stat").arg(id.load()));
            const qsizetype close = stat.lastIndexOf(')');
            return close > 0 && stat.size() > close + 2 && stat.at(close + 2) == 'S';
        },
        10000);
}

// The pictures the test's random changes give slots: small ones, each of its own content.
QString randomPicture(QRandomGenerator& random)
{
    return dataUrl(QByteArray("png-bytes-of-picture-") + QByteArray::number(random.bounded(4)));
}

// One random sequence of changes of the clocks "A" and "B" while the data file cannot be read:
// fields set as the editors set them, whole records put as the clock reports them, the clock's
// picture lists (a slot listed keeps the picture the record knows for it) and pictures of slots
// as they arrive, and the clock's MQTT settings. What each change was goes to done.
void playRandomChanges(TikoraDataManager& store, quint32 seed, QStringList* done)
{
    QRandomGenerator random(seed);
    const QStringList clocks{"A", "B"};
    const int count = 6 + random.bounded(18);
    for (int i = 0; i < count; ++i) {
        const QString sn = clocks.at(random.bounded(2));
        switch (random.bounded(7)) {
        case 0: {
            const bool on = random.bounded(2) == 1;
            store.updateAppFields(sn, AppDiyImage, QJsonObject{{"enabled", on}});
            *done << QString("%1: field enabled %2").arg(sn).arg(on);
            break;
        }
        case 1: {
            const QString url = QString("https://works.example/%1").arg(random.bounded(3));
            store.updateAppFields(sn, AppDiyImage, QJsonObject{{"url", url}});
            *done << QString("%1: field url %2").arg(sn, url);
            break;
        }
        case 2: {
            auto diy = make<DiyImageData>(AppDiyImage);
            diy->enabled = random.bounded(2) == 1;
            diy->url = QString("https://works.example/%1").arg(random.bounded(3));
            const int slotCount = random.bounded(4);
            for (int slot = 1; slot <= slotCount; ++slot) {
                diy->imageList << ImageItemData{slot, random.bounded(2) ? randomPicture(random) : QString(), "PNG", true};
                diy->imageOrder.prepend(slot);
            }
            const bool byCategory = random.bounded(2) == 1;
            if (byCategory)
                store.updateAppDataByCategory(sn, {diy}, CategoryDiy);
            else
                store.updateAppData(sn, diy);
            *done << QString("%1: record%2 enabled %3, %4 slots").arg(sn, byCategory ? " by category" : "")
                         .arg(diy->enabled).arg(slotCount);
            break;
        }
        case 3: {
            QList<int> listed;
            for (int slot = 1; slot <= 4; ++slot) {
                if (random.bounded(2))
                    listed << slot;
            }
            const bool shown = random.bounded(2) == 1;
            store.editAppData(sn, AppDiyImage, "pictures", [listed, shown](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyImageData*>(&record);
                if (!app)
                    return false;
                QList<ImageItemData> images;
                for (int slot : listed) {
                    ImageItemData image{slot, "", "PNG", shown};
                    for (const ImageItemData& known : std::as_const(app->imageList)) {
                        if (known.index == slot) {
                            image.base64 = known.base64;
                            image.file = known.file;
                        }
                    }
                    images << image;
                }
                app->imageList = images;
                app->imageOrder = listed;
                return true;
            }, 0);
            QStringList names;
            for (int slot : listed)
                names << QString::number(slot);
            *done << QString("%1: picture list [%2]").arg(sn, names.join(','));
            break;
        }
        case 4: {
            const int slot = 1 + random.bounded(4);
            const QString text = randomPicture(random);
            store.editAppData(sn, AppDiyImage, QString("picture-%1").arg(slot), [slot, text](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyImageData*>(&record);
                if (!app)
                    return false;
                for (ImageItemData& image : app->imageList) {
                    if (image.index == slot) {
                        image.base64 = text;
                        return true;
                    }
                }
                return false;
            }, TikoraDataManager::heldSize(text));
            *done << QString("%1: picture of slot %2 (%3)").arg(sn).arg(slot).arg(text.right(8));
            break;
        }
        case 5: {
            const QString broker = QString("broker-%1").arg(random.bounded(3));
            const bool on = random.bounded(2) == 1;
            store.editAppData(sn, AppDiyMqtt, "mqtt", [broker, on](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyMqttData*>(&record);
                if (!app)
                    return false;
                app->addr = broker;
                app->enabled = on;
                return true;
            }, 0, TikoraDataManager::EditKind::Sets);
            *done << QString("%1: MQTT settings %2 enabled %3").arg(sn, broker).arg(on);
            break;
        }
        default: {
            const QString broker = QString("broker-%1").arg(random.bounded(3));
            store.updateAppFields(sn, AppDiyMqtt, QJsonObject{{"addr", broker}});
            *done << QString("%1: MQTT field addr %2").arg(sn, broker);
            break;
        }
        }
    }
}

// What the store shows of these clocks: their settings and every record, as JSON.
QJsonObject clocksShown(TikoraDataManager& store, const QStringList& clocks)
{
    QJsonObject shown;
    for (const QString& sn : clocks) {
        QJsonArray records;
        for (const AppPtr& app : store.getAllAppData(sn))
            records.append(app->toJson());
        shown.insert(sn, QJsonObject{{"general", store.getGeneralSettings(sn).toJson()},
                                     {"about", store.getAboutData(sn).toJson()},
                                     {"records", records}});
    }
    return shown;
}

// The first record (or settings) of a in which b differs, both as JSON, for a failure's message.
QString firstDifference(const QJsonObject& a, const QJsonObject& b)
{
    for (auto clock = a.constBegin(); clock != a.constEnd(); ++clock) {
        const QJsonObject left = clock.value().toObject();
        const QJsonObject right = b.value(clock.key()).toObject();
        for (auto part = left.constBegin(); part != left.constEnd(); ++part) {
            if (part.value() == right.value(part.key()))
                continue;
            if (part.value().isArray()) {
                const QJsonArray l = part.value().toArray();
                const QJsonArray r = right.value(part.key()).toArray();
                for (qsizetype i = 0; i < l.size(); ++i) {
                    if (l.at(i) != r.at(i))
                        return QString("%1 record %2:\n  shown: %3\n  file:  %4")
                            .arg(clock.key())
                            .arg(i)
                            .arg(QString::fromUtf8(QJsonDocument(l.at(i).toObject()).toJson(QJsonDocument::Compact)),
                                 QString::fromUtf8(QJsonDocument(r.at(i).toObject()).toJson(QJsonDocument::Compact)));
                }
            }
            return QString("%1 %2").arg(clock.key(), part.key());
        }
    }
    return QString("the clocks differ");
}

int linesWith(const QString& text)
{
    int count = 0;
    for (const QString& line : std::as_const(g_logLines))
        count += line.contains(text);
    return count;
}

} // namespace

class tst_TikoraData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();

    void factory_data();
    void factory();
    void roundTrip_data();
    void roundTrip();
    void lenientReading();
    void settingsReading();
    void versionGate_data();
    void versionGate();

    void fileByteForByte();
    void queriesAndWrites();
    void secretsStayOutOfTheFile();
    void secretsSurviveDefaultsAndGoWhenEmptied();
    void credentialStoreWithoutBackend();
    void loadingHostileFiles_data();
    void loadingHostileFiles();
    void loadingMergesDevices();
    void unwritableFolderKeepsTheOldFile();
    void clocksOfEarlierRunsAreCarriedOver();
    void picturesLiveBesideTheFile();
    void unreadablePicturesKeepTheirFiles_data();
    void unreadablePicturesKeepTheirFiles();
    void saveBeforeReadKeepsTheFilesPictures();
    void unreadableFileIsNotWrittenOver();
    void unreadableFileIsNotWrittenOver_data();
    void unreadableAtLoadKeepsTheStoredClock_data();
    void unreadableAtLoadKeepsTheStoredClock();
    void changesWhileUnreadableAreKept_data();
    void changesWhileUnreadableAreKept();
    void everyChangeWhileUnreadableReachesTheFile_data();
    void everyChangeWhileUnreadableReachesTheFile();
    void heldChangesAreBounded();
    void aLaterReadKeepsUnsavedChanges();
    void fifosAreNotOpened_data();
    void fifosAreNotOpened();
    void lostChangesAreToldAtQuit_data();
    void lostChangesAreToldAtQuit();
    void picturesStayInTheRealFolder_data();
    void picturesStayInTheRealFolder();
    void damagedFilesAreReadAndKept_data();
    void damagedFilesAreReadAndKept();
    void damagedCopiesKeepTheNewestThree();
    void theDamagedCopyJustMadeStays_data();
    void theDamagedCopyJustMadeStays();
    void oversizedDataFileIsMovedAside();
    void picturesAreReadOnceWithinTheClocksTotal_data();
    void picturesAreReadOnceWithinTheClocksTotal();
    void heldChangesWeighWhatTheyHold();
    void manyPictureSlotsAreHeldQuickly();
    void aReplacedChangeKeepsItsPlace();
    void damagedCopyNamesStayReadable_data();
    void damagedCopyNamesStayReadable();
    void damagedCopiesOfStartsAtOnceDoNotMeet();
    void aPictureIsNeverWrittenThroughALink();
    void aLaterReadDoesNotUndoChangesNotHeld();
    void theFileIsReadOnceWhoeverAsksFirst();
    void addingAClockDoesNotWaitForASave();
    void aChangeMadeAgainComesAfterWhatCameBetween();
    void aFieldSetAgainAfterAReadKeepsItsFirstValue();
    void aPartReportedAgainAndAgainIsHeldOnce();
    void aPictureIsReadNoFurtherThanWeighed();
    void replayedChangesGiveTheLiveStore();
    void aSaveTooLargeToReadIsRefused();
    void aReadStopsAtTheBound();
    void picturesTakeBoundedMemoryInAll();
    void whatIsSetAsideIsTold_data();
    void whatIsSetAsideIsTold();
    void aFolderSwappedDuringTheSaveKeepsTheChanges();
    void aChangeMadeDuringASaveSurvivesTheNextRead();

    void controllerModes();
    void controllerStopQueuesCalls();
    void racingUpdatesLeaveParsableFiles();
    void quitRunsQueuedWrites();
    void quitReturnsOnceTheWorkerHasEnded();
    void realCredentialStore();
};

void tst_TikoraData::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

void tst_TikoraData::factory_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("structName");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("index");
    const struct
    {
        int type;
        const char* structName;
    } rows[] = {{0, "SocialData"}, {8, "SocialData"}, {100, "ScheduleGenericData"}, {103, "ScheduleURLData"},
                {104, "ScheduleGenericData"}, {105, "ScheduleURLData"}, {200, "DiyImageData"},
                {201, "DiyMqttData"}, {300, "ToolWorldClockData"}, {301, "ToolWeatherData"},
                {302, "ToolGenericData"}, {304, "ToolTomatoClcokData"}, {305, "ToolTomatoClcokData"},
                {308, "ToolGenericData"}, {309, "ToolAlarmData"}};
    for (const auto& row : rows)
        QTest::addRow("%d", row.type) << row.type << row.structName << row.type / 100 << row.type % 100;
    for (int outside : {9, 99, 106, 199, 202, 299, 310, -1})
        QTest::addRow("outside %d", outside) << outside << QString() << -1 << -1;
}

void tst_TikoraData::factory()
{
    QFETCH(int, type);
    QFETCH(QString, structName);
    QFETCH(int, category);
    QFETCH(int, index);
    const TikoraAppFactory& factory = TikoraAppFactory::instance();
    const AppPtr app = factory.createApp(TikoraAppType(type));
    if (structName.isEmpty()) {
        QVERIFY(!app);
        QCOMPARE(factory.getAppName(TikoraAppType(type)), QString("Unknown"));
        return;
    }
    QVERIFY(app);
    QCOMPARE(app->getStructName(), structName);
    QCOMPARE(int(app->category), category);
    QCOMPARE(int(factory.getAppCategory(TikoraAppType(type))), category);
    QCOMPARE(int(app->type), type);
    QCOMPARE(app->index, index);
    QVERIFY(!app->enabled);
    QCOMPARE(app->name, factory.getAppName(TikoraAppType(type)));
    QVERIFY(!app->name.isEmpty() && app->name != "Unknown");
    if (auto tomato = std::dynamic_pointer_cast<ToolTomatoClcokData>(app)) {
        QCOMPARE(tomato->busyDuration, type == 305 ? 45 : 15);
        QCOMPARE(tomato->restDuration, type == 305 ? 10 : 5);
    }
}

void tst_TikoraData::roundTrip_data()
{
    QTest::addColumn<int>("type");
    QCOMPARE(TikoraAppFactory::allTypes().size(), 27);
    for (TikoraAppType type : TikoraAppFactory::allTypes())
        QTest::addRow("%d", int(type)) << int(type);
}

void tst_TikoraData::roundTrip()
{
    QFETCH(int, type);
    const AppPtr source = filledRecord(TikoraAppType(type));
    const QJsonObject json = source->toJson();
    const AppPtr copy = TikoraAppFactory::copy(*source);
    QCOMPARE(copy->toJson(), json);
    QCOMPARE(json.value("type").toInt(), type);
    QCOMPARE(json.value("category").toInt(), type / 100);
    // A record with changed values differs from a fresh one, so the comparison above is not idle.
    QVERIFY(TikoraAppFactory::instance().createApp(TikoraAppType(type))->toJson() != json);
    if (auto diy = std::dynamic_pointer_cast<DiyImageData>(source)) {
        diy->changedIndex = 5;
        diy->selectedIndex = 1;
        auto diyCopy = std::dynamic_pointer_cast<DiyImageData>(TikoraAppFactory::copy(*diy));
        QCOMPARE(diyCopy->changedIndex, -1);
        QCOMPARE(diyCopy->selectedIndex, -1);
    }
}

void tst_TikoraData::lenientReading()
{
    // Base fields: a negative or ill-typed index, an empty object.
    auto social = make<SocialData>(4);
    social->fromJson(obj(R"({"index": -5})"));
    QCOMPARE(social->index, 4);
    social->fromJson(obj(R"({"index": "3", "name": "x", "enabled": true})"));
    QCOMPARE(social->index, 0);
    social->fromJson(obj("{}"));
    QCOMPARE(social->name, QString());
    QVERIFY(!social->enabled);
    QCOMPARE(social->index, 0);
    social->fromJson(obj(R"({"type": 4, "userId": 5, "token": null})"));
    QCOMPARE(social->userId, QString());
    QCOMPARE(social->token, QString());

    auto schedule = make<ScheduleGenericData>(100);
    schedule->fromJson(obj(R"({"category": 3, "type": 0})"));
    QCOMPARE(int(schedule->category), 1);
    QCOMPARE(int(schedule->type), 100);

    auto world = make<ToolWorldClockData>(300);
    world->fromJson(obj(R"({"format": 12})"));
    QCOMPARE(world->format, QString("HH:MM"));

    auto weather = make<ToolWeatherData>(301);
    weather->cityInfo.city = "Paris";
    weather->fromJson(obj(R"({"cityInfo": "Rome"})"));
    QCOMPARE(weather->cityInfo.city, QString("Paris"));
    QVERIFY(weather->temperatureEnable);
    QVERIFY(!weather->humidityEnable);
    weather->fromJson(obj(R"({"cityInfo": {}})"));
    QCOMPARE(weather->cityInfo.city, QString());

    auto busy = make<ToolTomatoClcokData>(305);
    busy->fromJson(obj(R"({"busyDuration": "25"})"));
    QCOMPARE(busy->busyDuration, 45);
    QCOMPARE(busy->restDuration, 10);

    auto alarm = make<ToolAlarmData>(309);
    alarm->fromJson(obj(R"({"alarmList": {}})"));
    QVERIFY(alarm->alarmList.isEmpty());
    alarm->fromJson(obj(R"({"alarmList": [1]})"));
    QCOMPARE(alarm->alarmList.size(), 1);
    QCOMPARE(alarm->alarmList.first().time, QString("07:00"));
    QCOMPARE(alarm->alarmList.first().repeatDays, QList<int>({1, 2, 3, 4, 5, 6, 7}));

    const struct
    {
        const char* json;
        const char* mode;
        QList<int> days;
    } alarms[] = {{R"({"repeat": "weekend"})", "weekend", {6, 7}},
                  {R"({"repeatMode": "custom", "weekdays": [2, 4]})", "custom", {2, 4}},
                  {R"({"repeatMode": "custom", "repeatDays": [2], "weekdays": [5]})", "custom", {2}},
                  {R"({"repeatMode": "custom"})", "custom", {}},
                  {R"({"repeatMode": "custom", "repeatDays": [3, "x"]})", "custom", {3, 0}}};
    for (const auto& row : alarms) {
        const ToolAlarmItem item = ToolAlarmItem::fromJson(obj(row.json));
        QCOMPARE(item.repeatMode, QString(row.mode));
        QCOMPARE(item.repeatDays, row.days);
    }
    ToolAlarmItem workday;
    workday.repeatMode = "workday";
    workday.repeatDays = {6, 7};
    QCOMPARE(workday.toJson().value("repeatDays").toArray(), QJsonArray({1, 2, 3, 4, 5}));
    QCOMPARE(ToolAlarmItem::presetRepeatDays("Daily", {3}), QList<int>({3}));

    auto diy = make<DiyImageData>(200);
    diy->fromJson(obj(R"({"imageList": {}})"));
    QVERIFY(diy->imageList.isEmpty());
    diy->fromJson(obj(R"({"imageList": [1, {"index": 2}], "imageOrder": [3, "x"]})"));
    QCOMPARE(diy->imageList.size(), 2);
    QCOMPARE(diy->imageList.at(0).index, -1);
    QVERIFY(diy->imageList.at(0).enable);
    QCOMPARE(diy->imageList.at(1).index, 2);
    QCOMPARE(diy->imageOrder, QList<int>({3, 0}));
    QCOMPARE(diy->selectedIndex, -1);
    diy->imageOrder.clear();
    QVERIFY(!diy->toJson().contains("imageOrder"));
    const ImageItemData item = ImageItemData::fromJson(obj(R"({"index": "4", "enable": 0})"));
    QCOMPARE(item.index, -1);
    QVERIFY(item.enable);

    auto mqtt = make<DiyMqttData>(201);
    mqtt->fromJson(obj(R"({"port": 1883})"));
    QCOMPARE(mqtt->port, QString());
    mqtt->fromJson(obj(R"({"port": "1883"})"));
    QCOMPARE(mqtt->port, QString("1883"));

    // The generic tool's form is the base form alone.
    const QJsonObject generic = TikoraAppFactory::instance().createApp(AppSoundLight)->toJson();
    QCOMPARE(generic.keys(), QStringList({"category", "enabled", "index", "name", "type"}));
    QCOMPARE(generic.value("index").toInt(), 6);
}

void tst_TikoraData::settingsReading()
{
    QCOMPARE(GeneralSettingsData::getTimeZoneString(-12), QString("UTC-12"));
    QCOMPARE(GeneralSettingsData::getTimeZoneString(0), QString("UTC+0"));

    GeneralSettingsData settings;
    QCOMPARE(int(settings.settingsType), int(SettingsGeneral));
    const QString zone = settings.timeZone;
    settings.brightness.low = 30;
    settings.brightness.level = "mid";
    settings.fromJson(obj("{}"));
    QCOMPARE(settings.timeZone, zone);
    QCOMPARE(settings.dateFormat, QString("MM/DD"));
    QCOMPARE(settings.volume, 0);
    QVERIFY(settings.showWeek && settings.lowerPowerMode);
    QCOMPARE(settings.brightness.level, QString("mid"));
    QCOMPARE(settings.brightness.low, 20);
    QCOMPARE(settings.nightMode.startTime, QString("22:00"));
    settings.fromJson(obj(R"({"nightMode": true, "timezoneEx": {"customPosixEnabled": "yes"}})"));
    QVERIFY(!settings.nightMode.enable);
    QCOMPARE(settings.nightMode.endTime, QString("07:00"));
    QVERIFY(!settings.timezoneEx.customPosixEnabled);

    GeneralSettingsData full;
    full.timeZone = "UTC+5:30";
    full.timezoneEx = {"Asia/Kolkata", true, "IST-5:30"};
    full.dateFormat = "DD/MM";
    full.brightness = {"low", 1, 2, 3};
    full.autoPageSpeed = 4;
    full.volume = 5;
    full.scrollSpeed = 6;
    full.weekStart = 1;
    full.showWeek = false;
    full.lowerPowerMode = false;
    full.nightMode = {true, "21:00", "06:00"};
    GeneralSettingsData back;
    back.fromJson(full.toJson());
    QCOMPARE(back.toJson(), full.toJson());

    AboutData about("10.0.0.2", "aa:bb", "SN1", "2.0.1", "1.0.8");
    QCOMPARE(int(about.settingsType), int(SettingsDeviceInfo));
    AboutData aboutBack;
    aboutBack.fromJson(about.toJson());
    QCOMPARE(aboutBack.toJson(), about.toJson());
    aboutBack.fromJson(obj(R"({"ip": 1})"));
    QCOMPARE(aboutBack.ip, QString());
}

void tst_TikoraData::versionGate_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<bool>("supported");
    const struct
    {
        const char* version;
        bool supported;
    } rows[] = {{"", true},         {"2.0.1", true},     {"V2.0.1", true},  {"v2.0.1", true}, {"3", true},
                {"2..1", true},     {"  V2.1  ", true},  {"2.0.0", false},  {"2", false},     {"1.9.9", false},
                {"abc", false},     {"2.0.0.9", false},  {"2.0.1-beta", false}, {"10.0.0", true}};
    for (const auto& row : rows)
        QTest::addRow("'%s'", row.version) << QString(row.version) << row.supported;
}

void tst_TikoraData::versionGate()
{
    QFETCH(QString, version);
    QFETCH(bool, supported);
    QCOMPARE(appVerSupportsV114(version), supported);
}

void tst_TikoraData::fileByteForByte()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QCOMPARE(store.getFilePath(), dir.path() + "/config/data.json");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);

    store.addDevice("SN-B");
    store.addDevice("SN-A");
    QCOMPARE(store.getAllAppData("SN-A").size(), 27);
    QVERIFY(!QFile::exists(store.getFilePath()));
    GeneralSettingsData settings;
    settings.timeZone = "UTC+8";
    store.setGeneralSettings("SN-B", settings);
    QCOMPARE(saved.size(), 1);
    QCOMPARE(saved.first().first().toString(), store.getFilePath());

    // The whole file as the store writes it: compact, keys ascending, devices by serial, apps by type.
    QByteArray expected = R"({"devices":[)";
    for (const QString sn : {"SN-A", "SN-B"}) {
        if (sn == "SN-B")
            expected += ",";
        expected += R"({"appData":{"diyApps":[)";
        expected += R"({"category":2,"enabled":false,"imageList":[],"index":0,"name":"图像创作","type":200,"url":""},)";
        expected += R"({"addr":"","category":2,"enableHaDiscover":false,"enabled":false,"index":1,"name":"MQTT",)"
                    R"("password":"","port":"","prefix":"","type":201,"user":""}],"scheduleApps":[)";
        const char* schedule[] = {"飞书", "钉钉", "企业微信", "Google日历", "iCloud日历", "Outlook"};
        for (int i = 0; i < 6; ++i) {
            if (i)
                expected += ",";
            if (i == 3 || i == 5)
                expected += QString(R"({"category":1,"enabled":false,"index":%1,"name":"%2","type":%3,"url":""})")
                                .arg(i).arg(schedule[i]).arg(100 + i).toUtf8();
            else
                expected += QString(R"({"category":1,"enabled":false,"index":%1,"name":"%2","password":"",)"
                                    R"("serverAddress":"","type":%3,"username":""})")
                                .arg(i).arg(schedule[i]).arg(100 + i).toUtf8();
        }
        expected += R"(],"socialMediaApps":[)";
        const char* social[] = {"小红书", "Bilibili", "微博", "抖音", "YouTube", "Instagram", "Facebook", "TikTok", "X"};
        for (int i = 0; i < 9; ++i) {
            if (i)
                expected += ",";
            expected += QString(R"({"category":0,"enabled":false,"index":%1,"name":"%2粉丝数","token":"","type":%1,"userId":""})")
                            .arg(i).arg(social[i]).toUtf8();
        }
        expected += R"(],"toolApps":[)";
        expected += R"({"category":3,"enabled":false,"format":"HH:MM","index":0,"name":"世界时间","type":300},)";
        expected += R"({"airQualityIndexEnable":false,"apiKey":"","category":3,"cityInfo":{"city":"","country":"",)"
                    R"("latitude":"","longitude":"","province":""},"enabled":false,"humidityEnable":false,"index":1,)"
                    R"("name":"天气","pressureEnable":false,"temperatureEnable":true,"type":301},)";
        expected += R"({"category":3,"enabled":false,"index":2,"name":"记分板","type":302},)";
        expected += R"({"category":3,"enabled":false,"index":3,"name":"秒表","type":303},)";
        expected += R"({"busyDuration":15,"category":3,"enabled":false,"index":4,"name":"番茄时钟","restDuration":5,"type":304},)";
        expected += R"({"busyDuration":45,"category":3,"enabled":false,"index":5,"name":"BUSY时钟","restDuration":10,"type":305},)";
        expected += R"({"category":3,"enabled":false,"index":6,"name":"拾音灯","type":306},)";
        expected += R"({"category":3,"enabled":false,"index":7,"name":"电池电量","type":307},)";
        expected += R"({"category":3,"enabled":false,"index":8,"name":"本地IP","type":308},)";
        expected += R"({"alarmList":[],"category":3,"enabled":false,"index":9,"name":"闹钟","type":309}]},)";
        expected += QString(R"("devSn":"%1","settingsData":{"aboutData":{"appVer":"","devSn":"","ip":"","mac":"",)"
                            R"("mcuVer":""},"generalSettings":{"autoPageSpeed":0,"brightness":{"high":100,)"
                            R"("level":"high","low":20,"mid":60},"dateFormat":"MM/DD","lowerPowerMode":true,)"
                            R"("nightMode":{"enable":false,"endTime":"07:00","startTime":"22:00"},"scrollSpeed":0,)"
                            R"("showWeek":true,"timeZone":"%2","timezoneEx":{"customPosix":"",)"
                            R"("customPosixEnabled":false,"location":""},"volume":3,"weekStart":0}}})")
                        .arg(sn, sn == "SN-B" ? "UTC+8" : GeneralSettingsData().timeZone)
                        .toUtf8();
    }
    expected += "]}";
    QCOMPARE(readFile(store.getFilePath()), expected);
}

void tst_TikoraData::queriesAndWrites()
{
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    QSignalSpy added(&store, &TikoraDataManager::deviceAdded);
    QSignalSpy changed(&store, &TikoraDataManager::appDataChanged);
    QSignalSpy byCategory(&store, &TikoraDataManager::appDataByCategoryChanged);
    QSignalSpy queried(&store, &TikoraDataManager::appDataQueryResult);

    store.addDevice("SN");
    store.addDevice("SN");
    QCOMPARE(added.size(), 1);
    QVERIFY(store.deviceExists("SN"));

    // Queries hand out copies, and announce what they return; an unknown clock gives null.
    auto weibo = std::dynamic_pointer_cast<SocialData>(store.getAppData("SN", AppWeibo));
    QVERIFY(weibo);
    weibo->userId = "changed";
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN", AppWeibo))->userId, QString());
    QVERIFY(!store.getAppData("nobody", AppWeibo));
    QCOMPARE(queried.last().at(2).value<AppPtr>(), nullptr);

    // Existing apps are never replaced by addAppData; after removal they can be added again.
    store.addAppData("SN", weibo);
    QCOMPARE(changed.size(), 0);
    store.removeAppData("SN", AppWeibo);
    QCOMPARE(changed.size(), 1);
    QVERIFY(!store.appDataExists("SN", CategorySocial, AppWeibo));
    store.updateAppData("SN", weibo);
    QCOMPARE(changed.size(), 1);
    store.addAppData("SN", weibo);
    QCOMPARE(changed.size(), 2);
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN", AppWeibo))->userId, QString("changed"));

    // Category order: social, schedule, DIY, tools, each by type.
    QList<int> types;
    for (const AppPtr& app : store.getAllAppData("SN"))
        types << int(app->type);
    QList<int> expected;
    for (TikoraAppType type : TikoraAppFactory::allTypes())
        expected << int(type);
    QCOMPARE(types, expected);

    // By category: only named records change; a missing type is added; an empty list still announces.
    store.removeAppData("SN", AppAlarm);
    auto alarm = make<ToolAlarmData>(309);
    alarm->index = 3;
    auto stopwatch = make<ToolGenericData>(303);
    stopwatch->enabled = true;
    store.updateAppDataByCategory("SN", {alarm, nullptr, stopwatch}, CategoryTools);
    QCOMPARE(byCategory.size(), 1);
    QCOMPARE(store.getAppData("SN", AppAlarm)->index, 3);
    QVERIFY(store.getAppData("SN", AppStopwatch)->enabled);
    QVERIFY(!store.getAppData("SN", AppBattery)->enabled);
    store.updateAppDataByCategory("SN", {}, CategoryTools);
    QCOMPARE(byCategory.size(), 2);
    store.updateAppDataByCategory("SN", {}, TikoraAppCategory(7));
    store.updateAppDataByCategory("nobody", {}, CategoryTools);
    QCOMPARE(byCategory.size(), 2);
    QVERIFY(store.getAppDataByCategory("SN", TikoraAppCategory(4)).isEmpty());
}

QLoggingCategory::CategoryFilter g_defaultFilter = nullptr;

// The rules of the test's environment, then every level of the application's own categories.
void everyTaveloLine(QLoggingCategory* category)
{
    if (g_defaultFilter)
        g_defaultFilter(category);
    if (qstrncmp(category->categoryName(), "tavelo.", 7) == 0) {
        for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg})
            category->setEnabled(type, true);
    }
}

void tst_TikoraData::secretsStayOutOfTheFile()
{
    // Every line the store and its neighbours log, debug lines included.
    g_logLines.clear();
    g_defaultFilter = QLoggingCategory::installFilter(everyTaveloLine);
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restore = qScopeGuard([previous] {
        qInstallMessageHandler(previous);
        QLoggingCategory::installFilter(g_defaultFilter);
    });
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    QString path;
    {
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        path = store.getFilePath();
        store.addDevice("SN/1");
        for (TikoraAppType type : {AppWeibo, AppFeishu, AppDiyMqtt, AppWeather})
            store.updateAppData("SN/1", filledRecord(type));
        const QByteArray file = readFile(path);
        for (const char* secret : {"tok-secret-1", "pw-secret-2", "p-secret-3", "key-secret-4"})
            QVERIFY2(!file.contains(secret), secret);
        QVERIFY(file.contains("\"uid\""));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppWeibo, "token")), QString("tok-secret-1"));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppFeishu, "password")), QString("pw-secret-2"));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppDiyMqtt, "password")), QString("p-secret-3"));
        QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppWeather, "apiKey")), QString("key-secret-4"));
        // In memory the values stay whole.
        QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN/1", AppWeibo))->token, QString("tok-secret-1"));
    }
    // Read back, the secrets come from the credential store.
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.loadDataFromFile();
    QCOMPARE(std::dynamic_pointer_cast<DiyMqttData>(store.getAppData("SN/1", AppDiyMqtt))->password, QString("p-secret-3"));

    // A file from before, with a secret in clear text: it moves to the credential store and the file
    // is written again without it.
    QByteArray clear = readFile(path);
    clear.replace(R"("token":"","type":0)", R"("token":"old-clear-token","type":0)");
    QVERIFY(clear.contains("old-clear-token"));
    writeFile(path, clear);
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    store.loadDataFromFile();
    QCOMPARE(saved.size(), 1);
    QVERIFY(!readFile(path).contains("old-clear-token"));
    QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN/1", AppXiaohongshu, "token")), QString("old-clear-token"));
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData("SN/1", AppXiaohongshu))->token,
             QString("old-clear-token"));
    QVERIFY(!g_logLines.isEmpty());
    for (const QString& line : std::as_const(g_logLines)) {
        for (const char* secret : {"tok-secret-1", "pw-secret-2", "p-secret-3", "key-secret-4", "old-clear-token"})
            QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
    }
}

void tst_TikoraData::secretsSurviveDefaultsAndGoWhenEmptied()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    secrets.insert(TikoraCredentialStore::entryKey("SN", AppWeibo, "token"), "from-last-run");
    secrets.insert(TikoraCredentialStore::entryKey("SN", AppWeather, "apiKey"), "key-last-run");
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    // A new run: the clock comes with empty default records, and saves must not delete its secrets.
    store.addDevice("SN");
    store.setAboutData("SN", AboutData("1.2.3.4", "", "SN", "", ""));
    QCOMPARE(secrets.size(), 2);

    // A value held this run and then emptied removes its entry.
    auto weibo = make<SocialData>(AppWeibo);
    weibo->token = "fresh";
    store.updateAppData("SN", weibo);
    QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("SN", AppWeibo, "token")), QString("fresh"));
    weibo->token.clear();
    store.updateAppData("SN", weibo);
    QVERIFY(!secrets.contains(TikoraCredentialStore::entryKey("SN", AppWeibo, "token")));
    QVERIFY(secrets.contains(TikoraCredentialStore::entryKey("SN", AppWeather, "apiKey")));

    // Removing an app or the clock removes its entries.
    auto mqtt = make<DiyMqttData>(AppDiyMqtt);
    mqtt->password = "broker-pw";
    store.updateAppData("SN", mqtt);
    QVERIFY(secrets.contains(TikoraCredentialStore::entryKey("SN", AppDiyMqtt, "password")));
    store.removeAppData("SN", AppDiyMqtt);
    QVERIFY(!secrets.contains(TikoraCredentialStore::entryKey("SN", AppDiyMqtt, "password")));
    store.removeDevice("SN");
    QVERIFY(secrets.isEmpty());
}

void tst_TikoraData::credentialStoreWithoutBackend()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    bool unavailable = true;
    auto credentials = fakeCredentials(&secrets, &unavailable);
    TikoraDataManager store(credentials);
    store.initFilePath(dir.path() + "/");
    store.addDevice("SN");
    auto weather = make<ToolWeatherData>(AppWeather);
    weather->apiKey = "secret-key";
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No credential store answers"));
    store.updateAppData("SN", weather);
    QVERIFY(credentials->inMemoryOnly());
    QCOMPARE(credentials->read("SN", AppWeather, "apiKey"), QString("secret-key"));
    QVERIFY(!readFile(store.getFilePath()).contains("secret-key"));
    QVERIFY(!readFile(store.getFilePath()).isEmpty());
    // Further saves warn no more (a second warning would fail on the ignore list being used up).
    weather->apiKey = "other";
    store.updateAppData("SN", weather);
    QCOMPARE(credentials->read("SN", AppWeather, "apiKey"), QString("other"));
}

void tst_TikoraData::loadingHostileFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("broken") << QByteArray(R"({"devices":[{"devSn":"X")");
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{", 4);
}

void tst_TikoraData::loadingHostileFiles()
{
    QFETCH(QByteArray, content);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("HELD");
    writeFile(store.getFilePath(), content);
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    store.loadDataFromFile();
    QCOMPARE(loaded.size(), 0);
    QCOMPARE(store.getAllAppData("HELD").size(), 27);
    QCOMPARE(readFile(store.getFilePath()), content);
}

void tst_TikoraData::loadingMergesDevices()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("KEEP");
    store.addDevice("REPLACE");
    writeFile(store.getFilePath(),
              R"({"devices":[{"devSn":"NEW","settingsData":{"aboutData":{"ip":"10.1.1.1"}}},)"
              R"({"devSn":"REPLACE","appData":{"toolApps":[{"name":"no type"},{"type":999},{"type":301,"apiKey":7}],)"
              R"("socialMediaApps":"not a list"}},5]})");
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    store.loadDataFromFile();
    QCOMPARE(loaded.size(), 1);
    QCOMPARE(store.getAboutData("NEW").ip, QString("10.1.1.1"));
    QVERIFY(store.getAllAppData("NEW").isEmpty());
    QCOMPARE(store.getAllAppData("KEEP").size(), 27);
    // An object without "type" reads as type 0 in the map of its array; unknown types are left out.
    const auto replaced = store.getAllAppData("REPLACE");
    QCOMPARE(replaced.size(), 2);
    QVERIFY(store.appDataExists("REPLACE", CategoryTools, AppXiaohongshu));
    QVERIFY(store.appDataExists("REPLACE", CategoryTools, AppWeather));
    // The non-object element reads as a clock without serial.
    QVERIFY(store.deviceExists(QString()));
}

void tst_TikoraData::unwritableFolderKeepsTheOldFile()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("SN");
    store.setAboutData("SN", AboutData("1.1.1.1", "", "SN", "", ""));
    const QByteArray before = readFile(store.getFilePath());
    QVERIFY(!before.isEmpty());
    const QString folder = dir.path() + "/config";
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    QFile probe(folder + "/probe");
    // Root writes into read-only folders; for it a file size limit makes the write fail instead.
    const bool folderIgnored = probe.open(QIODevice::WriteOnly);
    if (folderIgnored)
        probe.remove();
    rlimit oldLimit{};
    getrlimit(RLIMIT_FSIZE, &oldLimit);
    if (folderIgnored) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = oldLimit;
        small.rlim_cur = 64;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not be saved"));
    store.setAboutData("SN", AboutData("2.2.2.2", "", "SN", "", ""));
    setrlimit(RLIMIT_FSIZE, &oldLimit);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(saved.size(), 0);
    QCOMPARE(readFile(store.getFilePath()), before);
    QCOMPARE(store.getAboutData("SN").ip, QString("2.2.2.2"));
}

void tst_TikoraData::clocksOfEarlierRunsAreCarriedOver()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        first.addDevice("OLD");
        auto weibo = make<SocialData>(AppWeibo);
        weibo->userId = "old-uid";
        weibo->token = "old-token";
        first.updateAppData("OLD", weibo);
        first.addDevice("GONE");
        first.setAboutData("GONE", AboutData());
    }
    TikoraDataManager second(fakeCredentials(&secrets));
    second.initFilePath(dir.path() + "/");
    second.addDevice("NEW");
    second.addDevice("GONE");
    second.removeDevice("GONE");
    second.setAboutData("NEW", AboutData("3.3.3.3", "", "NEW", "", ""));
    const QJsonArray devices = QJsonDocument::fromJson(readFile(second.getFilePath())).object().value("devices").toArray();
    QStringList serials;
    for (const QJsonValue& device : devices)
        serials << device.toObject().value("devSn").toString();
    // The clock of the earlier run stays with its content; the one removed this run does not come back.
    QCOMPARE(serials, QStringList({"NEW", "OLD"}));
    QVERIFY(readFile(second.getFilePath()).contains("old-uid"));
    QVERIFY(!readFile(second.getFilePath()).contains("old-token"));
    QCOMPARE(secrets.value(TikoraCredentialStore::entryKey("OLD", AppWeibo, "token")), QString("old-token"));
}

// Pictures are kept in files of their own beside the data file; a file of an earlier version that
// holds them itself still loads and moves them out.
void tst_TikoraData::picturesLiveBesideTheFile()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString picture = "data:image/png;base64," + QString::fromLatin1(QByteArray("png-bytes-1").toBase64());
    const QString odd = QStringLiteral("data:image/png;base64,not plain base64!");
    QString path;
    {
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        path = store.getFilePath();
        const QJsonObject images{{"type", int(AppDiyImage)},
                                 {"imageList", QJsonArray{QJsonObject{{"index", 1}, {"base64", picture}},
                                                          QJsonObject{{"index", 2}, {"base64", odd}},
                                                          QJsonObject{{"index", 3}, {"base64", ""}},
                                                          QJsonObject{{"index", 4}, {"file", "../../data.json"}}}}};
        writeFile(path, QJsonDocument(QJsonObject{{"devices", QJsonArray{QJsonObject{
                                          {"devSn", "OLD"}, {"appData", QJsonObject{{"diyApps", QJsonArray{images}}}}}}}})
                            .toJson());
        QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A DIY picture of the clock data could not be read"));
        store.loadDataFromFile();
        QCOMPARE(saved.size(), 1);
        QVERIFY(!readFile(path).contains("base64,"));
        QCOMPARE(QDir(store.pictureFolder()).entryList(QDir::Files).size(), 2);
        QCOMPARE(readFile(store.pictureFolder() + "/"
                          + QString::fromLatin1(QCryptographicHash::hash("png-bytes-1", QCryptographicHash::Sha256).toHex())
                          + ".png"),
                 QByteArray("png-bytes-1"));
    }
    // The next run reads them back from their files and has nothing to move.
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    store.loadDataFromFile();
    QCOMPARE(saved.size(), 0);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("OLD", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 4);
    QCOMPARE(diy->imageList.at(0).base64, picture);
    QCOMPARE(diy->imageList.at(1).base64, odd);
    QVERIFY(diy->imageList.at(2).base64.isEmpty());
    QVERIFY(diy->imageList.at(3).base64.isEmpty());
    // A picture no record names any more goes with the next save.
    diy->imageList.removeFirst();
    store.updateAppData("OLD", diy);
    QCOMPARE(QDir(store.pictureFolder()).entryList(QDir::Files).size(), 1);
    QVERIFY(QFileInfo::exists(dir.path() + "/config/data.json"));
}

void tst_TikoraData::unreadablePicturesKeepTheirFiles_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("larger than any picture") << "large";
    QTest::newRow("no read permission") << "mode";
    QTest::newRow("a folder in its place") << "folder";
    QTest::newRow("a dangling link in its place") << "dangling";
}

// A picture whose file cannot be read while the store loads keeps its entry's name and its file
// through the saves of the run, and is back once its file can be read again.
void tst_TikoraData::unreadablePicturesKeepTheirFiles()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QByteArray lost("png-bytes-unreadable");
    const QByteArray other("png-bytes-readable");
    const QStringList names{pictureName(lost), pictureName(other)};
    QString path;
    QString picture;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        first.addDevice("SN");
        storePictures(first, "SN", {lost, other});
        picture = first.pictureFolder() + "/" + names.first();
    }
    QCOMPARE(namedPictures(path, "SN"), names);
    QVERIFY(QFile::remove(picture));
    if (failure == "large") {
        QFile file(picture);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(qint64(33) << 20));
    } else if (failure == "mode") {
        writeFile(picture, lost);
        QVERIFY(QFile::setPermissions(picture, QFileDevice::Permissions()));
    } else if (failure == "folder") {
        QVERIFY(QDir().mkdir(picture));
    } else {
        QVERIFY(QFile::link(dir.path() + "/nowhere.png", picture));
    }

    {
        std::optional<WithoutFileAccessOverride> asUser;
        if (failure == "mode") {
            asUser.emplace();
            QFile probe(picture);
            if (probe.open(QIODevice::ReadOnly))
                QSKIP("This user reads files without read permission");
        }
        TikoraDataManager second(fakeCredentials(&secrets));
        second.initFilePath(dir.path() + "/");
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("A DIY picture of the clock data could not be read: .*" + names.first()));
        second.loadDataFromFile();
        auto diy = std::dynamic_pointer_cast<DiyImageData>(second.getAppData("SN", AppDiyImage));
        QCOMPARE(diy->imageList.size(), 2);
        QVERIFY(diy->imageList.at(0).base64.isEmpty());
        QCOMPARE(diy->imageList.at(1).base64, dataUrl(other));
        // Saves of the run: another record's change, then the picture list's own.
        QSignalSpy saved(&second, &TikoraDataManager::dataSaved);
        second.setAboutData("SN", AboutData("6.6.6.6", "", "SN", "", ""));
        diy->imageList[1].enable = false;
        second.updateAppData("SN", diy);
        QCOMPARE(saved.size(), 2);
        QVERIFY(QFileInfo::exists(picture) || QFileInfo(picture).isSymLink());
        QCOMPARE(namedPictures(path, "SN"), names);
    }

    if (failure == "mode") {
        QVERIFY(QFile::setPermissions(picture, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    } else {
        QVERIFY(failure == "folder" ? QDir().rmdir(picture) : QFile::remove(picture));
        writeFile(picture, lost);
    }
    TikoraDataManager third(fakeCredentials(&secrets));
    third.initFilePath(dir.path() + "/");
    third.loadDataFromFile();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(third.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 2);
    QCOMPARE(diy->imageList.at(0).base64, dataUrl(lost));
    QCOMPARE(diy->imageList.at(1).base64, dataUrl(other));
}

// A save before the file was read in this run carries the file's clocks over as they were, and
// the files of their pictures stay.
void tst_TikoraData::saveBeforeReadKeepsTheFilesPictures()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QByteArray bytes("png-bytes-carried");
    QString path;
    QString picture;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        first.addDevice("OLD");
        storePictures(first, "OLD", {bytes});
        picture = first.pictureFolder() + "/" + pictureName(bytes);
    }
    QVERIFY(QFileInfo::exists(picture));
    {
        TikoraDataManager second(fakeCredentials(&secrets));
        second.initFilePath(dir.path() + "/");
        QSignalSpy saved(&second, &TikoraDataManager::dataSaved);
        second.saveDataToFile();
        QCOMPARE(saved.size(), 1);
    }
    QCOMPARE(namedPictures(path, "OLD"), QStringList{pictureName(bytes)});
    QCOMPARE(readFile(picture), bytes);
    TikoraDataManager third(fakeCredentials(&secrets));
    third.initFilePath(dir.path() + "/");
    third.loadDataFromFile();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(third.getAppData("OLD", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 1);
    QCOMPARE(diy->imageList.at(0).base64, dataUrl(bytes));
}

void tst_TikoraData::unreadableFileIsNotWrittenOver_data()
{
    QTest::addColumn<QString>("failure");
    QTest::newRow("fails to open: no read permission") << "mode";
    QTest::newRow("opens, then the read fails: an I/O error") << "io";
}

// A data file that exists but cannot be read (its mode or an I/O error here; too many open files
// alike) is not written over by a save, which would drop the clocks it carries; once it can be read
// again, the next save keeps them beside this run's.
void tst_TikoraData::unreadableFileIsNotWrittenOver()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    QString path;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        first.addDevice("OLD");
        first.saveDataToFile();
    }
    const QByteArray before = readFile(path);
    QVERIFY(before.contains("\"OLD\""));
    {
        UnreadableFile unreadable(path, failure);
        if (!unreadable.ok)
            QSKIP("This user reads files without read permission");
        TikoraDataManager second(fakeCredentials(&secrets));
        second.initFilePath(dir.path() + "/");
        QSignalSpy saved(&second, &TikoraDataManager::dataSaved);
        QSignalSpy notSaved(&second, &TikoraDataManager::dataNotSaved);
        // Once as the first clock of the run reads the file; the save's own refusal is the same.
        const QRegularExpression refused("The clock data file could not be read and is not written over: .*data.json");
        QTest::ignoreMessage(QtWarningMsg, refused);
        second.addDevice("NEW");
        second.saveDataToFile();
        QCOMPARE(saved.size(), 0);
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        QCOMPARE(notSaved.first().at(1).toString(), path);
        if (failure == "io")
            QCOMPARE(QFileInfo(path).symLinkTarget(), QString("/proc/self/mem"));
    }
    QCOMPARE(readFile(path), before);

    TikoraDataManager third(fakeCredentials(&secrets));
    third.initFilePath(dir.path() + "/");
    third.addDevice("NEW");
    third.saveDataToFile();
    const QByteArray after = readFile(path);
    QVERIFY(after.contains("\"OLD\""));
    QVERIFY(after.contains("\"NEW\""));
}

void tst_TikoraData::unreadableAtLoadKeepsTheStoredClock_data()
{
    unreadableFileIsNotWrittenOver_data();
}

// A file that cannot be read while the run loads it (a passing I/O error, too many open files, a
// lock) but can by the run's first save: the save reads it first and keeps what it holds under the
// run's changes, as a start that had read it would. The clock added before, with its defaults,
// replaces nothing.
void tst_TikoraData::unreadableAtLoadKeepsTheStoredClock()
{
    QFETCH(QString, failure);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1", "png-bytes-stored-2"};
    const QStringList names{pictureName(pictures.at(0)), pictureName(pictures.at(1))};
    const QString path = storeTwoClocks(dir.path(), &secrets, pictures);
    QCOMPARE(namedPictures(path, "SN"), names);

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    {
        UnreadableFile unreadable(path, failure);
        if (!unreadable.ok)
            QSKIP("This user reads files without read permission");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
    }
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    GeneralSettingsData settings;
    settings.volume = 9;
    store.setGeneralSettings("SN", settings);
    QCOMPARE(saved.size(), 1);

    const QJsonObject device = storedDevice(path, "SN");
    const QJsonObject stored = device.value("settingsData").toObject();
    QCOMPARE(stored.value("aboutData").toObject().value("ip").toString(), QString("1.1.1.1"));
    QCOMPARE(stored.value("generalSettings").toObject().value("volume").toInt(), 9);
    QCOMPARE(namedPictures(path, "SN"), names);
    for (const QString& name : names)
        QVERIFY2(QFileInfo::exists(store.pictureFolder() + "/" + name), qPrintable(name));
    QVERIFY(!storedDevice(path, "OTHER").isEmpty());
    QCOMPARE(store.getAboutData("SN").mac, QString("AA:BB"));
    QCOMPARE(store.getGeneralSettings("SN").volume, 9);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 2);
    QCOMPARE(diy->imageList.at(1).base64, dataUrl(pictures.at(1)));
    QCOMPARE(loaded.size(), 1);
}

void tst_TikoraData::changesWhileUnreadableAreKept_data()
{
    QTest::addColumn<QString>("failure");
    QTest::addColumn<bool>("readAtStart");
    QTest::newRow("unreadable from the start, no read permission") << "mode" << false;
    QTest::newRow("unreadable from the start, an I/O error") << "io" << false;
    QTest::newRow("unreadable after the start, an I/O error") << "io" << true;
}

// Changes made while the file cannot be read stay held, and the next save that can writes them,
// beside what the file holds. The refusal is reported once, not at every save.
void tst_TikoraData::changesWhileUnreadableAreKept()
{
    QFETCH(QString, failure);
    QFETCH(bool, readAtStart);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString path = storeTwoClocks(dir.path(), &secrets, {"png-bytes-stored-1"});

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    if (readAtStart)
        store.addDevice("SN");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    {
        UnreadableFile unreadable(path, failure);
        if (!unreadable.ok)
            QSKIP("This user reads files without read permission");
        // One line for the run of refusals, not one for each save.
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("The clock data file could not be read and is not written over"));
        if (!readAtStart)
            store.addDevice("SN");
        GeneralSettingsData settings;
        settings.volume = 7;
        store.setGeneralSettings("SN", settings);
        auto weibo = make<SocialData>(AppWeibo);
        weibo->userId = "uid-of-this-run";
        store.updateAppData("SN", weibo);
        store.updateAppFields("SN", AppWeibo, QJsonObject{{"enabled", true}});
        QCOMPARE(saved.size(), 0);
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
    }
    // Readable again: the next save writes them all.
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);
    const QJsonObject device = storedDevice(path, "SN");
    const QJsonObject settings = device.value("settingsData").toObject();
    QCOMPARE(settings.value("generalSettings").toObject().value("volume").toInt(), 7);
    QCOMPARE(settings.value("aboutData").toObject().value("ip").toString(), QString("1.1.1.1"));
    QJsonObject weibo;
    for (const QJsonValue& app : device.value("appData").toObject().value("socialMediaApps").toArray()) {
        if (app.toObject().value("type").toInt() == AppWeibo)
            weibo = app.toObject();
    }
    QCOMPARE(weibo.value("userId").toString(), QString("uid-of-this-run"));
    QCOMPARE(weibo.value("enabled").toBool(), true);
    QCOMPARE(namedPictures(path, "SN").size(), 1);
    QCOMPARE(storedDevice(path, "OTHER").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("2.2.2.2"));
    QCOMPARE(notSaved.size(), 1);
}

void tst_TikoraData::everyChangeWhileUnreadableReachesTheFile_data()
{
    QTest::addColumn<QString>("change");
    for (const char* change :
         {"addDevice", "removeDevice", "setGeneralSettings", "setAboutData", "addAppData", "updateAppData",
          "updateAppFields", "updateAppDataByCategory", "removeAppData", "editAppData: the clock's picture list",
          "editAppData: the clock's picture list, then a picture's file", "editAppData: the clock's MQTT broker"})
        QTest::newRow(change) << QString(change);
}

// Every change of the store made while the data file cannot be read reaches the file once it can:
// it is made again on what the file holds, so what it does not touch stays as stored. A clock
// connecting meanwhile adds itself with defaults; a sync's edit of its picture list keeps the
// stored pictures, their files and the URL.
void tst_TikoraData::everyChangeWhileUnreadableReachesTheFile()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1", "png-bytes-stored-2"};
    const QString path = storeRichClock(dir.path(), &secrets, pictures);
    const QByteArray fresh("png-bytes-of-this-run");
    const bool listed = change.startsWith("editAppData: the clock's picture list");
    const bool filled = change.endsWith("a picture's file");

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        auto weibo = make<SocialData>(AppWeibo);
        if (change == "addDevice") {
            store.addDevice("NEW");
        } else if (change == "removeDevice") {
            store.addDevice("OTHER");
            store.removeDevice("OTHER");
        } else if (change == "setGeneralSettings") {
            GeneralSettingsData settings;
            settings.volume = 9;
            store.setGeneralSettings("SN", settings);
        } else if (change == "setAboutData") {
            store.setAboutData("SN", AboutData("9.9.9.9", "", "SN", "", ""));
        } else if (change == "addAppData") {
            store.removeAppData("SN", AppWeibo);
            weibo->userId = "added-uid";
            store.addAppData("SN", weibo);
        } else if (change == "updateAppData") {
            weibo->userId = "updated-uid";
            store.updateAppData("SN", weibo);
        } else if (change == "updateAppFields") {
            store.updateAppFields("SN", AppWeibo, QJsonObject{{"userId", "field-uid"}});
        } else if (change == "updateAppDataByCategory") {
            weibo->userId = "category-uid";
            store.updateAppDataByCategory("SN", {weibo}, CategorySocial);
        } else if (change == "removeAppData") {
            store.removeAppData("SN", AppWeibo);
        } else if (listed) {
            QVERIFY(store.editAppData("SN", AppDiyImage, "pictures", listPictures, 0));
            if (filled) {
                const QString text = dataUrl(fresh);
                QVERIFY(store.editAppData("SN", AppDiyImage, "picture-2", [text](TikoraAppData& record) {
                    auto* app = dynamic_cast<DiyImageData*>(&record);
                    if (!app || app->imageList.size() < 2)
                        return false;
                    app->imageList[1].base64 = text;
                    return true;
                }, TikoraDataManager::heldSize(text)));
            }
        } else {
            QVERIFY(store.editAppData("SN", AppDiyMqtt, "mqtt", [](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyMqttData*>(&record);
                if (!app)
                    return false;
                app->addr = "run-broker";
                return true;
            }, 0));
        }
        QCOMPARE(saved.size(), 0);
    }
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);

    const QJsonObject device = storedDevice(path, "SN");
    const QJsonObject settings = device.value("settingsData").toObject();
    QCOMPARE(settings.value("aboutData").toObject().value("ip").toString(),
             change == "setAboutData" ? QString("9.9.9.9") : QString("1.1.1.1"));
    QCOMPARE(settings.value("generalSettings").toObject().value("volume").toInt(),
             change == "setGeneralSettings" ? 9 : GeneralSettingsData().volume);
    QCOMPARE(storedDevice(path, "OTHER").isEmpty(), change == "removeDevice");
    QCOMPARE(storedDevice(path, "NEW").isEmpty(), change != "addDevice");

    const QJsonObject diy = storedApp(device, "diyApps", AppDiyImage);
    QCOMPARE(diy.value("url").toString(), QString("https://works.example/stored"));
    const QStringList names{pictureName(pictures.at(0)), pictureName(filled ? fresh : pictures.at(1))};
    QCOMPARE(namedPictures(path, "SN"), names);
    for (const QString& name : names)
        QVERIFY2(QFileInfo::exists(store.pictureFolder() + "/" + name), qPrintable(name));
    QCOMPARE(diy.value("imageOrder").toArray(), (listed ? QJsonArray{2, 1} : QJsonArray{1, 2}));
    QCOMPARE(diy.value("imageList").toArray().at(0).toObject().value("enable").toBool(), !listed);

    const QJsonObject mqtt = storedApp(device, "diyApps", AppDiyMqtt);
    QCOMPARE(mqtt.value("addr").toString(), change.contains("MQTT") ? QString("run-broker") : QString("stored-broker"));
    QCOMPARE(mqtt.value("prefix").toString(), QString("stored-prefix"));

    const QHash<QString, QString> uids{{"addAppData", "added-uid"},
                                       {"updateAppData", "updated-uid"},
                                       {"updateAppFields", "field-uid"},
                                       {"updateAppDataByCategory", "category-uid"}};
    const QJsonObject stored = storedApp(device, "socialMediaApps", AppWeibo);
    QCOMPARE(stored.isEmpty(), change == "removeAppData");
    if (!stored.isEmpty())
        QCOMPARE(stored.value("userId").toString(), uids.value(change, "stored-uid"));
}

// While the file cannot be read, a change of a record or field takes the place of the one before
// it: a clock that reports again and again holds one change of each, and the refusals of the
// saves are logged once. Past the bound of held changes, further ones are not kept for the file
// and the user is told, once.
void tst_TikoraData::heldChangesAreBounded()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    g_logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    // Above the bound of held changes, whatever it is.
    constexpr int kReports = 6000;
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        store.addDevice("SN");
        for (int i = 1; i <= kReports; ++i) {
            GeneralSettingsData settings;
            settings.autoPageSpeed = 1 + i % 9;
            store.setGeneralSettings("SN", settings);
            // As the clock's report of its MQTT settings: it sets them whatever the record held.
            QVERIFY(store.editAppData("SN", AppDiyMqtt, "mqtt", [i](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyMqttData*>(&record);
                if (!app)
                    return false;
                app->addr = QString("broker-%1").arg(i);
                return true;
            }, 0, TikoraDataManager::EditKind::Sets));
        }
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        QCOMPARE(linesWith("The clock data file could not be read"), 1);
        QCOMPARE(linesWith("Too many clock changes"), 0);

        for (int i = 0; i < kReports; ++i)
            store.updateAppFields("SN", AppWeibo, QJsonObject{{QString("field-%1").arg(i), i}});
        QCOMPARE(notSaved.size(), 2);
        QCOMPARE(notSaved.last().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::TooManyChanges);
        QCOMPARE(notSaved.last().at(1).toString(), path);
        QCOMPARE(linesWith("Too many clock changes wait to be saved"), 1);
        QCOMPARE(linesWith("The clock data file could not be read"), 1);
    }
    store.saveDataToFile();
    const QJsonObject device = storedDevice(path, "SN");
    QCOMPARE(device.value("settingsData").toObject().value("generalSettings").toObject().value("autoPageSpeed").toInt(),
             1 + kReports % 9);
    QCOMPARE(storedApp(device, "diyApps", AppDiyMqtt).value("addr").toString(), QString("broker-%1").arg(kReports));
    QCOMPARE(device.value("settingsData").toObject().value("aboutData").toObject().value("ip").toString(),
             QString("1.1.1.1"));
}

// A read of the file after the run's first one (the window's read at start coming after a save
// that already made it, or a caller's load) takes the file's clocks with the changes of the run
// that no save has written made on them again: the file's older state does not go over them.
void tst_TikoraData::aLaterReadKeepsUnsavedChanges()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    store.addDevice("SN");
    QSignalSpy loaded(&store, &TikoraDataManager::dataLoaded);
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    // Saves that cannot write: the pictures folder is a link for a while.
    const QString folder = store.pictureFolder();
    QVERIFY(QFile::rename(folder, folder + ".aside"));
    QVERIFY(QFile::link(folder + ".aside", folder));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock pictures folder is a symbolic link"));
    const QByteArray fresh("png-bytes-of-this-run");
    storePictures(store, "SN", {fresh});
    GeneralSettingsData settings;
    settings.volume = 8;
    store.setGeneralSettings("SN", settings);
    QCOMPARE(saved.size(), 0);

    store.loadDataFromFile();
    QCOMPARE(loaded.size(), 1);
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 1);
    QCOMPARE(diy->imageList.at(0).base64, dataUrl(fresh));
    QCOMPARE(store.getGeneralSettings("SN").volume, 8);
    QCOMPARE(store.getAboutData("SN").ip, QString("1.1.1.1"));

    QVERIFY(QFile::remove(folder));
    QVERIFY(QFile::rename(folder + ".aside", folder));
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(namedPictures(path, "SN"), QStringList{pictureName(fresh)});
    const QJsonObject stored = storedDevice(path, "SN").value("settingsData").toObject();
    QCOMPARE(stored.value("generalSettings").toObject().value("volume"), QJsonValue(8));
    QCOMPARE(stored.value("aboutData").toObject().value("ip"), QJsonValue("1.1.1.1"));
}

void tst_TikoraData::fifosAreNotOpened_data()
{
    QTest::addColumn<bool>("atDataFile");
    QTest::newRow("a FIFO at the data file") << true;
    QTest::newRow("a FIFO at a picture's file") << false;
}

// A FIFO at the data file's name or at a picture's is never opened, so the start does not wait for
// a writer that never comes. A data file that is not a regular file is one that cannot be read:
// nothing is written over it and the user is told; a picture's keeps its name.
void tst_TikoraData::fifosAreNotOpened()
{
    QFETCH(bool, atDataFile);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1"};
    const QString path = storeTwoClocks(dir.path(), &secrets, pictures);
    const QString fifo = atDataFile ? path : dir.path() + "/config/pictures/" + pictureName(pictures.at(0));
    QVERIFY(QFile::remove(fifo));
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(atDataFile
                                                ? "The clock data file could not be read and is not written over: .*"
                                                  "data.json \\(not a regular file\\)"
                                                : "A DIY picture of the clock data could not be read"));
    // The start as the window makes it, in a thread of its own so that a wait in the FIFO's open
    // is seen; a writer coming and going then lets that open end.
    QSemaphore done;
    std::thread start([&] {
        store.ensureFileRead();
        done.release();
    });
    const bool waited = !done.tryAcquire(1, 20000);
    if (waited)
        ::close(::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK));
    start.join();
    QVERIFY2(!waited, "the start waited in the open of a FIFO");

    store.addDevice("SN");
    store.setAboutData("SN", AboutData("5.5.5.5", "", "SN", "", ""));
    struct stat status = {};
    QCOMPARE(::lstat(QFile::encodeName(fifo).constData(), &status), 0);
    QVERIFY(S_ISFIFO(status.st_mode));
    if (atDataFile) {
        QCOMPARE(notSaved.size(), 1);
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        return;
    }
    QCOMPARE(notSaved.size(), 0);
    QCOMPARE(namedPictures(path, "SN"), QStringList{pictureName(pictures.at(0))});
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("5.5.5.5"));
}

void tst_TikoraData::lostChangesAreToldAtQuit_data()
{
    QTest::addColumn<bool>("readable");
    QTest::newRow("every change saved") << true;
    QTest::newRow("the file unreadable at quit") << false;
}

// Nothing keeps changes past the run: when the last save at quit cannot write them, the controller
// tells so, in the quitting thread, with why; when everything is saved it says nothing.
void tst_TikoraData::lostChangesAreToldAtQuit()
{
    QFETCH(bool, readable);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    QSignalSpy saved(&controller, &TikoraDataManagerController::dataSaved);
    QSignalSpy lost(&controller, &TikoraDataManagerController::changesLostAtQuit);
    controller.addDevice("SN");
    controller.setAboutData("SN", AboutData("1.1.1.1", "", "SN", "", ""));
    QTRY_COMPARE(saved.size(), 1);
    const QString path = dir.path() + "/config/data.json";
    std::optional<UnreadableFile> unreadable;
    if (!readable) {
        unreadable.emplace(path, "io");
        QVERIFY(unreadable->ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock changes of this run could not be saved"));
    }
    GeneralSettingsData settings;
    settings.volume = 4;
    controller.setGeneralSettings("SN", settings);
    controller.shutdown();
    QCOMPARE(lost.size(), readable ? 0 : 1);
    if (!readable) {
        QCOMPARE(lost.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::FileUnreadable);
        QCOMPARE(lost.first().at(1).toString(), path);
        return;
    }
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("generalSettings").toObject().value("volume"),
             QJsonValue(4));
}

void tst_TikoraData::picturesStayInTheRealFolder_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("withPicture");
    QTest::addColumn<QString>("logged");
    QTest::newRow("a link in place of a picture, to a file outside")
        << "picture" << true << "A symbolic link in place of a clock picture is replaced";
    // Inside the config folder, so only a check for links on the way stops the write.
    QTest::newRow("a link in place of a picture, to the data file")
        << "toData" << true << "A symbolic link in place of a clock picture is replaced";
    QTest::newRow("the folder a link, a picture to write")
        << "folder" << true << "The clock pictures folder is a symbolic link and is not written through";
    QTest::newRow("the folder a link, nothing to write")
        << "folder" << false << "The clock pictures folder is a symbolic link; nothing is removed from it";
}

// Pictures are written and cleaned up only in the real folder beside the data file. A link at a
// picture's name, whenever it was planted, is replaced itself by the new file renamed over it
// (never written through to its target); a save
// that would have to write through the folder being a link is refused and the previous file stays.
// Nothing held is lost, and once the folder is real the next save stores everything.
void tst_TikoraData::picturesStayInTheRealFolder()
{
    QFETCH(QString, link);
    QFETCH(bool, withPicture);
    QFETCH(QString, logged);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString outside = dir.path() + "/outside";
    QVERIFY(QDir().mkpath(outside));
    const QByteArray bytes("png-bytes-in-the-store");
    // Someone else's files: one the planted link points at, one named like a picture.
    const QString victim = outside + "/victim";
    const QString stranger = outside + "/" + pictureName("someone else's picture");
    writeFile(victim, "not ours");
    writeFile(stranger, "not ours either");

    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    store.addDevice("SN");
    store.setAboutData("SN", AboutData("7.7.7.7", "", "SN", "", ""));
    const QByteArray before = readFile(store.getFilePath());
    QVERIFY(!before.isEmpty());
    const QString folder = store.pictureFolder();
    const QString picture = folder + "/" + pictureName(bytes);
    const bool refused = link == "folder" && withPicture;
    if (link == "folder") {
        QVERIFY(QFile::link(outside, folder));
    } else {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::link(link == "picture" ? victim : store.getFilePath(), picture));
        // One that no entry names: the clean-up of unnamed pictures leaves a link alone.
        QVERIFY(QFile::link(victim, folder + "/" + pictureName("no picture of the store")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A symbolic link among the clock pictures is left alone"));
    }

    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(logged)));
    if (withPicture)
        storePictures(store, "SN", {bytes});
    else
        store.setAboutData("SN", AboutData("8.8.8.8", "", "SN", "", ""));
    QCOMPARE(readFile(victim), QByteArray("not ours"));
    QCOMPARE(readFile(stranger), QByteArray("not ours either"));
    QCOMPARE(QDir(outside).entryList(QDir::Files), QStringList({pictureName("someone else's picture"), "victim"}));
    QCOMPARE(saved.size(), refused ? 0 : 1);
    QCOMPARE(notSaved.size(), refused ? 1 : 0);
    if (refused) {
        QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
                 TikoraDataManager::SaveRefusal::PicturesFolderLink);
        QCOMPARE(notSaved.first().at(1).toString(), folder);
        QCOMPARE(readFile(store.getFilePath()), before);
    }
    if (link != "folder") {
        QVERIFY(QFileInfo(folder + "/" + pictureName("no picture of the store")).isSymLink());
        QVERIFY(!QFileInfo(picture).isSymLink());
        QCOMPARE(readFile(picture), bytes);
        QCOMPARE(namedPictures(store.getFilePath(), "SN"), QStringList{pictureName(bytes)});
        return;
    }

    QVERIFY(QFile::remove(folder));
    store.setAboutData("SN", AboutData("9.9.9.9", "", "SN", "", ""));
    QCOMPARE(saved.size(), refused ? 1 : 2);
    QVERIFY(readFile(store.getFilePath()).contains("9.9.9.9"));
    if (withPicture) {
        QCOMPARE(namedPictures(store.getFilePath(), "SN"), QStringList{pictureName(bytes)});
        QVERIFY(!QFileInfo(picture).isSymLink());
        QCOMPARE(readFile(picture), bytes);
    }
    QCOMPARE(readFile(victim), QByteArray("not ours"));
    QCOMPARE(readFile(stranger), QByteArray("not ours either"));
}

void tst_TikoraData::damagedFilesAreReadAndKept_data()
{
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("one trailing NUL") << "nul" << QStringList{"A", "B", "C"};
    QTest::newRow("trailing NULs and blanks") << "padding" << QStringList{"A", "B", "C"};
    QTest::newRow("last 3 bytes cut") << "cut3" << QStringList{"A", "B", "C"};
    QTest::newRow("cut inside the last entry") << "cutEntry" << QStringList{"A", "B"};
    QTest::newRow("cut inside a value") << "cutValue" << QStringList{"A", "B"};
    QTest::newRow("zeros only") << "zeros" << QStringList{};
    QTest::newRow("not JSON") << "garbage" << QStringList{};
}

// A file damaged by a crash or the disk is read as far as it can be; a copy of it as it was is
// kept beside it before the first save, and the clocks it still names stay in the new file.
void tst_TikoraData::damagedFilesAreReadAndKept()
{
    QFETCH(QString, damage);
    QFETCH(QStringList, kept);
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    QString path;
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        path = first.getFilePath();
        for (const QString sn : {"A", "B", "C"}) {
            first.addDevice(sn);
            auto weibo = make<SocialData>(AppWeibo);
            weibo->userId = "uid-" + sn;
            first.updateAppData(sn, weibo);
        }
    }
    QByteArray bytes = readFile(path);
    QVERIFY(bytes.endsWith("}}]}"));
    if (damage == "nul")
        bytes.append('\0');
    else if (damage == "padding")
        bytes.append(QByteArray("\n \0\0\0\0", 7));
    else if (damage == "cut3")
        bytes.chop(3);
    else if (damage == "cutEntry")
        bytes.truncate(bytes.lastIndexOf("\"uid-C\"") + 3);
    else if (damage == "cutValue")
        bytes.truncate(bytes.lastIndexOf("\"volume\":") + 10);
    else if (damage == "zeros")
        bytes = QByteArray(4096, '\0');
    else
        bytes = QByteArray("\x00\xff\xfe{{{\"devices\":", 19);
    writeFile(path, bytes);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: \\d+ clock entries could be read; "
                                                          "the damaged file is kept as .*data\\.json\\.damaged-"));
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    // The program's own first change: a clock is added and the clock's report saved.
    store.addDevice("D");
    store.setAboutData("D", AboutData("4.4.4.4", "", "D", "", ""));

    const QStringList copies = QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(readFile(dir.path() + "/config/" + copies.first()), bytes);
    const QByteArray saved = readFile(path);
    const QJsonDocument document = QJsonDocument::fromJson(saved);
    QVERIFY2(document.isObject(), saved.constData());
    QStringList serials;
    for (const QJsonValue& device : document.object().value("devices").toArray())
        serials << device.toObject().value("devSn").toString();
    QCOMPARE(serials, kept + QStringList{"D"});
    for (const QString& sn : kept) {
        QVERIFY2(saved.contains(("uid-" + sn).toUtf8()), qPrintable(sn));
        QCOMPARE(std::dynamic_pointer_cast<SocialData>(store.getAppData(sn, AppWeibo))->userId, "uid-" + sn);
    }
    // Later saves of the run keep no further copies.
    store.setAboutData("D", AboutData("5.5.5.5", "", "D", "", ""));
    QCOMPARE(QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files).size(), 1);
}

// Every start that finds the file damaged keeps a copy, but only the newest three copies stay,
// also when several starts fall into one second. Files of other names beside it are not touched.
void tst_TikoraData::damagedCopiesKeepTheNewestThree()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    const QStringList older{"data.json.damaged-20200101_000000", "data.json.damaged-20200101_000000_1",
                            "data.json.damaged-20200101_000000_12", "data.json.damaged-20210101_000000"};
    const QStringList foreign{"data.json.damaged-by-hand", "data.json.damaged-20200101_000000_x"};
    for (const QString& name : older + foreign)
        writeFile(config + "/" + name, "older");
    // A link named like a copy, older by its name and by its target's time than every copy: it is
    // not one of the store's copies, so it neither counts nor goes, and its target stays.
    const QString target = dir.path() + "/someone-elses-file";
    const QString link = config + "/data.json.damaged-20190101_000000";
    writeFile(target, "not a copy");
    {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime(QDate(2019, 1, 1), QTime(0, 0), Qt::UTC),
                                 QFileDevice::FileModificationTime));
    }
    QVERIFY(QFile::link(target, link));

    QList<QByteArray> damaged;
    for (int start = 1; start <= 5; ++start) {
        damaged << QByteArray("{\"devices\": [ damaged at start ") + QByteArray::number(start);
        writeFile(config + "/data.json", damaged.last());
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: 0 clock entries"));
        store.loadDataFromFile();
    }

    QStringList copies = QDir(config).entryList({"data.json.damaged-*"}, QDir::Files);
    QVERIFY(QFileInfo(link).isSymLink());
    QVERIFY(copies.removeOne(QFileInfo(link).fileName()));
    QCOMPARE(readFile(target), QByteArray("not a copy"));
    for (const QString& name : foreign) {
        QVERIFY2(copies.removeOne(name), qPrintable(name));
        QCOMPARE(readFile(config + "/" + name), QByteArray("older"));
    }
    QCOMPARE(copies.size(), 3);
    QList<QByteArray> kept;
    for (const QString& name : std::as_const(copies))
        kept << readFile(config + "/" + name);
    std::sort(kept.begin(), kept.end());
    QCOMPARE(kept, damaged.mid(2));
}

void tst_TikoraData::theDamagedCopyJustMadeStays_data()
{
    QTest::addColumn<QByteArrayList>("zones");
    // The copies there before, oldest first, and whether their times run against that order.
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<bool>("timesAgainstNames");
    QTest::newRow("three starts at UTC+14, then one at UTC-12")
        << QByteArrayList{"Etc/GMT-14", "Etc/GMT-14", "Etc/GMT-14", "Etc/GMT+12"} << QStringList{} << false;
    QTest::newRow("copies of an earlier version with later stamps")
        << QByteArrayList{"UTC"}
        << QStringList{"data.json.damaged-20991231_235959", "data.json.damaged-20991231_235959_1",
                       "data.json.damaged-20991231_235959_2"}
        << false;
    // Made while the clock was a year ahead: the newest by their times are the oldest copies.
    QTest::newRow("numbered copies whose times run against their numbers")
        << QByteArrayList{"UTC"}
        << QStringList{"data.json.damaged-1-20270101_000000", "data.json.damaged-2-20270101_000001",
                       "data.json.damaged-3-20270101_000002"}
        << true;
    QTest::newRow("a copy of an earlier version newer by its time than numbered ones")
        << QByteArrayList{"UTC"}
        << QStringList{"data.json.damaged-20991231_235959", "data.json.damaged-1-20200101_000000",
                       "data.json.damaged-2-20200101_000001"}
        << true;
}

// The copy a start has just made of its damaged file is never the one that goes: the copies are
// ordered by the number each start gives its copy, not by their local-time names or their times,
// which a flight, a change of time zone or a clock set wrong once turns round. Copies of an earlier
// version, without a number, are older than every numbered one.
void tst_TikoraData::theDamagedCopyJustMadeStays()
{
    QFETCH(QByteArrayList, zones);
    QFETCH(QStringList, present);
    QFETCH(bool, timesAgainstNames);
    const bool zoneWasSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray zone = qgetenv("TZ");
    const auto restoreZone = qScopeGuard([&] {
        if (zoneWasSet)
            qputenv("TZ", zone);
        else
            qunsetenv("TZ");
        tzset();
    });
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    QList<QByteArray> earlier;
    for (const QString& name : present) {
        earlier << "copy of an earlier start: " + name.toUtf8();
        writeFile(config + "/" + name, earlier.last());
        QFile file(config + "/" + name);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const int step = timesAgainstNames ? 3600 * 24 * 365 - earlier.size() : -3600 + int(earlier.size());
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(step), QFileDevice::FileModificationTime));
    }

    QList<QByteArray> damaged;
    for (const QByteArray& startZone : zones) {
        qputenv("TZ", startZone);
        tzset();
        damaged << QByteArray("{\"devices\": [ damaged at start ") + QByteArray::number(damaged.size() + 1);
        writeFile(config + "/data.json", damaged.last());
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: 0 clock entries"));
        store.loadDataFromFile();
    }

    QList<QByteArray> kept;
    for (const QString& name : QDir(config).entryList({"data.json.damaged-*"}, QDir::Files))
        kept << readFile(config + "/" + name);
    QCOMPARE(kept.size(), 3);
    QVERIFY(kept.contains(damaged.last()));
    std::sort(kept.begin(), kept.end());
    // The oldest goes: the first start's copy, or the first copy that was there.
    QList<QByteArray> expected = (earlier + damaged).mid(1);
    std::sort(expected.begin(), expected.end());
    QCOMPARE(kept, expected);
}

// A data file far larger than any store (one of 1 GiB, sparse) is not read: the start stays quick
// and small, the file is moved aside whole under a damaged copy's name (the same file, its size
// intact, not a copy of its bytes), the user is told, and the store goes on without it.
void tst_TikoraData::oversizedDataFileIsMovedAside()
{
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.path() + "/config"));
    const QString path = dir.path() + "/config/data.json";
    constexpr qint64 kSize = qint64(1) << 30;
    writeSparseFile(path, kSize, '{');
    struct stat before = {};
    QCOMPARE(::stat(QFile::encodeName(path).constData(), &before), 0);

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("The clock data file is damaged: 1073741824 bytes, larger than any clock "
                                            "data; it is moved aside as .*data\\.json\\.damaged-1-\\d{8}_\\d{6}"));
    const qint64 resident = residentBytes();
    QElapsedTimer timer;
    timer.start();
    store.ensureFileRead();
    QVERIFY2(timer.elapsed() < 5000, qPrintable(QString("the start took %1 ms").arg(timer.elapsed())));
    QVERIFY2(residentBytes() - resident < (qint64(64) << 20),
             qPrintable(QString("the start took %1 MiB").arg((residentBytes() - resident) >> 20)));

    const QStringList copies = QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    struct stat moved = {};
    QCOMPARE(::stat(QFile::encodeName(dir.path() + "/config/" + copies.first()).constData(), &moved), 0);
    QCOMPARE(qint64(moved.st_size), kSize);
    QCOMPARE(moved.st_ino, before.st_ino);
    QVERIFY(!QFileInfo::exists(path));

    store.addDevice("SN");
    store.setAboutData("SN", AboutData("3.3.3.3", "", "SN", "", ""));
    QVERIFY(QFileInfo(path).size() < 64 * 1024);
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("3.3.3.3"));
    QCOMPARE(QDir(dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::Files), copies);
}

void tst_TikoraData::picturesAreReadOnceWithinTheClocksTotal_data()
{
    QTest::addColumn<int>("files");
    QTest::addColumn<qint64>("fileSize");
    QTest::addColumn<int>("shown");
    // One file named by all eight entries: read once, shown in each.
    QTest::newRow("one file named eight times") << 1 << (qint64(1) << 20) << 8;
    // Eight files of 1,000,000 bytes, each some 2.5 MiB in memory as the text of a data URL:
    // those past the clock's 8 MiB in memory are left out, their files kept.
    QTest::newRow("pictures past what a clock's take") << 8 << qint64(1000000) << 3;
}

// The pictures of the data file are read once each however many entries name a file, and what one
// clock's pictures take in memory at a read is bounded: those past it are left out with a log
// line, their entries still naming their files, and nothing stored is deleted by the saves that
// follow.
void tst_TikoraData::picturesAreReadOnceWithinTheClocksTotal()
{
    QFETCH(int, files);
    QFETCH(qint64, fileSize);
    QFETCH(int, shown);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/config/pictures";
    QVERIFY(QDir().mkpath(folder));
    QList<QByteArray> contents;
    QStringList names;
    for (int i = 0; i < files; ++i) {
        QByteArray bytes(fileSize, '\0');
        bytes[0] = char('a' + i);
        contents << bytes;
        names << pictureName(bytes);
        writeFile(folder + "/" + names.last(), bytes);
    }
    QStringList entries;
    for (int i = 0; i < 8; ++i)
        entries << names.at(i % files);
    const QString path = dir.path() + "/config/data.json";
    writeClockNamingPictures(path, entries);

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    g_logLines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    const qint64 read = bytesRead();
    store.ensureFileRead();
    const qint64 readNow = bytesRead() - read;
    restoreHandler.dismiss();
    qInstallMessageHandler(previous);
    QVERIFY2(readNow < qint64(files) * fileSize + (qint64(1) << 20),
             qPrintable(QString("%1 MiB read for %2 MiB of pictures").arg(readNow >> 20).arg((files * fileSize) >> 20)));
    QCOMPARE(linesWith("A DIY picture of the clock data is left out: the clock's pictures would take more than 8 MiB "
                       "in memory"),
             8 - shown);

    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QVERIFY(diy);
    QCOMPARE(diy->imageList.size(), 8);
    for (int i = 0; i < 8; ++i) {
        const ImageItemData& image = diy->imageList.at(i);
        QCOMPARE(image.base64.isEmpty(), i >= shown);
        if (i < shown)
            QVERIFY(image.base64 == dataUrl(contents.at(i % files)));
        else
            QCOMPARE(image.file, entries.at(i));
    }

    // A save keeps every stored picture: those left out are still named by their entries.
    store.setAboutData("SN", AboutData("4.4.4.4", "", "SN", "", ""));
    QCOMPARE(namedPictures(path, "SN"), entries);
    for (const QString& name : std::as_const(names))
        QVERIFY2(QFileInfo::exists(folder + "/" + name), qPrintable(name));
}

// The bound of the changes held while the file cannot be read weighs what they hold: 200 clocks
// each given 1 MiB of about data and removed again reach the "too many changes" notice near the
// bound, and the store does not hold hundreds of MiB for them.
void tst_TikoraData::heldChangesWeighWhatTheyHold()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    UnreadableFile unreadable(path, "io");
    QVERIFY(unreadable.ok);
    const qint64 resident = residentBytes();
    int toldAt = -1;
    for (int clock = 0; clock < 200; ++clock) {
        const QString sn = QString("SN-%1").arg(clock);
        store.addDevice(sn);
        // 1 MiB of about data, built anew for each clock so that none shares another's text.
        store.setAboutData(sn, AboutData(QString(512 * 1024, QChar('a' + clock % 26)), "", sn,
                                         QString(512 * 1024, QChar('A' + clock % 26)), ""));
        store.removeDevice(sn);
        if (toldAt < 0 && !notSaved.isEmpty()
            && notSaved.last().at(0).value<TikoraDataManager::SaveRefusal>() == TikoraDataManager::SaveRefusal::TooManyChanges)
            toldAt = clock;
    }
    // 32 MiB of held changes: about 16 clocks of 1 MiB of text, two bytes a character.
    QVERIFY2(toldAt >= 8 && toldAt <= 24, qPrintable(QString("told at clock %1").arg(toldAt)));
    QVERIFY2(residentBytes() - resident < (qint64(96) << 20),
             qPrintable(QString("%1 MiB held").arg((residentBytes() - resident) >> 20)));
}

// Many picture slots filled while the file cannot be read are held quickly: an edit is not
// written out to weigh it, so the time does not grow with the square of the slots.
void tst_TikoraData::manyPictureSlotsAreHeldQuickly()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    constexpr int kSlots = 200;
    QList<QString> texts;
    for (int slot = 1; slot <= kSlots; ++slot) {
        QByteArray bytes(48 * 1024, char(slot));
        bytes.prepend(QByteArray::number(slot));
        texts << dataUrl(bytes);
    }
    QElapsedTimer timer;
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        timer.start();
        QVERIFY(store.editAppData(
            "SN", AppDiyImage, "pictures",
            [](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyImageData*>(&record);
                if (!app)
                    return false;
                app->imageList.clear();
                for (int slot = 1; slot <= kSlots; ++slot)
                    app->imageList << ImageItemData{slot, "", "PNG", true};
                return true;
            },
            kSlots * 64));
        for (int slot = 1; slot <= kSlots; ++slot) {
            const QString text = texts.at(slot - 1);
            QVERIFY(store.editAppData(
                "SN", AppDiyImage, QString("picture-%1").arg(slot),
                [slot, text](TikoraAppData& record) {
                    auto* app = dynamic_cast<DiyImageData*>(&record);
                    if (!app || app->imageList.size() < slot)
                        return false;
                    app->imageList[slot - 1].base64 = text;
                    return true;
                },
                TikoraDataManager::heldSize(text)));
        }
        QVERIFY2(timer.elapsed() < 2000, qPrintable(QString("%1 ms for %2 slots").arg(timer.elapsed()).arg(kSlots)));
        QCOMPARE(saved.size(), 0);
    }
    store.saveDataToFile();
    QCOMPARE(saved.size(), 1);
    QCOMPARE(notSaved.size(), 1); // the unreadable file only; every slot was held
    const QStringList names = namedPictures(path, "SN");
    QCOMPARE(names.size(), kSlots);
    for (int slot = 1; slot <= kSlots; ++slot)
        QCOMPARE(names.at(slot - 1), pictureName(QByteArray::fromBase64(texts.at(slot - 1).section(',', 1).toLatin1())));
}

// A change that takes the place of an earlier one of the same keeps the earlier one's place: the
// clock's picture list, then the picture of its slot 3, then the same list again. Made again on
// what the file holds, the list comes first and slot 3 keeps its picture, and the file holds what
// the run showed.
void tst_TikoraData::aReplacedChangeKeepsItsPlace()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    const QList<QByteArray> pictures{"png-bytes-stored-1", "png-bytes-stored-2"};
    const QString path = storeRichClock(dir.path(), &secrets, pictures);
    const QString fresh = dataUrl("png-bytes-of-slot-3");
    const auto listThree = [](TikoraAppData& record) {
        auto* app = dynamic_cast<DiyImageData*>(&record);
        if (!app)
            return false;
        QList<ImageItemData> images;
        for (int slot = 1; slot <= 3; ++slot) {
            ImageItemData image{slot, "", "PNG", true};
            for (const ImageItemData& known : std::as_const(app->imageList)) {
                if (known.index == slot) {
                    image.base64 = known.base64;
                    image.file = known.file;
                }
            }
            images << image;
        }
        app->imageList = images;
        app->imageOrder = {3, 1, 2};
        return true;
    };
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    std::shared_ptr<DiyImageData> shown;
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        QVERIFY(store.editAppData("SN", AppDiyImage, "pictures", listThree, 0));
        QVERIFY(store.editAppData(
            "SN", AppDiyImage, "picture-3",
            [fresh](TikoraAppData& record) {
                auto* app = dynamic_cast<DiyImageData*>(&record);
                if (!app || app->imageList.size() < 3)
                    return false;
                app->imageList[2].base64 = fresh;
                return true;
            },
            TikoraDataManager::heldSize(fresh)));
        QVERIFY(store.editAppData("SN", AppDiyImage, "pictures", listThree, 0));
        shown = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
        QCOMPARE(shown->imageList.at(2).base64, fresh);
    }
    store.saveDataToFile();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(diy->imageList.size(), 3);
    QCOMPARE(diy->imageList.at(2).base64, fresh);
    QCOMPARE(diy->imageOrder, shown->imageOrder);
    // The stored pictures of slots 1 and 2 stay, and slot 3 holds the run's.
    QCOMPARE(namedPictures(path, "SN"), (QStringList{pictureName(pictures.at(0)), pictureName(pictures.at(1)),
                                                     pictureName("png-bytes-of-slot-3")}));
    QCOMPARE(storedApp(storedDevice(path, "SN"), "diyApps", AppDiyImage).value("imageOrder").toArray(),
             (QJsonArray{3, 1, 2}));
}

void tst_TikoraData::damagedCopyNamesStayReadable_data()
{
    QTest::addColumn<QStringList>("planted");
    QTest::addColumn<QString>("firstNumber");
    QTest::newRow("a copy at the last number of 18 digits")
        << QStringList{"data.json.damaged-999999999999999999-20200101_000000"} << "1";
    QTest::newRow("names that do not parse")
        << QStringList{"data.json.damaged-12345678901234567890-20200101_000000", "data.json.damaged-7x-20200101_000000",
                       "data.json.damaged-07-20200101_000000"}
        << "1";
    QTest::newRow("numbered copies before") << QStringList{"data.json.damaged-41-20200101_000000"} << "42";
}

// Damaged copies are numbered within the 18 digits a copy's name is read back with, whatever names
// stand beside them: each start that finds a damaged file keeps its own copy under a name the
// store reads back, and no save is refused for want of a name.
void tst_TikoraData::damagedCopyNamesStayReadable()
{
    QFETCH(QStringList, planted);
    QFETCH(QString, firstNumber);
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    for (const QString& name : std::as_const(planted))
        writeFile(config + "/" + name, "planted");
    const QRegularExpression readable("^data\\.json\\.damaged-[1-9][0-9]{0,17}-\\d{8}_\\d{6}$");
    QStringList made;
    for (int start = 1; start <= 3; ++start) {
        writeFile(config + "/data.json", QByteArray("{\"devices\": [ damaged at start ") + QByteArray::number(start));
        QHash<QString, QString> secrets;
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is damaged: 0 clock entries"));
        store.addDevice("SN");
        store.setAboutData("SN", AboutData("1.1.1.1", "", "SN", "", ""));
        QCOMPARE(notSaved.size(), 0);
        QStringList now = QDir(config).entryList({"data.json.damaged-*"}, QDir::Files);
        for (const QString& name : std::as_const(planted))
            now.removeAll(name);
        for (const QString& name : std::as_const(made))
            now.removeAll(name);
        QCOMPARE(now.size(), 1);
        QVERIFY2(readable.match(now.first()).hasMatch(), qPrintable(now.first()));
        if (start == 1)
            QCOMPARE(now.first().section('-', 1, 1), firstNumber);
        made << now.first();
    }
}

// Two starts that find the file damaged at once never take one name: each copy is made where no
// entry is, the later one under the next number.
void tst_TikoraData::damagedCopiesOfStartsAtOnceDoNotMeet()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/data.json";
    constexpr int kStarts = 8;
    for (int round = 0; round < 20; ++round) {
        for (const QString& name : QDir(dir.path()).entryList({"data.json.damaged-*"}, QDir::Files))
            QVERIFY(QFile::remove(dir.path() + "/" + name));
        QSemaphore ready;
        QSemaphore go;
        QList<QString> names(kStarts);
        std::vector<std::thread> starts;
        for (int i = 0; i < kStarts; ++i) {
            starts.emplace_back([&, i] {
                ready.release();
                go.acquire();
                names[i] = StoreFiles::keepDamagedCopy(path, "20270101_000000", false,
                                                       QByteArray("damaged bytes of start ") + QByteArray::number(i));
            });
        }
        ready.acquire(kStarts);
        go.release(kStarts);
        for (std::thread& start : starts)
            start.join();
        QSet<QByteArray> kept;
        for (int i = 0; i < kStarts; ++i) {
            QVERIFY2(!names.at(i).isEmpty(), "a start kept no copy");
            kept.insert(readFile(dir.path() + "/" + names.at(i)));
        }
        QCOMPARE(kept.size(), kStarts);
        QCOMPARE(QDir(dir.path()).entryList({"data.json.damaged-*"}, QDir::Files).size(), kStarts);
    }
}

// A picture's temporary file is made anew: a link planted at its name is replaced, never written
// through, and the file it points to stays as it was.
void tst_TikoraData::aPictureIsNeverWrittenThroughALink()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/pictures";
    QVERIFY(QDir().mkpath(folder));
    const QString victim = dir.path() + "/victim";
    writeFile(victim, "not the store's");
    const QByteArray bytes("png-bytes-through-a-link");
    const QString name = pictureName(bytes);
    // The temporary names a write of this process may take, each a link to the victim.
    constexpr int kPlanted = 20000;
    for (int n = 1; n <= kPlanted; ++n)
        QVERIFY(QFile::link(victim, QString("%1/%2.%3-%4.part").arg(folder, name).arg(::getpid()).arg(n)));
    QVERIFY(StoreFiles::replaceFile(folder, name, bytes));
    QCOMPARE(readFile(victim), QByteArray("not the store's"));
    QCOMPARE(readFile(folder + "/" + name), bytes);
    QVERIFY(!QFileInfo(folder + "/" + name).isSymLink());
    // The write met one of the links, and took it away rather than follow it.
    QCOMPARE(QDir(folder).entryList(QDir::System | QDir::Files).size(), kPlanted);
}

// Once the file has been read, changes left out by the bound of held changes are held by the
// store alone: a later read of the file is not made then, so the file's older state does not
// go over them.
void tst_TikoraData::aLaterReadDoesNotUndoChangesNotHeld()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    store.addDevice("SN");
    // Saves that cannot write: the pictures folder is a link for a while.
    const QString folder = store.pictureFolder();
    QVERIFY(QFile::rename(folder, folder + ".aside"));
    QVERIFY(QFile::link(folder + ".aside", folder));
    const auto restore = qScopeGuard([&folder] {
        QFile::remove(folder);
        QFile::rename(folder + ".aside", folder);
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock pictures folder is a symbolic link"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Too many clock changes wait to be saved"));
    storePictures(store, "SN", {"png-bytes-of-this-run"});
    // About data larger than the bound of held changes: the store holds it, no held change does.
    const QString large(17 << 20, QChar('x'));
    store.setAboutData("SN", AboutData(large, "", "SN", "", ""));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file is not read again"));
    store.loadDataFromFile();
    QVERIFY(store.getAboutData("SN").ip == large);
}

// The first read of a run is made once, whether the start's read or a save that comes first
// makes it: a start whose read waits behind a save that has read the file does not read it again.
// Which of the two goes first is the threads' to decide in the end; either way one read is told.
void tst_TikoraData::theFileIsReadOnceWhoeverAsksFirst()
{
    for (int round = 0; round < 20; ++round) {
        StoreWithHeldSecretWrite fixture;
        TikoraDataManager& store = fixture.store;
        QSemaphore& entered = fixture.entered;
        QSemaphore& release = fixture.release;
        std::atomic<int> loads{0};
        connect(&store, &TikoraDataManager::dataLoaded, &store, [&loads] { ++loads; }, Qt::DirectConnection);
        // A save made before the start holds the store's save in its secret's write.
        std::thread holder([&store] { store.saveDataToFile(); });
        QVERIFY(entered.tryAcquire(1, 10000));
        // A save waits behind it, then the start's read: the save, let go first, finds the read
        // of the run asked for and makes it. Each is seen asleep in its wait before the next goes.
        std::atomic<qint64> saving{0};
        std::atomic<qint64> starting{0};
        std::thread save([&store, &saving] {
            saving = threadId();
            store.saveDataToFile();
        });
        const bool saveWaits = waitUntilAsleep(saving);
        std::thread start([&store, &starting] {
            starting = threadId();
            store.ensureFileRead();
        });
        const bool startWaits = waitUntilAsleep(starting);
        release.release();
        holder.join();
        start.join();
        save.join();
        QVERIFY2(saveWaits && startWaits, "a thread did not come to wait for the save");
        QCOMPARE(loads.load(), 1);
        QVERIFY(store.deviceExists("OLD"));
    }
}

// Adding a clock does not wait for a save in another thread once the run's read has been made:
// the store reads its file once per run, so a later clock needs no read and no save's turn.
void tst_TikoraData::addingAClockDoesNotWaitForASave()
{
    StoreWithHeldSecretWrite fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    QSemaphore& entered = fixture.entered;
    QSemaphore& release = fixture.release;
    // The first read is made, but the file cannot be read, so every save reads it first; the
    // first that can holds the save in its secret's write.
    {
        UnreadableFile unreadable(path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.ensureFileRead();
    }
    std::thread holder([&store] { store.saveDataToFile(); });
    const auto letGo = qScopeGuard([&] {
        release.release();
        holder.join();
    });
    QVERIFY(entered.tryAcquire(1, 10000));
    QSemaphore added;
    std::thread adder([&] {
        store.addDevice("NEW");
        added.release();
    });
    const bool quick = added.tryAcquire(1, 10000);
    if (!quick)
        release.release();
    adder.join();
    QVERIFY2(quick, "adding a clock waited for the save");
    QVERIFY(store.deviceExists("NEW"));
}

// A change made again after others of its record comes after them, not in the place of the one it
// makes needless: the DIY images switch turned on (a field), the whole record put with it off (as
// the clock reported it), the switch turned on again. Made again on what the file holds once it
// reads, the switch is on in the store and in the file, as the run showed it.
void tst_TikoraData::aChangeMadeAgainComesAfterWhatCameBetween()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    {
        UnreadableFile unreadable(fixture.path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", true}});
        auto reported = store.getAppData("SN", AppDiyImage);
        reported->enabled = false;
        store.updateAppData("SN", reported);
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", true}});
        QVERIFY(store.getAppData("SN", AppDiyImage)->enabled);
    }
    store.saveDataToFile();
    QVERIFY(store.getAppData("SN", AppDiyImage)->enabled);
    QCOMPARE(storedApp(storedDevice(fixture.path, "SN"), "diyApps", AppDiyImage).value("enabled"), QJsonValue(true));
}

// A change that reads the record between two changes of one field keeps the first of them: the
// DIY images switch turned on, an edit that derives the record's link from the switch, the switch
// turned off. Made again on what the file holds once it reads, the link is the one derived from
// the switch on, in the store and in the file, as the run showed it.
void tst_TikoraData::aFieldSetAgainAfterAReadKeepsItsFirstValue()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const auto linkBySwitch = [](TikoraAppData& record) {
        auto* app = dynamic_cast<DiyImageData*>(&record);
        if (!app)
            return false;
        const QString link = app->enabled ? "https://works.example/on" : "https://works.example/off";
        if (app->url == link)
            return false;
        app->url = link;
        return true;
    };
    {
        UnreadableFile unreadable(fixture.path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", true}});
        QVERIFY(store.editAppData("SN", AppDiyImage, "link", linkBySwitch, 64));
        store.updateAppFields("SN", AppDiyImage, QJsonObject{{"enabled", false}});
    }
    const auto shown = std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage));
    QCOMPARE(shown->url, QString("https://works.example/on"));
    QVERIFY(!shown->enabled);
    store.saveDataToFile();
    QCOMPARE(std::dynamic_pointer_cast<DiyImageData>(store.getAppData("SN", AppDiyImage))->url,
             QString("https://works.example/on"));
    const QJsonObject stored = storedApp(storedDevice(fixture.path, "SN"), "diyApps", AppDiyImage);
    QCOMPARE(stored.value("url"), QJsonValue("https://works.example/on"));
    QCOMPARE(stored.value("enabled"), QJsonValue(false));
}

// An edit that sets its part whatever the record holds reads nothing of it: a clock reporting its
// MQTT link again and again while the data file cannot be read holds one such change, so more
// reports than the bound of held changes lose none, and the last one reaches the file.
void tst_TikoraData::aPartReportedAgainAndAgainIsHeldOnce()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    constexpr int kReports = 4200; // past the 4096 changes held for the file
    {
        UnreadableFile unreadable(fixture.path, "io");
        QVERIFY(unreadable.ok);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data file could not be read"));
        store.addDevice("SN");
        for (int report = 1; report <= kReports; ++report) {
            const QString prefix = QString::number(report);
            const auto reported = [prefix](TikoraAppData& record) {
                auto* mqtt = dynamic_cast<DiyMqttData*>(&record);
                if (!mqtt)
                    return false;
                mqtt->prefix = prefix;
                return true;
            };
            QVERIFY(store.editAppData("SN", AppDiyMqtt, "mqtt", reported, 64, TikoraDataManager::EditKind::Sets));
        }
    }
    store.saveDataToFile();
    QVERIFY(!store.unsavedChanges());
    for (const QList<QVariant>& told : std::as_const(notSaved))
        QVERIFY(told.at(0).value<TikoraDataManager::SaveRefusal>() != TikoraDataManager::SaveRefusal::TooManyChanges);
    QCOMPARE(storedApp(storedDevice(fixture.path, "SN"), "diyApps", AppDiyMqtt).value("prefix"),
             QJsonValue(QString::number(kReports)));
}

// A picture is read no further than the size it was weighed with and one byte, which tells whether
// the file holds more: one that grows while the store reads it (by 8 MiB the moment the store's
// first read of it returns) is not taken as the picture weighed, and costs the read one byte more.
// The store reads in a thread of the idle class on the processor of the thread that makes the file
// grow, so the growth comes between the store's reads of it on every run.
void tst_TikoraData::aPictureIsReadNoFurtherThanWeighed()
{
    OneProcessor processor;
    if (!processor.ok())
        QSKIP("the test's threads cannot be kept on one processor here");
    // On a memory file system where there is one: the growth then never waits for a disk.
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/tst_tikoradata-XXXXXX")
                                                                       : QString());
    QVERIFY(dir.isValid());
    QHash<QString, QString> secrets;
    const QByteArray bytes(512 * 1024, 'w');
    {
        TikoraDataManager first(fakeCredentials(&secrets));
        first.initFilePath(dir.path() + "/");
        first.addDevice("SN");
        storePictures(first, "SN", {bytes});
    }
    const QString picture = dir.path() + "/config/pictures/" + pictureName(bytes);
    QCOMPARE(readFile(picture), bytes);
    const int watch = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(picture).constData(), IN_ACCESS) >= 0);
    std::thread grower([watch, picture] {
        alignas(inotify_event) char event[sizeof(inotify_event) + NAME_MAX + 1];
        if (::read(watch, event, sizeof event) <= 0)
            return;
        QFile file(picture);
        if (!file.open(QIODevice::Append))
            return;
        const QByteArray more(1 << 20, 'g');
        for (int i = 0; i < 8; ++i)
            file.write(more);
    });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("A DIY picture of the clock data could not be read"));
    bool idle = false;
    bool loaded = false;
    qint64 read = -1;
    std::thread reader([&] {
        idle = OneProcessor::runAtIdle();
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        const qint64 before = threadReadBytes();
        store.ensureFileRead();
        read = threadReadBytes() - before;
        loaded = store.deviceExists("SN");
    });
    reader.join();
    {
        // Lets the grower go should the store never have read the picture.
        QFile poke(picture);
        if (poke.open(QIODevice::ReadOnly))
            poke.read(1);
    }
    grower.join();
    QVERIFY(idle);
    QVERIFY(loaded);
    QVERIFY2(QFileInfo(picture).size() > bytes.size(), "the picture did not grow");
    QVERIFY2(read >= bytes.size() && read < bytes.size() + (qint64(1) << 20), qPrintable(QString::number(read)));
}

// Whatever the order of the changes made while the data file cannot be read, making the held ones
// again on what the file holds gives what the store showed: random sequences of field, record,
// picture list, picture slot and MQTT changes of two clocks stored at their defaults, each
// compared with what the file holds after the save (read back by a store of its own). A failing
// sequence tells its seed; TIKORA_REPLAY_SEED=<seed> plays that one alone.
void tst_TikoraData::replayedChangesGiveTheLiveStore()
{
    QByteArray stored;
    {
        QTemporaryDir dir;
        QHash<QString, QString> secrets;
        TikoraDataManager earlier(fakeCredentials(&secrets));
        earlier.initFilePath(dir.path() + "/");
        for (const QString sn : {"A", "B", "OTHER"})
            earlier.addDevice(sn);
        earlier.setAboutData("OTHER", AboutData("2.2.2.2", "", "OTHER", "", ""));
        stored = readFile(earlier.getFilePath());
    }
    QVERIFY(stored.contains("\"OTHER\""));
    QList<quint32> seeds;
    bool given = false;
    const quint32 only = qEnvironmentVariable("TIKORA_REPLAY_SEED").toUInt(&given);
    if (given) {
        seeds << only;
    } else {
        const quint32 first = QRandomGenerator::global()->generate();
        for (quint32 i = 0; i < 200; ++i)
            seeds << first + i;
    }
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    const QStringList clocks{"A", "B"};
    for (quint32 seed : std::as_const(seeds)) {
        g_logLines.clear();
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/config"));
        const QString path = dir.path() + "/config/data.json";
        writeFile(path, stored);
        QHash<QString, QString> secrets;
        TikoraDataManager store(fakeCredentials(&secrets));
        store.initFilePath(dir.path() + "/");
        QStringList done;
        QJsonObject shown;
        {
            UnreadableFile unreadable(path, "io");
            QVERIFY(unreadable.ok);
            for (const QString& sn : clocks)
                store.addDevice(sn);
            playRandomChanges(store, seed, &done);
            shown = clocksShown(store, clocks);
        }
        store.saveDataToFile();
        TikoraDataManager reader(fakeCredentials(&secrets));
        reader.initFilePath(dir.path() + "/");
        reader.ensureFileRead();
        const QJsonObject inFile = clocksShown(reader, clocks);
        const QString failure = QString("the sequence of seed %1 (TIKORA_REPLAY_SEED=%1 plays it again):\n  %2\n%3")
                                    .arg(seed)
                                    .arg(done.join("\n  "), firstDifference(shown, inFile));
        if (shown != inFile) {
            std::fprintf(stderr, "%s\n", qPrintable(failure));
            QFAIL(qPrintable(failure));
        }
        QVERIFY2(clocksShown(store, clocks) == shown, qPrintable(failure));
        QVERIFY(reader.deviceExists("OTHER"));
    }
}

// A save whose file would pass the bound a read of it takes is refused, and told as any refused
// save: the previous file stays, so the next start reads it rather than move it aside with every
// clock in it; the change waits, unsaved, and a later save that fits writes it.
void tst_TikoraData::aSaveTooLargeToReadIsRefused()
{
    StoreAfterTwoClocks fixture;
    TikoraDataManager& store = fixture.store;
    const QString& path = fixture.path;
    store.addDevice("SN");
    // Two clocks' about data of 9 MiB each: the first fits, the second would not.
    store.setAboutData("SN", AboutData(QString(9 << 20, QChar('x')), "", "SN", "", ""));
    const QByteArray before = readFile(path);
    QVERIFY(before.size() > (9 << 20));
    QSignalSpy saved(&store, &TikoraDataManager::dataSaved);
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("The clock data is not saved: it would take \\d+ bytes, more "
                                                          "than the 16777216 a read of the file takes; the previous "
                                                          "file stays: .*data\\.json"));
    store.setAboutData("OTHER", AboutData(QString(9 << 20, QChar('y')), "", "OTHER", "", ""));
    QCOMPARE(saved.size(), 0);
    QCOMPARE(notSaved.size(), 1);
    QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(), TikoraDataManager::SaveRefusal::FileTooLarge);
    QCOMPARE(notSaved.first().at(1).toString(), path);
    QVERIFY(readFile(path) == before);
    const auto unsaved = store.unsavedChanges();
    QVERIFY(unsaved);
    QCOMPARE(unsaved->reason, TikoraDataManager::SaveRefusal::FileTooLarge);

    TikoraDataManager next(fakeCredentials(&fixture.secrets));
    next.initFilePath(fixture.dir.path() + "/");
    next.ensureFileRead();
    QCOMPARE(next.getAboutData("SN").ip.size(), 9 << 20);
    QCOMPARE(next.getAboutData("OTHER").ip, QString("2.2.2.2"));
    QCOMPARE(QDir(fixture.dir.path() + "/config").entryList({"data.json.damaged-*"}, QDir::AllEntries | QDir::System),
             QStringList());

    store.setAboutData("SN", AboutData("6.6.6.6", "", "SN", "", ""));
    QCOMPARE(saved.size(), 1);
    QVERIFY(!store.unsavedChanges());
    QCOMPARE(storedDevice(path, "SN").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue("6.6.6.6"));
    QCOMPARE(storedDevice(path, "OTHER").value("settingsData").toObject().value("aboutData").toObject().value("ip"),
             QJsonValue(QString(9 << 20, QChar('y'))));
}

// What a read takes of the data file is bounded by what it reads, not by the size the file told
// when opened: a file that holds more by then (one that grows after the check; here a file of the
// system that tells no size and holds far more than any store) is read to the bound and one byte,
// and moved aside whole as too large to be the store's. The start runs in a child whose memory
// has room for a read to the bound, not for one to the end.
void tst_TikoraData::aReadStopsAtTheBound()
{
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    QVERIFY(QDir().mkpath(config));
    const QString path = config + "/data.json";
    QVERIFY(QFile::link("/proc/self/pagemap", path));
    QFile probe(path);
    QVERIFY(probe.open(QIODevice::ReadOnly));
    QCOMPARE(probe.size(), 0);
    QVERIFY(probe.read(17 << 20).size() > (16 << 20));
    probe.close();

    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {"--bounded-read-child", dir.path()});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    const QByteArray errors = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             "the start did not stop reading at the bound: " + output + errors);
    QVERIFY2(errors.contains("The clock data file is damaged: more than 16777216 bytes, larger than any clock data; it "
                             "is moved aside as "),
             errors.constData());
    QCOMPARE(output.trimmed(), QByteArray("told=1"));
    QVERIFY(!QFileInfo(path).isSymLink() && !QFileInfo::exists(path));
    const QStringList copies = QDir(config).entryList({"data.json.damaged-*"}, QDir::AllEntries | QDir::System);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(QFileInfo(config + "/" + copies.first()).symLinkTarget(), QString("/proc/self/pagemap"));
}

// What the pictures of all clocks take in memory at a read is bounded too: eight clocks, each with
// three pictures of its own within its own bound, have theirs shown up to the bound of all; the
// others are left out with a log line, keep their files by name through the saves, and the user
// is told once.
void tst_TikoraData::picturesTakeBoundedMemoryInAll()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + "/config/pictures";
    QVERIFY(QDir().mkpath(folder));
    QList<QPair<QString, QStringList>> clocks;
    for (int clock = 0; clock < 8; ++clock)
        clocks.append({QString("SN-%1").arg(clock), writePictureFiles(folder, 3, 1000000, char('a' + 3 * clock))});
    const QString path = dir.path() + "/config/data.json";
    writeClocksNamingPictures(path, clocks);

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy setAside(&store, &TikoraDataManager::dataSetAside);
    g_logLines.clear();
    {
        const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
        const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        store.ensureFileRead();
    }
    // About 2.5 MiB each in memory: twelve within the 32 MiB of all clocks.
    int shown = 0;
    for (const auto& [sn, names] : std::as_const(clocks)) {
        auto diy = std::dynamic_pointer_cast<DiyImageData>(store.getAppData(sn, AppDiyImage));
        QVERIFY(diy);
        QCOMPARE(diy->imageList.size(), 3);
        for (int i = 0; i < 3; ++i) {
            const ImageItemData& image = diy->imageList.at(i);
            if (!image.base64.isEmpty())
                ++shown;
            else
                QCOMPARE(image.file, names.at(i));
        }
    }
    QCOMPARE(shown, 12);
    QCOMPARE(linesWith("A DIY picture of the clock data is left out: the pictures of all clocks would take more than "
                       "32 MiB in memory; its file stays"),
             12);
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(setAside.first().at(0).value<TikoraDataManager::SetAside>(), TikoraDataManager::SetAside::PicturesLeftOut);
    QCOMPARE(setAside.first().at(1).toString(), store.pictureFolder());

    store.setAboutData("SN-0", AboutData("4.4.4.4", "", "SN-0", "", ""));
    for (const auto& [sn, names] : std::as_const(clocks)) {
        QCOMPARE(namedPictures(path, sn), names);
        for (const QString& name : names)
            QVERIFY2(QFileInfo::exists(folder + "/" + name), qPrintable(name));
    }
}

void tst_TikoraData::whatIsSetAsideIsTold_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<TikoraDataManager::SetAside>("what");
    QTest::newRow("a damaged file, kept as a copy") << "damaged" << TikoraDataManager::SetAside::DamagedFileKept;
    QTest::newRow("a file too large, moved aside") << "oversized" << TikoraDataManager::SetAside::OversizedFileMoved;
    QTest::newRow("pictures past a clock's bound") << "pictures" << TikoraDataManager::SetAside::PicturesLeftOut;
}

// What the start sets aside of what earlier runs stored is told to the user, not only logged (the
// window shows the notice): a damaged file, kept as a copy beside it; a file too large to be the
// store's, moved aside; pictures left out at a bound of what they take in memory. Each once: a
// later read of the same again tells nothing.
void tst_TikoraData::whatIsSetAsideIsTold()
{
    QFETCH(QString, stored);
    QFETCH(TikoraDataManager::SetAside, what);
    QTemporaryDir dir;
    const QString config = dir.path() + "/config";
    const QString path = config + "/data.json";
    QVERIFY(QDir().mkpath(config + "/pictures"));
    if (stored == "damaged")
        writeFile(path, "{\"devices\": [ damaged");
    else if (stored == "oversized")
        writeSparseFile(path, qint64(20) << 20, '{');
    else
        writeClockNamingPictures(path, writePictureFiles(config + "/pictures", 4, 1000000, 'a'));

    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(dir.path() + "/");
    QSignalSpy setAside(&store, &TikoraDataManager::dataSetAside);
    const QtMessageHandler previous = qInstallMessageHandler(collectLogLine);
    const auto restoreHandler = qScopeGuard([previous] { qInstallMessageHandler(previous); });
    store.ensureFileRead();
    QCOMPARE(setAside.size(), 1);
    QCOMPARE(setAside.first().at(0).value<TikoraDataManager::SetAside>(), what);
    const QString where = setAside.first().at(1).toString();
    if (stored == "pictures") {
        QCOMPARE(where, store.pictureFolder());
    } else {
        QVERIFY2(QRegularExpression("^" + QRegularExpression::escape(config) + "/data\\.json\\.damaged-1-\\d{8}_\\d{6}$")
                     .match(where)
                     .hasMatch(),
                 qPrintable(where));
        QVERIFY(QFileInfo::exists(where));
    }
    if (stored == "damaged")
        writeFile(path, "{\"devices\": [ damaged");
    store.loadDataFromFile();
    QCOMPARE(setAside.size(), 1);
}

// A pictures folder put aside and replaced by a link while a save writes the pictures (the save
// held here in its secret's write, which comes after them): the save is refused and told, and the
// changes stay unsaved, to be told at quit, rather than a file written that names pictures the
// next start does not find. Once the folder is the real one again, the next save writes them and
// the next run reads the picture back.
void tst_TikoraData::aFolderSwappedDuringTheSaveKeepsTheChanges()
{
    StoreWithHeldSecretWrite fixture("SN/");
    TikoraDataManager& store = fixture.store;
    store.addDevice("SN");
    QSignalSpy notSaved(&store, &TikoraDataManager::dataNotSaved);
    const QByteArray bytes("png-bytes-of-the-held-save");
    // From a thread other than the store's, whose own saves are queued behind this one.
    std::thread holder([&] {
        auto weibo = make<SocialData>(AppWeibo);
        weibo->token = "token-of-this-run";
        store.updateAppData("SN", weibo);
        storePictures(store, "SN", {bytes});
        store.saveDataToFile();
    });
    auto letGo = qScopeGuard([&] {
        fixture.release.release();
        holder.join();
    });
    QVERIFY(fixture.entered.tryAcquire(1, 10000));
    const QString folder = store.pictureFolder();
    QVERIFY(QFileInfo::exists(folder + "/" + pictureName(bytes)));
    const QString elsewhere = fixture.dir.path() + "/elsewhere";
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QFile::rename(folder, folder + ".aside"));
    QVERIFY(QFile::link(elsewhere, folder));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("The clock pictures folder is a symbolic link and is not written through"));
    letGo.dismiss();
    fixture.release.release();
    holder.join();

    QCOMPARE(notSaved.size(), 1);
    QCOMPARE(notSaved.first().at(0).value<TikoraDataManager::SaveRefusal>(),
             TikoraDataManager::SaveRefusal::PicturesFolderLink);
    QVERIFY(storedDevice(fixture.path, "SN").isEmpty());
    auto unsaved = store.unsavedChanges();
    QVERIFY(unsaved);
    QCOMPARE(unsaved->reason, TikoraDataManager::SaveRefusal::PicturesFolderLink);
    // The saves queued behind it are refused as well, and the changes still wait.
    QCoreApplication::processEvents();
    QVERIFY(store.unsavedChanges());

    QVERIFY(QFile::remove(folder));
    QVERIFY(QFile::rename(folder + ".aside", folder));
    store.saveDataToFile();
    QVERIFY(!store.unsavedChanges());
    TikoraDataManager next(fakeCredentials(&fixture.secrets));
    next.initFilePath(fixture.dir.path() + "/");
    next.ensureFileRead();
    auto diy = std::dynamic_pointer_cast<DiyImageData>(next.getAppData("SN", AppDiyImage));
    QVERIFY(diy);
    QCOMPARE(diy->imageList.size(), 1);
    QVERIFY(diy->imageList.at(0).base64 == dataUrl(bytes));
}

// A change that makes a held one needless while a save is held after taking its copy of the store
// (here in its secret's write) stays held when that save ends, though the save wrote the one it
// made needless: a read of the file then makes it again, and the newer value stays.
void tst_TikoraData::aChangeMadeDuringASaveSurvivesTheNextRead()
{
    StoreWithHeldSecretWrite fixture("SN/");
    TikoraDataManager& store = fixture.store;
    store.addDevice("SN");
    std::thread holder([&] {
        auto weibo = make<SocialData>(AppWeibo);
        weibo->token = "token-of-this-run";
        store.updateAppData("SN", weibo);
        GeneralSettingsData settings;
        settings.volume = 2;
        store.setGeneralSettings("SN", settings);
        store.saveDataToFile();
    });
    auto letGo = qScopeGuard([&] {
        fixture.release.release();
        holder.join();
    });
    QVERIFY(fixture.entered.tryAcquire(1, 10000));
    std::thread changer([&store] {
        GeneralSettingsData settings;
        settings.volume = 5;
        store.setGeneralSettings("SN", settings);
    });
    changer.join();
    letGo.dismiss();
    fixture.release.release();
    holder.join();
    const auto volume = [&fixture] {
        return storedDevice(fixture.path, "SN").value("settingsData").toObject().value("generalSettings").toObject().value(
            "volume");
    };
    QCOMPARE(volume(), QJsonValue(2));
    store.loadDataFromFile();
    QCOMPARE(store.getGeneralSettings("SN").volume, 5);
    // The saves the changes queued write it.
    QTRY_COMPARE(volume(), QJsonValue(5));
}

void tst_TikoraData::controllerModes()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    QVERIFY(controller.isRunning());
    controller.addDevice("SN");

    // Synchronously the signal comes before the call returns, with the same list.
    QList<AppPtr> announced;
    auto connection = connect(&controller, &TikoraDataManagerController::appDataByCategoryReceived, this,
                              [&](const QString&, TikoraAppCategory, const QList<AppPtr>& list) { announced = list; });
    const QList<AppPtr> returned = controller.getAppDataByCategory("SN", CategorySchedule);
    QCOMPARE(returned.size(), 6);
    QCOMPARE(announced.size(), 6);
    QCOMPARE(announced.first()->toJson(), returned.first()->toJson());
    disconnect(connection);

    // Asynchronously an empty answer at once, the real one by signal.
    controller.setAboutData("SN", AboutData("9.9.9.9", "", "SN", "", ""));
    QSignalSpy about(&controller, &TikoraDataManagerController::aboutDataReceived);
    QCOMPARE(controller.getAboutData("SN", true).ip, QString());
    QTRY_COMPARE(about.size(), 1);
    QCOMPARE(about.first().at(1).value<AboutData>().ip, QString("9.9.9.9"));

    // A queued update carries the record as it was at the call.
    auto weibo = make<SocialData>(AppWeibo);
    weibo->userId = "at-call";
    QSignalSpy changed(&controller, &TikoraDataManagerController::appDataChanged);
    controller.updateAppData("SN", weibo, true);
    weibo->userId = "later";
    QTRY_COMPARE(changed.size(), 1);
    QCOMPARE(std::dynamic_pointer_cast<SocialData>(controller.getAppData("SN", AppWeibo))->userId, QString("at-call"));

    // saveDataToFile() queues; saveDataToFile(false) saves before it returns.
    QSignalSpy saved(&controller, &TikoraDataManagerController::dataSaved);
    QTRY_VERIFY(saved.size() >= 1 || QFile::exists(dir.path() + "/config/data.json"));
    saved.clear();
    QFile::remove(dir.path() + "/config/data.json");
    controller.saveDataToFile(false);
    QVERIFY(QFile::exists(dir.path() + "/config/data.json"));
}

void tst_TikoraData::controllerStopQueuesCalls()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    controller.addDevice("SN");
    controller.stop();
    QVERIFY(!controller.isRunning());
    controller.stop();
    QVERIFY(!controller.isRunning());
    QSignalSpy settingsChanged(&controller, &TikoraDataManagerController::settingsChanged);
    GeneralSettingsData settings;
    settings.volume = 7;
    controller.setGeneralSettings("SN", settings, true);
    QCoreApplication::processEvents();
    QTest::qWait(50);
    QCOMPARE(controller.getGeneralSettings("SN").volume, 3);
    QCOMPARE(settingsChanged.size(), 0);
    controller.start();
    QVERIFY(controller.isRunning());
    QTRY_COMPARE(settingsChanged.size(), 1);
    QCOMPARE(controller.getGeneralSettings("SN").volume, 7);
}

void tst_TikoraData::racingUpdatesLeaveParsableFiles()
{
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    controller.addDevice("SN");
    const QString path = dir.path() + "/config/data.json";
    int badFiles = 0;
    int checks = 0;
    connect(&controller, &TikoraDataManagerController::dataSaved, this, [&](const QString& filePath) {
        ++checks;
        const QJsonDocument document = QJsonDocument::fromJson(readFile(filePath));
        if (!document.isObject() || document.object().value("devices").toArray().isEmpty())
            ++badFiles;
    });
    // Queued edits in the worker, synchronous reads and saves from here, at the same time.
    for (int i = 0; i < 60; ++i) {
        auto weibo = make<SocialData>(AppWeibo);
        weibo->userId = QString::number(i);
        weibo->token = QStringLiteral("token-%1").arg(i);
        controller.updateAppData("SN", weibo, true);
        QList<AppPtr> list;
        for (auto& app : controller.getAppDataByCategory("SN", CategorySocial)) {
            app->index = (app->index + 1) % 9;
            if (app->type != AppWeibo)
                list << app;
        }
        controller.updateAppDataByCategory("SN", list, CategorySocial, true);
        if (i % 10 == 0)
            controller.saveDataToFile(false);
        QVERIFY(controller.getAppData("SN", AppWeibo));
    }
    QTRY_VERIFY(std::dynamic_pointer_cast<SocialData>(controller.getAppData("SN", AppWeibo))->userId == "59");
    QTRY_VERIFY(QJsonDocument::fromJson(readFile(path)).toJson().contains("\"59\""));
    QVERIFY(checks > 0);
    QCOMPARE(badFiles, 0);
    QVERIFY(!readFile(path).contains("token-"));
}

void tst_TikoraData::quitRunsQueuedWrites()
{
    // The controller's last act at aboutToQuit: the queued calls, a save, the store deleted in its
    // own thread. The worker is held back by a stop so that the calls are still queued.
    QTemporaryDir dir;
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    controller.addDevice("SN");
    controller.stop();
    auto weibo = make<SocialData>(AppWeibo);
    weibo->userId = "written-at-quit";
    controller.updateAppData("SN", weibo, true);
    QVERIFY(!QFile::exists(dir.path() + "/config/data.json"));
    QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit", Qt::DirectConnection);
    QVERIFY(readFile(dir.path() + "/config/data.json").contains("written-at-quit"));
    // The store went with its thread; calls after it do nothing.
    QVERIFY(!controller.getAppData("SN", AppWeibo));
    QVERIFY(!controller.isRunning());
}

// At quit the controller asks whether its worker runs before it queues the last save: a worker
// that runs that save and the store's deletion, and ends, before the controller looks again is not
// started once more, to wait for good; the quit returns at once with the save made. The quit runs
// in a thread of the idle class on the worker's processor, so the worker does each thing the moment
// it is queued, on every run.
void tst_TikoraData::quitReturnsOnceTheWorkerHasEnded()
{
    OneProcessor processor;
    if (!processor.ok())
        QSKIP("the test's threads cannot be kept on one processor here");
    // On a memory file system where there is one: the save then never waits for a disk.
    QTemporaryDir dir(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/tst_tikoradata-XXXXXX")
                                                                       : QString());
    QVERIFY(dir.isValid());
    QHash<QString, QString> secrets;
    TikoraDataManagerController controller(dir.path() + "/", fakeCredentials(&secrets));
    QSignalSpy saved(&controller, &TikoraDataManagerController::dataSaved);
    controller.addDevice("SN");
    controller.setAboutData("SN", AboutData("3.3.3.3", "", "SN", "", ""));
    QTRY_VERIFY(saved.size() >= 1);
    bool idle = false;
    qint64 took = -1;
    std::thread quitter([&] {
        idle = OneProcessor::runAtIdle();
        QElapsedTimer timer;
        timer.start();
        controller.shutdown();
        took = timer.elapsed();
    });
    quitter.join();
    QVERIFY(idle);
    QVERIFY2(took >= 0 && took < 5000, qPrintable(QString::number(took)));
    QVERIFY(!controller.isRunning());
    QVERIFY(readFile(dir.path() + "/config/data.json").contains("3.3.3.3"));
}

void tst_TikoraData::realCredentialStore()
{
    const QString session = QStandardPaths::findExecutable("dbus-run-session");
    const QString keyring = QStandardPaths::findExecutable("gnome-keyring-daemon");
    if (session.isEmpty() || keyring.isEmpty())
        QSKIP("dbus-run-session or gnome-keyring-daemon is not installed");
    QTemporaryDir home;
    QDir(home.path()).mkpath("run");
    QFile::setPermissions(home.path() + "/run", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("XDG_RUNTIME_DIR", home.path() + "/run");
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    child.setProcessEnvironment(env);
    child.start(session, {"--", "sh", "-c",
                          "printf 'tavelo-test' | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1 || exit 77; "
                          "exec \"$0\" --credential-child",
                          QCoreApplication::applicationFilePath()});
    QVERIFY(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    if (child.exitCode() == 77)
        QSKIP("the keyring daemon could not start");
    QVERIFY2(child.exitCode() == 0, output + child.readAllStandardError());
    QCOMPARE(output.trimmed(), QByteArray("written read removed"));
}

// Run under its own session bus with a keyring: a secret through the system backend and back.
static int credentialChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TikoraCredentialStore store;
    if (!store.write("SN-REAL", AppWeibo, "token", "real-secret") || store.inMemoryOnly())
        return 1;
    std::printf("written ");
    if (store.read("SN-REAL", AppWeibo, "token") != "real-secret" || store.inMemoryOnly())
        return 2;
    std::printf("read ");
    store.remove("SN-REAL", AppWeibo, "token");
    if (!store.read("SN-REAL", AppWeibo, "token").isEmpty() || store.inMemoryOnly())
        return 3;
    std::printf("removed\n");
    return 0;
}

// A start over the data folder argv[2] in memory bounded to a little more than the program
// takes: room for a read of the data file to its bound, not for one to the end of a file that
// holds far more. Prints "told=<n>", the notices of what the start set aside.
static int boundedReadChild(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[2]);
    qint64 data = 0;
    for (const QByteArray& line : readFile("/proc/self/status").split('\n')) {
        if (line.startsWith("VmData:"))
            data = line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
    }
    struct rlimit limit = {};
    if (data <= 0 || ::getrlimit(RLIMIT_DATA, &limit) != 0)
        return 2;
    limit.rlim_cur = rlim_t(data + (qint64(256) << 20));
    if (::setrlimit(RLIMIT_DATA, &limit) != 0)
        return 2;
    QHash<QString, QString> secrets;
    TikoraDataManager store(fakeCredentials(&secrets));
    store.initFilePath(folder + "/");
    int told = 0;
    QObject::connect(&store, &TikoraDataManager::dataSetAside, [&told] { ++told; });
    store.ensureFileRead();
    std::printf("told=%d\n", told);
    return 0;
}

int main(int argc, char** argv)
{
    if (argc > 1 && qstrcmp(argv[1], "--credential-child") == 0)
        return credentialChild(1, argv);
    if (argc > 2 && qstrcmp(argv[1], "--bounded-read-child") == 0)
        return boundedReadChild(1, argv);
    QCoreApplication app(argc, argv);
    tst_TikoraData test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tikoradata.moc"
