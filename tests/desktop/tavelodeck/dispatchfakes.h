/*
 * Lets tests run key dispatch without a deck, plug-ins or the user's own profiles: fakes take the
 * place of the dispatch ports, and helpers build a device with stored pages. Fakes constructed on
 * one CallLog write to the same list, so a joined string shows the order of calls across them.
 * What does not fit a line is kept in a fake's public fields, and other public fields are set by
 * the test to choose its answers. The helpers act on process-wide stores and build on each other:
 * the temporary home first, then a device with its profile, then actions on the page ids that
 * returned.
 */
#pragma once

#include "../../common/loopbackservices.h"
#include "devicemanager.h"
#include "dispatchports.h"
#include "itembeanprofile.h"
#include "neighbours/pluginactionparameter.h"
#include "pluginupdates.h"
#include "profilemanager.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

// Every call a fake receives, as one line of text, in order.
struct CallLog
{
    QStringList lines;
    void add(const QString& line) { lines.append(line); }
    QString joined() const { return lines.join(QLatin1Char(';')); }
    void clear() { lines.clear(); }
};

// Any status other than pressed reads as "up", so the log cannot tell a release from some third
// status.
inline QString statusText(const DeckKeyEvent& e)
{
    return e.status == KEY_STATUS_PRESSED ? QStringLiteral("down") : QStringLiteral("up");
}

class FakeActionEngine : public DispatchActionEngine
{
public:
    explicit FakeActionEngine(CallLog& log) : m_log(log) {}
    void triggerAction(const QString& action, const QJsonObject& record, int, const QString&,
                       const DeckKeyEvent& event) override
    {
        // Only the part after the last dot is logged: a press of "com.example.open" gives "engine
        // open down". Actions that differ only before that dot look alike here.
        m_log.add(QStringLiteral("engine %1 %2").arg(action.section(QLatin1Char('.'), -1), statusText(event)));
        // Overwritten by each trigger, so it holds the record of the latest one only.
        lastRecord = record;
    }
    // Kept out of the log, so a profile change does not alter the joined text a test compares.
    void profileChanged(const QString& sn) override { profileChanges.append(sn); }
    QJsonObject lastRecord;
    QStringList profileChanges;

private:
    // Held by reference: the log has to outlive the fake, and clearing it clears what the other
    // fakes on it have written.
    CallLog& m_log;
};

class FakePluginHost : public DispatchPluginHost
{
public:
    explicit FakePluginHost(CallLog& log) : m_log(log) {}
    bool containsScriptPlugin(const QString& id) const override { return scripts.contains(id); }
    // Looked up apart from scripts: an id placed only in stoppedScripts is stopped yet not
    // contained, so a test of a known but stopped plug-in enters it in both sets.
    bool isStoppedScriptPlugin(const QString& id) const override { return stoppedScripts.contains(id); }
    void scriptKeyEvent(QSharedPointer<ItemBeanProfile>, const DeckKeyEvent& e) override
    {
        m_log.add(QStringLiteral("script key %1").arg(statusText(e)));
    }
    void scriptActionRun(QSharedPointer<ItemBeanProfile>) override { m_log.add(QStringLiteral("script run")); }
    bool containsNativePlugin(const QString& id) const override { return natives.contains(id); }
    void nativeKeyEvent(QSharedPointer<ItemBeanProfile>, const DeckKeyEvent& e, int) override
    {
        m_log.add(QStringLiteral("native key %1").arg(statusText(e)));
    }
    // This overload logs the key and the one above logs the direction, so the line also tells
    // which of the two was called.
    void nativeKeyEvent(const PluginKeyEventRequest& r) override
    {
        m_log.add(QStringLiteral("native request %1").arg(r.ref.key));
    }
    void proxyKeyEvent(QSharedPointer<ItemBeanProfile>, const DeckKeyEvent&) override { m_log.add("proxy key"); }
    void proxyActionRun(QSharedPointer<ItemBeanProfile>, const DeckKeyEvent&) override { m_log.add("proxy run"); }
    // Reads the item at once, so it must not be null. The call shows in activated, not in the log.
    void activateInCurrentPage(QSharedPointer<ItemBeanProfile> item) override { activated.append(item->m_actionId); }
    bool hasValidLayoutInCurPage(const QString&, bool) override { return validLayout; }
    void loadCurrentPageLayout(const DispatchPage&, bool) override {}
    QJsonObject encoderLayoutJson(QSharedPointer<ItemBeanProfile>, const QString&) override { return {}; }
    void clearActions(const QHash<QString, QList<QJsonObject>>&) override {}

