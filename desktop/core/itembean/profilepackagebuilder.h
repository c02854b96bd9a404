#pragma once

#include "profileresourceleaseregistry.h"

#include <QByteArray>
#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>

// One page of one deck; profiles are told apart by name within a deck.
struct ProfilePageIdentity
{
    QString deviceSn;
    QString profileName;
    QString pageId;

    bool operator==(const ProfilePageIdentity& o) const
    {
        return deviceSn == o.deviceSn && profileName == o.profileName && pageId == o.pageId;
    }
    bool operator!=(const ProfilePageIdentity& o) const { return !(*this == o); }
};

// Revision counters of pages, by which stale page packages are told apart. Counters only grow;
// a page never advanced has revision 0. Any thread.
class ProfilePageRevisionTracker
{
public:
    // deviceSn, U+001F, profileName, U+001F, pageId.
    static QString pageKey(const ProfilePageIdentity& identity);

    quint64 current(const ProfilePageIdentity& identity) const;
    // Advances the page's revision and returns the new one (1 the first time).
    quint64 touch(const ProfilePageIdentity& identity);
    // Advances the revision of every page, known or not.
    void touchAll();
    bool isCurrent(const ProfilePageIdentity& identity, quint64 revision) const;

private:
    mutable QMutex m_mutex;
    QHash<QString, quint64> m_revisions;
    quint64 m_base = 0;  // added to every page's own count
};

// One image file of a page package, as the builder is to write it.
struct ProfilePackageIconSnapshot
{
    enum Kind { CopyFile = 0, EncodeImage = 1, WriteBytes = 2 };

    int kind = WriteBytes;
    QString key;                // manifest key the image belongs to
    QString archivePath;        // "Images/<uuid>.<ext>", also the manifest's "Icon"
    QString sourcePath;         // CopyFile
    QImage image;               // EncodeImage
    QByteArray bytes;           // WriteBytes
    QJsonObject fallbackEntry;  // the key's entry without this image, used when it cannot be written
    bool scaleToKeySize = false;
    std::shared_ptr<ProfileResourceLease> lease;  // CopyFile: keeps the source until the build is done
};

// Everything a page package needs, captured on the GUI thread; holds no model, so the models may
// change or go while the package is built. Copies share pixel data, bytes and leases.
struct ProfilePackageSnapshot
{
    ProfilePageIdentity identity;
    quint64 revision = 0;
    // Where a built archive is kept for sending again (empty: not kept), and the revision of the
    // page's content the snapshot was taken at.
    QString cacheSlot;
    quint64 contentRevision = 0;
    QJsonObject manifest;  // key position -> entry
    QList<ProfilePackageIconSnapshot> icons;
    QString tempRoot;      // the temporary-data folder, cleaned, without a trailing separator
};

struct ProfilePackageBuildResult
{
    bool success = false;
    QString archivePath;  // set once known, so a failed result names it too
    QString error;        // "<stage>: <detail>" or an image-free failure text
    QByteArray archive;   // the archive itself when it is held in memory; then there is no file
};
Q_DECLARE_METATYPE(ProfilePackageBuildResult)

// Turns a snapshot into the zip archive a deck unpacks: "manifest.json" and "Images/". Touches
// no model and no shared state; blocking; any thread. The archive belongs to the caller.
class ProfilePackageBuilder
{
public:
    static ProfilePackageBuildResult build(const ProfilePackageSnapshot& snapshot);
};

enum class ProfilePackageJobKind : int { FullPage = 0, SingleKey = 1, SmallWindowKnob = 2 };

struct ProfilePackageRequest
{
    static inline const QString SmallWindowKnobKey = QStringLiteral("__small_window_knob__");

    quint64 requestId = 0;
    ProfilePackageJobKind kind = ProfilePackageJobKind::FullPage;
    ProfilePageIdentity identity;
    QString key;          // SingleKey: the key position; SmallWindowKnob: SmallWindowKnobKey
    int messageType = 0;  // deck message type the consumer sends the archive with
    ProfilePackageSnapshot snapshot;
    QByteArray sent;      // the kept archive already sent for this request; the build checks it
};
Q_DECLARE_METATYPE(ProfilePackageRequest)

// Requests waiting to be built, oldest first. A new request drops the pending ones it makes
// useless: a full page drops everything of its page but the knob page; a key or knob-page
// request drops the pending one of the same kind and key of its page.
class ProfilePackagePendingQueue
{
public:
    void enqueue(ProfilePackageRequest request);
    // The oldest request; a default request when none waits.
    ProfilePackageRequest takeNext();
    int size() const { return int(m_requests.size()); }
    bool isEmpty() const { return m_requests.isEmpty(); }

private:
    QList<ProfilePackageRequest> m_requests;
};

// Builds page packages one at a time on a thread of its own and reports each on its own thread
// (the GUI thread). Superseded pending requests are never built; results may still be stale
// when they arrive, and the consumer checks them against the page revisions.
class ProfilePackageScheduler : public QObject
{
    Q_OBJECT

public:
    using Builder = std::function<ProfilePackageBuildResult(const ProfilePackageSnapshot&)>;

    explicit ProfilePackageScheduler(QObject* parent = nullptr);
    // An empty builder stands for ProfilePackageBuilder::build.
    explicit ProfilePackageScheduler(Builder builder, QObject* parent = nullptr);
    // Waits for a running build; its archive is deleted, pending requests are dropped.
    ~ProfilePackageScheduler() override;

    void submit(ProfilePackageRequest request);

signals:
    // Once per built request, in build order.
    void packageReady(const ProfilePackageRequest& request, const ProfilePackageBuildResult& result);

private slots:
    void onBuildFinished();

private:
    void startNext();

    Builder m_builder;
    ProfilePackagePendingQueue m_pending;
    ProfilePackageRequest m_current;
    QFutureWatcher<ProfilePackageBuildResult> m_watcher;
    QThreadPool m_pool;
    bool m_busy = false;
    bool m_shuttingDown = false;
};
