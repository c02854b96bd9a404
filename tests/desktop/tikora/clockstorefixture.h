#pragma once

// What the tests of the desk clock store share: fake credential stores, files made unreadable,
// the stored clocks of an earlier run, random changes, and readers of the data file.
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

inline void collectLogLine(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_logLines << message;
}

inline QJsonObject obj(const char* json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

template<typename T>
inline std::shared_ptr<T> make(int type)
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

inline std::shared_ptr<TikoraCredentialStore> fakeCredentials(QHash<QString, QString>* entries, bool* unavailable = nullptr)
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


inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// A record with a value in every field of its JSON form that differs from the factory's.
inline AppPtr filledRecord(TikoraAppType type)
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
inline QString pictureName(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()) + ".png";
}

inline QString dataUrl(const QByteArray& bytes)
{
    return "data:image/png;base64," + QString::fromLatin1(bytes.toBase64());
}

// Gives the clock's DIY images app these pictures, with the indexes 1, 2, ...
// The bytes the calling thread has read so far, by the kernel's count.
inline qint64 threadReadBytes()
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

inline void storePictures(TikoraDataManager& store, const QString& sn, const QList<QByteArray>& pictures)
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
inline QString storeTwoClocks(const QString& folder, QHash<QString, QString>* secrets, const QList<QByteArray>& pictures)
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
inline QJsonObject storedDevice(const QString& path, const QString& sn)
{
    for (const QJsonValue& device : QJsonDocument::fromJson(readFile(path)).object().value("devices").toArray()) {
        if (device.toObject().value("devSn").toString() == sn)
            return device.toObject();
    }
    return {};
}

// The stored clocks of an earlier run for the table of changes: "SN" with its about data, a DIY
// images record with a URL and these pictures, an MQTT record and a Weibo record; and "OTHER".
inline QString storeRichClock(const QString& folder, QHash<QString, QString>* secrets, const QList<QByteArray>& pictures)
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
inline QJsonObject storedApp(const QJsonObject& device, const char* category, int type)
{
    for (const QJsonValue& app : device.value("appData").toObject().value(QLatin1String(category)).toArray()) {
        if (app.toObject().value("type").toInt() == type)
            return app.toObject();
    }
    return {};
}

// The clock's report of its pictures as the sync stores it: the listed slots keep the pictures
// the record knows for them.
inline bool listPictures(TikoraAppData& record)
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
inline qint64 residentBytes()
{
    QFile statm("/proc/self/statm");
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLongLong() * ::sysconf(_SC_PAGESIZE) : -1;
}

// The bytes the process has read from files so far.
inline qint64 bytesRead()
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
inline void writeSparseFile(const QString& path, qint64 size, char first = '\0')
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(&first, 1) == 1);
    QVERIFY(file.resize(size));
}

// A data file of one clock "OLD" of an earlier version, its Weibo token still in clear text: the
// first save moves it to the credential store.
inline void writeClockWithClearSecret(const QString& path)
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
inline void writeClocksNamingPictures(const QString& path, const QList<QPair<QString, QStringList>>& clocks)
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
inline void writeClockNamingPictures(const QString& path, const QStringList& files)
{
    writeClocksNamingPictures(path, {{"SN", files}});
}

// Picture files of size bytes in folder, each of its own content; their names.
inline QStringList writePictureFiles(const QString& folder, int count, qint64 size, char first)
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
inline qint64 threadId()
{
    return qint64(::syscall(SYS_gettid));
}

// Waits until the thread of that id sleeps (blocked on a lock, here); false after 10 s.
inline bool waitUntilAsleep(const std::atomic<qint64>& id)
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
inline QString randomPicture(QRandomGenerator& random)
{
    return dataUrl(QByteArray("png-bytes-of-picture-") + QByteArray::number(random.bounded(4)));
}

// One random sequence of changes of the clocks "A" and "B" while the data file cannot be read:
// fields set as the editors set them, whole records put as the clock reports them, the clock's
// picture lists (a slot listed keeps the picture the record knows for it) and pictures of slots
// as they arrive, and the clock's MQTT settings. What each change was goes to done.
inline void playRandomChanges(TikoraDataManager& store, quint32 seed, QStringList* done)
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
inline QJsonObject clocksShown(TikoraDataManager& store, const QStringList& clocks)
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
inline QString firstDifference(const QJsonObject& a, const QJsonObject& b)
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

inline int linesWith(const QString& text)
{
    int count = 0;
    for (const QString& line : std::as_const(g_logLines))
        count += line.contains(text);
    return count;
}

} // namespace