    QSet<QString> scripts;
    QSet<QString> stoppedScripts;
    QSet<QString> natives;
    QStringList activated;
    // Whether the page's knobs have a layout for the status screen's knob page.
    bool validLayout = false;

private:
    CallLog& m_log;
};

class FakePopKeys : public DispatchPopKeys
{
public:
    explicit FakePopKeys(CallLog& log) : m_log(log) {}
    void handlePhysicalEvent(QSharedPointer<ItemBeanProfile>, const DeckKeyEvent& e) override
    {
        m_log.add(QStringLiteral("pop %1").arg(statusText(e)));
    }
    // Leaves no line in the log. The test sets consumeKnobs to decide whether the event counts as
    // handled here.
    bool handleTurnletKnobEvent(QSharedPointer<ItemBeanProfile>, const DeckKeyEvent&) override { return consumeKnobs; }
    bool consumeKnobs = false;

private:
    CallLog& m_log;
};

// The device I/O half: records what would be queued or submitted.
class FakeDeckLink : public DispatchDeckLink
{
public:
    explicit FakeDeckLink(CallLog& log) : m_log(log) {}
    bool isRunning(const QString& sn) override { return running.contains(sn); }
    // Shares its line format with sendPackageToDeck: command 0 and protocol 5 give "send 0/5" from
    // both. The entry in sent tells them apart, with a path and no archive here, an archive and no
    // path there. The command is in the log only.
    void sendDataToDeck(quint8 command, quint8 protocol, const QString& path, const QString& key,
                        const QString& sn) override
    {
        m_log.add(QStringLiteral("send %1/%2").arg(command).arg(protocol));
        sent.append({protocol, path, key, sn, {}});
    }
    void sendPackageToDeck(quint8 command, quint8 protocol, const QByteArray& archive, const QString& key,
                           const QString& sn) override
    {
        m_log.add(QStringLiteral("send %1/%2").arg(command).arg(protocol));
        sent.append({protocol, QString(), key, sn, archive});
    }
    void submitProfilePackage(const QString& sn, const DispatchItems& items, ProfilePackageJobKind kind,
                              const QString& key, int messageType) override
    {
        // The package is read from the items as they are now, as the window's own submission does.
        Submitted entry{sn, int(items.size()), int(kind), key, messageType};
        for (const QSharedPointer<ItemBeanProfile>& item : items) {
            // Null items are passed over here but still count in items.size(). Should two items
            // have this key, the later one wins; with none, page stays empty and statusMode stays
            // -1.
            if (item && item->getKey() == QLatin1String("3_2")) {
                entry.page = item->m_pageUuid;
                entry.statusMode = item->getSmallWindowMode();
            }
        }
        submitted.append(entry);
        // Only full-page jobs take a number, and the counter is shared by the decks: the first
        // request, for deck A, gets 101, and the next, for deck B, gets 102. Other kinds leave the
        // deck's number as it was.
        if (numberPageRequests && kind == ProfilePackageJobKind::FullPage)
            latest.insert(sn, ++pageRequests);
    }
    // A deck without an entry answers 0. With numbering off, a test can put the number it wants
    // into latest itself.
    quint64 latestPageRequest(const QString& sn) const override { return latest.value(sn); }
    // Looks at the real disk, so a test that wants a package accepted has to write at least one
    // byte to the path first.
    bool acceptProfileZipResult(const QString&, const QString& path) override
    {
        return !path.isEmpty() && QFileInfo(path).isFile() && QFileInfo(path).size() > 0;
    }
    void sendSmallWindowData(const QString& sn) override { smallWindow.append(sn); }
    QString reportedSolutionCode(const QString& sn) const override { return codes.value(sn); }
    // The serial is not looked at: one entry in codes makes this true for whichever deck is asked,
    // while reportedSolutionCode still answers per serial.
    bool deckReported(const QString&) const override { return !codes.isEmpty(); }
    void holdPageUntilReported(const QString& sn) override { held.append(sn); }

    struct Sent { int protocol; QString path; QString key; QString sn; QByteArray archive; };
    struct Submitted
    {
        QString sn;
        int count;
        int kind;
        QString key;
        int messageType;
        QString page;         // the page of its status key ("3_2"), when it packs one
        int statusMode = -1;  // the mode that status key is packed with
    };
    QSet<QString> running;
    QStringList held;  // decks whose page waits for their report
    QList<Sent> sent;
    QList<Submitted> submitted;
    QHash<QString, quint64> latest;
    // As the window's own submission: each page request gets the next number.
    bool numberPageRequests = false;
    quint64 pageRequests = 100;
    QHash<QString, QString> codes;
    QStringList smallWindow;

private:
    CallLog& m_log;
};

class FakeProfilePanel : public DispatchProfileList
{
public:
    void addProfile(const ProfileInfo&, bool) override {}
    void addProfiles(const QList<ProfileInfo>&) override {}
    void renameProfile(const QString&, const QString&, const QString&) override {}
    void removeProfile(const QString&, const QList<QString>&) override {}
    void updateProfiles(const QString&) override {}
    // Selection by name is recorded; selection by index leaves no trace.
    void setCurrent(const QString& name) override { selected.append(name); }
    void setCurrentIndex(int) override {}
    int profileCount() const override { return 1; }
    QStringList selected;
};

// A catalogue that knows the plug-in folder of every action.
class FakeCatalogue : public PluginActionTree
{
public:
    // An action mapped to an empty folder is still contained, although pluginPath then answers the
    // same empty string as for an unknown one.
    bool containsAction(const QString& id) const override { return folders.contains(id); }
    QString pluginPath(const QString& id) const override { return folders.value(id); }
    QHash<QString, QString> folders;
};

// Points the process-wide stores at a temporary home before anything asks them.
// deviceTypes, when given, becomes the device-type file (the key grids and status keys of the
// device types); without it no type is listed.
inline void useTemporaryHome(const QTemporaryDir& home, const QByteArray& deviceTypes = QByteArray())
{
    // These variables hold for the whole process and are not put back, so the temporary directory
    // has to live as long as anything still uses the stores.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    // The service addresses on this machine: nothing here looks up the product's hosts.
    if (!loopbackservices::pointAtLoopback(home.path() + QStringLiteral("/.config")))
        qWarning() << "Cannot write the service addresses below" << home.path();
    // In test mode Qt on Linux takes its writable data and config folders from .qttest below HOME
    // and passes over the XDG variables, so without the HOME set above they would land in the
    // user's real home.
    QStandardPaths::setTestModeEnabled(true);
    const QString config = home.path() + QStringLiteral("/config/");
    QDir().mkpath(config);
    QFile devices(config + QStringLiteral("device_source.json"));
    if (devices.open(QIODevice::WriteOnly))
        devices.write(R"({"Devices":[]})");
    // Closing writes the buffered bytes out ahead of init() below. The type file needs no such
    // call, since its destructor closes it at the end of its block.
    devices.close();
    if (!deviceTypes.isEmpty()) {
        QFile types(config + QStringLiteral("device_type_source.json"));
        if (types.open(QIODevice::WriteOnly))
            types.write(deviceTypes);
    }
    // The folder has to be given before init(), which would otherwise run without it.
    DeviceManager::setInstanceConfigFolder(config);
    DeviceManager::instance().init();
}

// A device with one profile of the given number of pages; returns the page ids in order.
inline QStringList addDeviceWithProfile(const QString& sn, const QString& model, const QString& profile, int pages)
{
    DeviceManager::instance().addDeviceIfNotExists(model, QStringLiteral("Deck"), model, sn, QString());
    ProfileManager* store = ProfileManager::instance();
    QDir().mkpath(store->profilesV2Path());
    store->createProfile(sn, profile, QPixmap(), QString());
    // Starts at 1 because the new profile already has its first page: pages = 3 adds two, and 0 or
    // 1 adds none.
    for (int i = 1; i < pages; ++i)
        store->addNewPage(sn, profile, QJsonObject());
    // Takes the profile first and the serial second, the reverse of the ProfileManager calls
    // around it. Both are strings, so the compiler does not notice a swap.
    DeviceManager::instance().setCurrentProfile(profile, sn);
    QStringList ids;
    // The ids are read back from the store, so the list has as many entries as the store really
    // holds, whatever number was asked for.
    for (int i = 0; i < store->profilePageSize(sn, profile); ++i)
        ids.append(store->getPageUuid(sn, profile, i));
    store->setCurrentPage(sn, profile, 0);
    return ids;
}

inline void storeAction(const QString& sn, const QString& profile, const QString& page, const QString& key,
                        const QJsonObject& record)
{
    // The page is an id as addDeviceWithProfile returns it, not an index. The controller is fixed
    // to "Keypad", so this helper does not store actions for other controllers.
    ProfileManager::instance()->updateActions(sn, profile, page,
                                              {ProfileActionUpdate{key, QStringLiteral("Keypad"), record}});
}

inline QJsonObject actionRecord(const QString& action, const QString& actionId, const QJsonObject& param = {})
{
    // ViewParam holds a single view with an empty title, so a test that needs a title or several
    // views has to change the record before storing it.
    return QJsonObject{{QStringLiteral("Action"), action}, {QStringLiteral("ActionID"), actionId},
                       {QStringLiteral("ActionParam"), param},
                       {QStringLiteral("ViewParam"), QJsonArray{QJsonObject{{QStringLiteral("Text"), QString()}}}}};
}
